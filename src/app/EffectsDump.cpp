/*
 * Appends one line of JSON that sums up the engine's effect set, plus the selected cursor.
 * "running" names a single effect even if several are active, and the later fields give the
 * details of the background animation, emote, objects and meter.
 */
#include "app/EffectsDump.hpp"

#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"

namespace varnok {

namespace {

// Escapes quotes and backslashes but drops control characters: a tab in a name disappears. The
// cast keeps UTF-8 bytes from 0x80 up, which a signed char would make negative.
void AppendName(std::string& out, std::string_view utf8) {
    out += '"';
    for (const char c : utf8) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    out += '"';
}

}  // namespace

void AppendEffectsDump(std::string& out, const Engine& engine) {
    const EffectSet& effects = engine.effectSet;
    std::string running;
    // The order decides which effect is named: an animation hides a movie, and a movie hides the
    // background animation.
    if (!effects.animation.Playing().empty())
        running = "anim " + sjis::ToUtf8(effects.animation.Playing());
    else if (effects.movie.Playing())
        running = "movie " + effects.movie.Name();
    else if (effects.background.Active())
        running = "bg_anim";
    out += "  \"effects\": {\"running\": ";
    AppendName(out, running);
    const BackgroundAnimation& background = effects.background;
    out += ", \"backgroundAnimation\": {\"frames\": " + std::to_string(background.ActiveFrames()) +
           ", \"speed\": " + std::to_string(background.Speed()) +
           ", \"frame\": " + std::to_string(background.Active() ? background.CurrentFrame() : -1) +
           "}";
    out += ", \"emote\": {\"shown\": ";
    out += effects.emote.Shown() ? "true" : "false";
    out += ", \"mode\": " + std::to_string(effects.emote.Mode()) + "}, \"objects\": [";
    bool first = true;
    for (int n = 0; n < ScreenObjects::kCount; ++n) {
        const ScreenObject* object = effects.objects.Entry(n);
        // The last test also guards the dereferences of `shownAt` below. Since entries are
        // skipped, the comma depends on `first`, not on `n`.
        if (!object || !object->loaded || !object->shownAt) continue;
        if (!first) out += ", ";
        first = false;
        out += "{\"number\": " + std::to_string(n) + ", \"picture\": ";
        AppendName(out, sjis::ToUtf8(object->name));
        out += ", \"x\": " + std::to_string(object->shownAt->x) +
               ", \"y\": " + std::to_string(object->shownAt->y) + "}";
    }
    out += "], \"meter\": ";
    out += effects.meter.On() ? std::to_string(effects.meter.Value()) : "null";
    out += ", \"meterFrame\": " + std::to_string(effects.meter.ShownFrame());
    out += ", \"cursor\": " + std::to_string(engine.cursors.Selected()) + "},\n";
}

}  // namespace varnok

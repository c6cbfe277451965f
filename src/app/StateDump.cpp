/*
 * Turns the engine's current state into one JSON text, for a person or a test to read after or
 * during a run. StateDumpJson writes the script position, the variables and the message page
 * itself, then hands the string on to helpers here and in the neighbouring dump files, and ends
 * with a hash of the picture. The helpers append in turn to the same string, and nearly all of
 * them end with a comma and a newline, so the order of the calls is the order of the fields.
 */
#include "app/StateDump.hpp"

#include <cstdio>

#include "app/DeveloperDump.hpp"
#include "app/DialogsDump.hpp"
#include "app/EffectsDump.hpp"
#include "app/ExtrasDump.hpp"
#include "app/SettingsDump.hpp"
#include "core/Sha256.hpp"
#include "core/ShiftJis.hpp"
#include "engine/Autoplay.hpp"
#include "engine/Engine.hpp"
#include "platform/Platform.hpp"

namespace varnok {

namespace {

// Bytes from 0x80 up pass through unchanged, so the text must already be UTF-8; Shift-JIS strings
// go through sjis::ToUtf8 first. Without the cast, a signed char would make those bytes negative
// and send them to the control character branch.
void AppendJsonString(std::string& out, std::string_view utf8) {
    out += '"';
    for (const char c : utf8) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Reads `count` values from a bare pointer, so the array must hold at least that many. Values 4,
// 0, 7 under the name "V" give the line "V": [4,0,7].
void AppendNumbers(std::string& out, const char* name, const std::int32_t* values, int count) {
    out += "  \"";
    out += name;
    out += "\": [";
    for (int i = 0; i < count; ++i) {
        if (i) out += ',';
        out += std::to_string(values[i]);
    }
    out += "],\n";
}

// Writes the indexes of the set bits, not the bits themselves: a bank with bits 3 and 17 set gives
// [3,17], and one without any gives []. Clear bits are skipped, so the comma depends on `first`
// and not on the index.
template <class Bank>
void AppendSetBits(std::string& out, const char* name, const Bank& bank) {
    out += "  \"";
    out += name;
    out += "\": [";
    bool first = true;
    for (int i = 0; i < Bank::kSize; ++i) {
        if (!bank.Test(i)) continue;
        if (!first) out += ',';
        out += std::to_string(i);
        first = false;
    }
    out += "],\n";
}

// Writes a whole line with its trailing comma, so it can't be used for the last field of the
// object.
void AppendField(std::string& out, const char* name, long long value) {
    out += "  \"";
    out += name;
    out += "\": " + std::to_string(value) + ",\n";
}

const char* MusicSourceName(MusicStream::Source source) {
    // None, and any value outside the enumerators, falls out of the switch to the "none" below.
    switch (source) {
        case MusicStream::Source::File:
            return "file";
        case MusicStream::Source::Animation:
            return "animation";
        case MusicStream::Source::None:
            break;
    }
    return "none";
}

// The slots as the mixer has them, the looping effect a save would name, and
// the music.
void AppendSound(std::string& out, const Engine& engine) {
    const SoundSystem& sound = engine.sound;
    out += "  \"sound\": {\"ready\": ";
    out += sound.ready ? "true" : "false";
    out += ", \"muted\": ";
    out += sound.muted ? "true" : "false";
    out += ", \"slots\": [";
    for (int slot = 0; slot < kSoundSlotCount; ++slot) {
        if (slot) out += ", ";
        out += "{\"name\": ";
        AppendJsonString(out, sjis::ToUtf8(sound.slots.Name(slot)));
        out += ", \"playing\": ";
        out += sound.slots.IsPlaying(slot) ? "true" : "false";
        out += ", \"loop\": ";
        out += sound.slots.Loops(slot) ? "true" : "false";
        out += '}';
    }
    out += "], \"loopEffect\": ";
    AppendJsonString(out, sjis::ToUtf8(engine.state.loopEffectName.View()));
    out +=
        ", \"musicTrack\": " + std::to_string(engine.state.variables.S(SystemValue::MusicPlaying));
    // The track number is taken from the system variables, while the source and level below are
    // taken from the music stream, so the two can be compared in a dump.
    out += ", \"musicSource\": \"";
    out += MusicSourceName(engine.music.source);
    out += "\", \"musicLevel\": " + std::to_string(engine.music.level) + "},\n";
}

// Adds no indentation and no comma, unlike AppendField, so it also fits inside an object on one
// line. The caller supplies the separators.
void AppendBool(std::string& out, const char* name, bool value) {
    out += "\"";
    out += name;
    out += value ? "\": true" : "\": false";
}

// The backlog view, the page history, skip and auto mode, the open menu and
// the toolbar.
void AppendReaderViews(std::string& out, const Engine& engine) {
    const BacklogView& backlog = engine.backlogView;
    out += "  \"backlogView\": {";
    AppendBool(out, "open", backlog.IsOpen());
    out += ", \"firstLine\": " + std::to_string(backlog.IsOpen() ? backlog.FirstLine() : 0);
    out += ", \"scroll\": " + std::to_string(backlog.ScrollOffset()) + ", ";
    AppendBool(out, "thumb", backlog.IsOpen() && backlog.ThumbShown());
    out += "},\n";
    out += "  \"pageHistory\": {\"position\": " + std::to_string(engine.pageHistory.Position());
    out += ", \"slot\": " + std::to_string(engine.pageHistory.ShownSlot()) + "},\n";
    AppendField(out, "skipMode", engine.shell.skipMode);
    AppendField(out, "autoSpeed", engine.state.variables.S(SystemValue::AutoSpeed));
    out += "  ";
    AppendBool(out, "panic", engine.panic.IsShown());
    out += ",\n  ";
    AppendBool(out, "popupShown", engine.input.popupShown);
    out += ",\n  \"menu\": ";
    // The pointer is null when no menu is open, and the field is then null instead of an object.
    if (const PopupMenu* menu = engine.menuOverlay.Current()) {
        out += "{\"name\": ";
        AppendJsonString(out, menu->Name());
        out += ", \"x\": " + std::to_string(menu->TopLeft().x);
        out += ", \"y\": " + std::to_string(menu->TopLeft().y);
        out += ", \"highlighted\": " + std::to_string(menu->Highlighted()) + ", \"items\": [";
        bool first = true;
        for (const PopupMenu::Item& item : menu->Items()) {
            // Hidden items are left out, so a place in this list can differ from the place in
            // Items(): with the second of three hidden, the third is written second. "highlighted"
            // is not adjusted for this.
            if (!item.visible) continue;
            if (!first) out += ", ";
            first = false;
            out += "{\"caption\": ";
            AppendJsonString(out, sjis::ToUtf8(item.caption));
            out += ", ";
            AppendBool(out, "enabled", item.enabled);
            out += '}';
        }
        out += "]}";
    } else {
        out += "null";
    }
    out += ",\n  \"toolbar\": {";
    AppendBool(out, "shown", engine.toolbar.shown);
    out += ", ";
    AppendBool(out, "enabled", engine.availability.toolbar);
    out += ", \"buttons\": [";
    // Hidden buttons stay in the list with their flag, so a position here is also the button's
    // index.
    for (int i = 0; i < Toolbar::kButtonCount; ++i) {
        const Toolbar::Button& button = engine.toolbar.buttons[static_cast<std::size_t>(i)];
        if (i) out += ", ";
        out += "{\"caption\": ";
        AppendJsonString(out, sjis::ToUtf8(button.caption));
        out += ", ";
        AppendBool(out, "visible", button.visible);
        out += '}';
    }
    out += "]},\n";
}

// The save folder, the slots saved and loaded last and the notices shown.
void AppendSaves(std::string& out, const Engine& engine) {
    // The folder and its problem are written without the Shift-JIS conversion that the notices
    // get.
    out += "  \"saves\": {\"folder\": ";
    AppendJsonString(out, engine.saves.Folder().string());
    out += ", \"folderProblem\": ";
    AppendJsonString(out, engine.saves.folderProblem);
    out += ", \"lastSavedSlot\": " + std::to_string(engine.saves.lastSavedSlot);
    out += ", \"lastLoadedSlot\": " + std::to_string(engine.saves.lastLoadedSlot);
    // This key comes from the player settings, while "lastSavedSlot" above comes from the save
    // system. The keys are similar but their values are kept separately.
    out += ", \"LastSaveSlot\": " + std::to_string(engine.settings.lastSaveSlot);
    out += ", \"displayCounter\": " + std::to_string(engine.saves.systemData.displayCounter);
    out += ", \"notices\": [";
    for (std::size_t i = 0; i < engine.notices.size(); ++i) {
        if (i) out += ", ";
        AppendJsonString(out, sjis::ToUtf8(engine.notices[i]));
    }
    out += "]},\n";
}

}  // namespace

// Only reads the engine. `shown` affects nothing but the final hash, and the other fields describe
// the engine at the moment of the call.
std::string StateDumpJson(const Engine& engine, const Surface* shown) {
    const GameState& state = engine.state;
    const Variables& v = state.variables;
    std::string out = "{\n";
    AppendField(out, "timeMs", static_cast<long long>(engine.platform.NowMs()));
    out += "  \"script\": ";
    AppendJsonString(out, sjis::ToUtf8(state.script.currentName.View()));
    out += ",\n";
    AppendField(out, "readOffset", state.script.readOffset);
    AppendField(out, "callDepth", state.callStack.depth);
    // AppendField takes numbers only, so flags written through it appear as 1 or 0, not as true or
    // false.
    AppendField(out, "scriptEnded", MainScriptEnded(engine) ? 1 : 0);
    AppendField(out, "ScreenMode", static_cast<long long>(state.pacing.screenMode));
    AppendField(out, "WaitKind", static_cast<long long>(state.pacing.waitKind));
    AppendField(out, "ChoiceMode", static_cast<long long>(engine.shell.choiceMode));
    out += "  \"inputOwner\": ";
    AppendJsonString(out, engine.screens.InputOwner(state.pacing.screenMode));
    out += ",\n  \"blockingOperation\": ";
    // An empty name means that nothing blocks and is written as null, so it can't be mistaken for
    // an operation.
    if (const std::string_view blocking = engine.BlockingOperation(); !blocking.empty())
        AppendJsonString(out, blocking);
    else
        out += "null";
    out += ",\n";
    AppendNumbers(out, "V", v.V(), kValueCount);
    AppendNumbers(out, "S", v.S(), kSystemValueCount);
    AppendNumbers(out, "G", v.G(), kGlobalValueCount);
    AppendSetBits(out, "F", v.f);
    AppendSetBits(out, "E", v.e);
    AppendSetBits(out, "T", v.t);
    out += "  \"strings\": [";
    for (int i = 0; i < kStringSlotCount; ++i) {
        if (i) out += ',';
        AppendJsonString(out, sjis::ToUtf8(v.strings[static_cast<std::size_t>(i)].View()));
    }
    out += "],\n";
    AppendField(out, "textWindowOpen", state.textWindowOpen ? 1 : 0);
    out += "  \"speaker\": ";
    AppendJsonString(out, sjis::ToUtf8(state.message.speakerName.View()));
    out += ",\n  \"page\": [";
    // Each row is written, blank ones too, so the list has kPageRows strings and a row keeps its
    // index.
    for (int row = 0; row < kPageRows; ++row) {
        if (row) out += ',';
        AppendJsonString(out, sjis::ToUtf8(state.page.RowCharacters(row)));
    }
    out += "],\n";
    AppendField(out, "backlogLines", state.backlog.LineIndex());
    AppendField(out, "pageRecords", state.pageHistory.Count());
    AppendReaderViews(out, engine);
    AppendSound(out, engine);
    // The escaping function is handed over as a pointer, which gives the other files the same
    // string rules without making it public.
    AppendDialogs(out, engine, AppendJsonString);
    AppendExtras(out, engine, AppendJsonString);
    AppendDeveloperDump(out, engine, AppendJsonString);
    // This helper returns a bare value, so the key and the comma are added here.
    out += "  \"settings\": " + SettingsDumpJson(engine) + ",\n";
    AppendEffectsDump(out, engine);
    AppendSaves(out, engine);
    // Hashes the frame that the caller passes, or the engine's visible display when it passes
    // nullptr. Equal hashes thus let two dumps be compared without their pictures.
    const Surface& display = shown ? *shown : engine.display.Visible();
    // The last field: it has no trailing comma, which JSON forbids, and it closes the object. A
    // new field has to go above it, since the preceding lines end in a comma.
    out += "  \"displaySha256\": \"" + Sha256Hex(display.Bytes()) + "\"\n}\n";
    return out;
}

}  // namespace varnok

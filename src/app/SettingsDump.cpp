/*
 * Returns the value of the dump's "settings" key as a JSON object, without a key or trailing
 * comma, which the caller adds. The entry function picks the open view, and one helper per view
 * collects its values.
 */
#include "app/SettingsDump.hpp"

#include <cstdio>

#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"
#include "ui/SettingsDialog.hpp"

namespace varnok {

namespace {

std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

// `first` is shared by the calls that fill one object: the first call clears it, and later ones
// put a comma in front.
void AppendValue(std::string& out, bool& first, std::string_view name, long long value) {
    if (!first) out += ", ";
    first = false;
    out += JsonString(name) + ": " + std::to_string(value);
}

std::string DialogValues(const SettingsDialog& dialog) {
    std::string out = "{";
    bool first = true;
    for (const ControlSpec& control : SettingsControls())
        AppendValue(out, first, SettingsControlName(control.id), dialog.Value(control.id));
    // The fixed comma relies on SettingsControls() having yielded at least one control.
    out += ", \"FontName\": " + JsonString(sjis::ToUtf8(dialog.FontName()));
    out += ", \"TextSettingsChanged\": ";
    out += dialog.TextSettingsChanged() ? "true" : "false";
    return out + "}";
}

// The modes, the delay and `seen` are read from the player settings, but the volumes, the hovered
// area and the held bar are read from the screen itself.
std::string ConfigScreenValues(const Engine& engine) {
    const ConfigScreen& screen = engine.configScreen;
    const PlayerSettings& s = engine.settings;
    std::string out = "{";
    bool first = true;
    AppendValue(out, first, "SMode", s.screenMode);
    AppendValue(out, first, "GMode", s.graphicsMode);
    AppendValue(out, first, "Delay", s.delay);
    AppendValue(out, first, "Seen", s.seen);
    AppendValue(out, first, "MasterVolume", screen.Volume(0));
    AppendValue(out, first, "Vol1", screen.Volume(1));
    AppendValue(out, first, "Vol2", screen.Volume(2));
    AppendValue(out, first, "Vol3", screen.Volume(3));
    AppendValue(out, first, "hoveredArea", screen.HoveredArea());
    AppendValue(out, first, "heldBar", screen.HeldBar());
    return out + "}";
}

}  // namespace

std::string SettingsDumpJson(const Engine& engine) {
    // The dialog is tested first, so it is the one reported if the config screen is shown as well.
    if (engine.settingsDialog)
        return "{\"open\": \"dialog\", \"values\": " + DialogValues(*engine.settingsDialog) + "}";
    if (engine.configScreen.Shown())
        return "{\"open\": \"configScreen\", \"values\": " + ConfigScreenValues(engine) + "}";
    return "{\"open\": \"none\"}";
}

}  // namespace varnok

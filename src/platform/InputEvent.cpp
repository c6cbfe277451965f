/*
 * Translates between the key names of input files and Key values by searching one table in either
 * direction; names must match exactly, case included.
 */
#include "platform/InputEvent.hpp"

#include <array>
#include <utility>

namespace varnok {

namespace {

constexpr std::array<std::pair<std::string_view, Key>, 23> kKeyNames{{
    {"backspace", Key::Backspace},
    {"tab", Key::Tab},
    {"enter", Key::Enter},
    {"shift", Key::Shift},
    {"ctrl", Key::Control},
    {"alt", Key::Alt},
    {"escape", Key::Escape},
    {"space", Key::Space},
    {"left", Key::Left},
    {"up", Key::Up},
    {"right", Key::Right},
    {"down", Key::Down},
    {"f1", Key::F1},
    {"f2", Key::F2},
    {"f3", Key::F3},
    {"f4", Key::F4},
    {"f5", Key::F5},
    {"f6", Key::F6},
    {"f7", Key::F7},
    {"f8", Key::F8},
    {"f9", Key::F9},
    {"f10", Key::F10},
    {"f11", Key::F11},
}};

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    // F12 is answered ahead of the table, which ends at F11; KeyName has the matching branch.
    if (name == "f12") return Key::F12;
    for (const auto& [keyName, key] : kKeyNames)
        if (keyName == name) return key;
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    if (key == Key::F12) return "f12";
    for (const auto& [keyName, k] : kKeyNames)
        if (k == key) return keyName;
    // Key::None ends up here too, yet KeyFromName("none") gives nullopt, so this text does not
    // convert back.
    return "none";
}

}  // namespace varnok

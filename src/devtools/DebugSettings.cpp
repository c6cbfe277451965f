#include "devtools/DebugSettings.hpp"

#include <cstdio>

#include "resources/SettingsStore.hpp"

namespace varnok {

std::string DebugSettings::KeyPathFor(std::string_view makerKeyPath) {
    return std::string(makerKeyPath) + "\\Debug";
}

void DebugSettings::WriteEditEnabled(bool enabled) {
    store_.Open(keyPath_)->WriteInteger(kSection, "DBG_EDIT_ENA", enabled ? 1 : 0);
}

std::string DebugSettings::ReadScriptFolder() {
    return store_.Open(keyPath_)->ReadString(kSection, "DBG_SCRIPT_PATH", "");
}

void DebugSettings::WriteScriptFolder(std::string_view folder) {
    store_.Open(keyPath_)->WriteString(kSection, "DBG_SCRIPT_PATH", folder);
}

void DebugSettings::WriteWatchNames(const std::vector<std::string>& names) {
    auto key = store_.Open(keyPath_);
    key->WriteInteger(gameId_, "WatchCount", static_cast<std::int32_t>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Watch%02zu", i);
        key->WriteString(gameId_, name, names[i]);
    }
}

}  // namespace varnok

/*
 * Reads and writes the developer tools' settings, opening the key anew in each call. Single values
 * have one named entry, while lists are spread over numbered entries. The filter list stores no
 * length and ends at its first empty entry; the watch list is stored with a count.
 */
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

namespace {

constexpr int kFilterKeys = 100;

std::string FilterKey(int n) {
    char name[16];
    // Two digits cover the numbers 00 to 99, which matches kFilterKeys.
    std::snprintf(name, sizeof name, "DBG_FILTER%02d", n);
    return name;
}

}  // namespace

std::vector<std::string> DebugSettings::ReadFilters() {
    auto key = store_.Open(keyPath_);
    std::vector<std::string> filters;
    for (int n = 0; n < kFilterKeys; ++n) {
        std::string filter = key->ReadString(kSection, FilterKey(n), "");
        if (filter.empty()) break;
        filters.push_back(std::move(filter));
    }
    return filters;
}

void DebugSettings::WriteFilters(const std::vector<std::string>& filters) {
    auto key = store_.Open(keyPath_);
    // Runs over all the numbers, not just the list, so that a shorter list leaves no old tail:
    // after five filters, writing three empties 03 and 04. An empty filter inside the list would
    // hide those after it from ReadFilters.
    for (int n = 0; n < kFilterKeys; ++n) {
        if (static_cast<std::size_t>(n) < filters.size()) {
            key->WriteString(kSection, FilterKey(n), filters[static_cast<std::size_t>(n)]);
            continue;
        }
        // The store has no way to remove a value; an empty one ends the
        // list just as a missing one does.
        if (!key->ReadString(kSection, FilterKey(n), "").empty())
            key->WriteString(kSection, FilterKey(n), "");
    }
}

int DebugSettings::ReadEditFontSize(int fallback) {
    return store_.Open(keyPath_)->ReadInteger(kSection, "EDIT_FONTSIZE", fallback);
}

void DebugSettings::WriteEditFontSize(int size) {
    store_.Open(keyPath_)->WriteInteger(kSection, "EDIT_FONTSIZE", size);
}

void DebugSettings::WriteWatchNames(const std::vector<std::string>& names) {
    auto key = store_.Open(keyPath_);
    // Entries of a longer earlier list stay in the store, and only this count marks them as no
    // longer part of it.
    key->WriteInteger(gameId_, "WatchCount", static_cast<std::int32_t>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Watch%02zu", i);
        key->WriteString(gameId_, name, names[i]);
    }
}

}  // namespace varnok

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnok {

class SettingsStore;

// The settings the developer tools share, kept in the settings store under
// a key of their own beside the game's: section "DBG" for the tools, and
// the game's id for its watch list. Each read or write opens the key and
// closes it again, so that nothing is lost when the program ends abruptly.
class DebugSettings {
  public:
    static constexpr std::string_view kSection = "DBG";

    // `keyPath` is the key the tools use; `gameId` the game's GAME_ID.
    DebugSettings(SettingsStore& store, std::string keyPath, std::string gameId)
        : store_(store), keyPath_(std::move(keyPath)), gameId_(std::move(gameId)) {}

    // The key path for a game whose settings live under `makerKeyPath`.
    static std::string KeyPathFor(std::string_view makerKeyPath);

    void WriteEditEnabled(bool enabled);
    std::string ReadScriptFolder();
    void WriteScriptFolder(std::string_view folder);
    // The script editor's saved filters, "DBG_FILTER00" upward until the
    // first empty one; writing empties the numbers past the list, up to 99.
    std::vector<std::string> ReadFilters();
    void WriteFilters(const std::vector<std::string>& filters);
    // The memo's font size, "EDIT_FONTSIZE".
    int ReadEditFontSize(int fallback);
    void WriteEditFontSize(int size);
    // "WatchCount" and "Watch00" upward, in list order.
    void WriteWatchNames(const std::vector<std::string>& names);

    const std::string& KeyPath() const { return keyPath_; }
    const std::string& GameId() const { return gameId_; }

  private:
    SettingsStore& store_;
    std::string keyPath_;
    std::string gameId_;
};

}  // namespace varnok

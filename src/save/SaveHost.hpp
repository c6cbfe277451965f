#pragma once

#include <cstdint>
#include <string_view>

namespace varnok {

// What saving and loading ask of the engine that owns them.
class SaveHost {
  public:
    virtual ~SaveHost() = default;
    // A short notice over the game ("セーブしました"), Shift-JIS.
    virtual void ShowSaveNotice(std::string_view text, std::uint32_t milliseconds) = 0;
    virtual void StopSkipAndAutoForLoad() = 0;
    // Takes pending choices off the screen without answering them.
    virtual void CancelChoicesForLoad() = 0;
    // Loads the scenario script into the main buffer (from its start).
    virtual bool LoadSavedScript(std::string_view name) = 0;
    virtual void RefreshCommandAvailability() = 0;
};

}  // namespace varnok

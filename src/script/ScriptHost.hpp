#pragma once

#include <string_view>

namespace varnok {

// What the interpreter and its control flow ask of the game around them.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    // Loads a scenario script into the main buffer and starts it from its
    // first line; false, changing nothing, when it cannot be loaded.
    virtual bool LoadMainScript(std::string_view name) = 0;
    // Clears every wait of the interpreter (call and chain).
    virtual void ResetWaits() = 0;
    // An assignment changed S000 or S028: the commands' availability.
    virtual void SaveLoadValuesChanged() = 0;
    // An end outside any call: leaves the CG viewer's replay or the
    // recollection's scene.
    virtual void LeaveExtraMode() = 0;
};

}  // namespace varnok

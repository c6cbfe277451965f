/*
 * Decides whether effects are cut: skip mode and the player's setting must both be on.
 */
#include "graphics/effects/EffectSet.hpp"

#include "resources/PlayerSettings.hpp"
#include "state/ShellState.hpp"

namespace varnok {

bool EffectSet::CutWhileSkipping() const {
    return parts.shell.skipMode != 0 && parts.settings.effectCut != 0;
}

}  // namespace varnok

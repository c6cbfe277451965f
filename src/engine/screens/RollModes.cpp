/*
 * Passes a click, whatever its button or place, to the scroll's Stop.
 */
#include "engine/screens/RollModes.hpp"

#include "extras/TextScroll.hpp"

namespace varnok {

bool TextScrollMode::MouseDown(MouseButton, Point) {
    scroll_.Stop(false);
    return true;
}

}  // namespace varnok

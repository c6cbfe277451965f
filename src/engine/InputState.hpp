#pragma once

#include "core/Surface.hpp"

namespace varnok {

// What the input handlers remember between events.
struct InputState {
    Point screenOffset;  // desktop position minus screen position of the pointer
    bool hoverPending = false;
    bool popupShown = false;  // a popup menu is open
    bool wheelBusy = false;   // a wheel event is being handled
    int hoveredButton = 0;    // the on-screen button under the pointer, 1 to 12
};

}  // namespace varnok

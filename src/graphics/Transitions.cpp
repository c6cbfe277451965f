#include "graphics/Transitions.hpp"

#include "engine/Engine.hpp"

namespace varnok {

// Until the transition kinds exist every change is a cut.
void Transitions::Run(int kind) {
    (void)kind;
    engine_.display.CopyFrom(engine_.scene.screen);
    engine_.PresentDisplay();
    engine_.variables.S(16) = 0;
}

}  // namespace varnok

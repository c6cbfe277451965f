/*
 * Stops the voice after a click while settings.voiceThrough is 0.
 */
#include "engine/Engine.hpp"

namespace varnok {

void Engine::StopVoiceAfterClick() {
    if (settings.voiceThrough == 0) sound.StopVoice();
}

}  // namespace varnok

/*
 * Gives the engine voice calls that find, play and stop nothing.
 */
#include "engine/Engine.hpp"

namespace varnok {

bool Engine::VoiceExists(std::string_view) {
    return false;
}

void Engine::PlayVoice(std::string_view) {}

bool Engine::VoiceOrEffectPlaying() {
    return false;
}

void Engine::StopVoiceAfterClick() {}

}  // namespace varnok

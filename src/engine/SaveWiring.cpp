#include "engine/Engine.hpp"

namespace varnok {

namespace {

constexpr std::size_t kNoticesKept = 16;

}  // namespace

void Engine::ShowSaveNotice(std::string_view text, std::uint32_t milliseconds) {
    // The notice band over the game draws here once it exists; until then
    // the notice is only kept for the state dump.
    (void)milliseconds;
    if (notices.size() >= kNoticesKept) notices.erase(notices.begin());
    notices.emplace_back(text);
}

void Engine::CancelChoicesForLoad() {
    // The choice screen takes its lines off the screen here once it exists.
    shell.choiceMode = ChoiceMode::None;
}

void Engine::OpenSaveLoadDialog(bool saving) {
    // The save and load list opens here once it exists; until then the
    // command only stops skip and auto mode.
    (void)saving;
}

}  // namespace varnok

#include <algorithm>

#include "engine/Engine.hpp"
#include "platform/Platform.hpp"
#include "save/SaveSlotList.hpp"
#include "ui/SaveLoadDialog.hpp"

namespace varnok {

namespace {

constexpr std::size_t kNoticesKept = 16;

}  // namespace

void Engine::ShowSaveNotice(std::string_view text, std::uint32_t milliseconds) {
    // The state dump lists the notices shown last.
    if (notices.size() >= kNoticesKept) notices.erase(notices.begin());
    notices.emplace_back(text);
    ShowBanner(text, milliseconds);
}

void Engine::CancelChoicesForLoad() {
    if (choices.Shown()) choices.Cancel();
    shell.choiceMode = ChoiceMode::None;
}

void Engine::OpenSaveLoadDialog(bool saving) {
    // The list opens on the slot saved last, then on the row chosen last.
    if (saves.listRow < 0) saves.listRow = std::max(settings.lastSaveSlot - 1, 0);
    SaveSlotList store(saves);
    SaveLoadDialog dialog(saving ? SaveLoadDialog::Mode::Save : SaveLoadDialog::Mode::Load, store,
                          saves.listRow);
    // The game waits while the list is open: being busy keeps the idle pass
    // and the timer's game work away. The interpreter flag is left as it is,
    // so that a save made here records the game running, not the list.
    const int loadsBefore = saves.loadCount;
    shell.engineBusy = true;
    {
        BlockingScope scope(*this, "dialog");
        platform.RunModalDialog(dialog, [this] { ServiceTimer(); });
    }
    shell.engineBusy = false;
    // The game goes on after the list closes, also from a slot that was
    // saved while its interpreter was held.
    if (saves.loadCount != loadsBefore) state.pacing.interpreterEnabled = true;
}

}  // namespace varnok

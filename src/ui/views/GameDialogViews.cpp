#include "ui/views/GameDialogViews.hpp"

#include "ui/PlayerNameDialog.hpp"
#include "ui/SettingsDialog.hpp"
#include "ui/views/PlayerNameDialogView.hpp"
#include "ui/views/SettingsDialogView.hpp"

namespace varnok {

std::unique_ptr<DialogView> GameDialogViews::ViewFor(DialogModel& model) {
    if (auto* names = dynamic_cast<PlayerNameDialog*>(&model))
        return std::make_unique<PlayerNameDialogView>(*names);
    if (auto* settings = dynamic_cast<SettingsDialog*>(&model))
        return std::make_unique<SettingsDialogView>(*settings);
    return nullptr;
}

}  // namespace varnok

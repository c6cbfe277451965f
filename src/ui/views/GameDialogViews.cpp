#include "ui/views/GameDialogViews.hpp"

#include "ui/PlayerNameDialog.hpp"
#include "ui/SaveLoadDialog.hpp"
#include "ui/views/PlayerNameDialogView.hpp"
#include "ui/views/SaveLoadDialogView.hpp"

namespace varnok {

std::unique_ptr<DialogView> GameDialogViews::ViewFor(DialogModel& model) {
    if (auto* names = dynamic_cast<PlayerNameDialog*>(&model))
        return std::make_unique<PlayerNameDialogView>(*names);
    if (auto* slots = dynamic_cast<SaveLoadDialog*>(&model))
        return std::make_unique<SaveLoadDialogView>(*slots);
    return nullptr;
}

}  // namespace varnok

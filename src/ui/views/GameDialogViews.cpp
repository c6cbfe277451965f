#include "ui/views/GameDialogViews.hpp"

#include "ui/PlayerNameDialog.hpp"
#include "ui/views/PlayerNameDialogView.hpp"

namespace varnok {

std::unique_ptr<DialogView> GameDialogViews::ViewFor(DialogModel& model) {
    if (auto* names = dynamic_cast<PlayerNameDialog*>(&model))
        return std::make_unique<PlayerNameDialogView>(*names);
    return nullptr;
}

}  // namespace varnok

/*
 * Picks the view by the model's runtime type: PlayerNameDialog gets its view, any other model gets
 * nullptr.
 */
#include "platform/sdl/DialogView.hpp"

#include "platform/sdl/PlayerNameDialogView.hpp"
#include "ui/PlayerNameDialog.hpp"

namespace varnok {

std::unique_ptr<DialogView> MakeDialogView(DialogModel& model) {
    if (auto* names = dynamic_cast<PlayerNameDialog*>(&model))
        return std::make_unique<PlayerNameDialogView>(*names);
    return nullptr;
}

}  // namespace varnok

/*
 * Matches a dialog model to its view by trying the known model classes in turn with dynamic_cast.
 * The first match wins, so a class derived from a listed one would have to be tested before its
 * base. Each call makes a new view, which the caller owns and which is built on the model passed
 * in.
 */
#include "ui/views/GameDialogViews.hpp"

#include "devtools/ScriptEditor.hpp"
#include "devtools/ScriptFolderQuestion.hpp"
#include "devtools/ScriptSelector.hpp"
#include "ui/PlayerNameDialog.hpp"
#include "ui/PopupMenu.hpp"
#include "ui/SaveLoadDialog.hpp"
#include "ui/SettingsDialog.hpp"
#include "ui/SlotNameDialog.hpp"
#include "ui/views/PlayerNameDialogView.hpp"
#include "ui/views/PopupMenuView.hpp"
#include "ui/views/SaveLoadDialogView.hpp"
#include "ui/views/ScriptEditorView.hpp"
#include "ui/views/ScriptFolderQuestionView.hpp"
#include "ui/views/ScriptSelectorView.hpp"
#include "ui/views/SettingsDialogView.hpp"
#include "ui/views/SlotNameDialogView.hpp"

namespace varnok {

std::unique_ptr<DialogView> GameDialogViews::ViewFor(DialogModel& model) {
    if (auto* names = dynamic_cast<PlayerNameDialog*>(&model))
        return std::make_unique<PlayerNameDialogView>(*names);
    if (auto* settings = dynamic_cast<SettingsDialog*>(&model))
        return std::make_unique<SettingsDialogView>(*settings);
    if (auto* menu = dynamic_cast<PopupMenu*>(&model))
        return std::make_unique<PopupMenuView>(*menu);
    if (auto* slots = dynamic_cast<SaveLoadDialog*>(&model))
        return std::make_unique<SaveLoadDialogView>(*slots);
    if (auto* slotName = dynamic_cast<SlotNameDialog*>(&model))
        return std::make_unique<SlotNameDialogView>(*slotName);
    if (auto* selector = dynamic_cast<ScriptSelector*>(&model))
        return std::make_unique<ScriptSelectorView>(*selector);
    // The one view here that is given the renderer, which may be null.
    if (auto* editor = dynamic_cast<ScriptEditor*>(&model))
        return std::make_unique<ScriptEditorView>(*editor, renderer_);
    if (auto* folder = dynamic_cast<ScriptFolderQuestion*>(&model))
        return std::make_unique<ScriptFolderQuestionView>(*folder);
    // A model of no known kind gets no view, so a new dialog needs a test of its own above.
    return nullptr;
}

}  // namespace varnok

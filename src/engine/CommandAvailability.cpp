/*
 * Updates the flags of buttons and menu items in place, from the interface lock through save
 * permission and game progress to background animation. The order matters: the last two steps only
 * switch items off, so they win over the permission.
 */
#include "engine/CommandAvailability.hpp"

namespace varnok {

// Items not named by a step keep the state an earlier update gave them, as
// the menu items themselves would.
void UpdateCommandAvailability(CommandAvailability& a, const AvailabilityInputs& in) {
    if (in.interfaceLocked) {
        a.quitButton = a.settingsButton = a.saveButton = a.loadButton = a.saveEditButton = false;
        a.quickLoadItem = a.quickSaveItem = a.loadItem = a.saveItem = a.settingsItem = false;
        a.toolbar = false;
        return;
    }
    a.toolbar = a.quitButton = a.settingsButton = a.settingsItem = a.logItem = true;
    switch (in.saveLoadPermission) {
        case 0:
            a.saveButton = a.loadButton = a.saveEditButton = true;
            a.quickLoadItem = a.quickSaveItem = a.loadItem = a.saveItem = true;
            break;
        // Loading is allowed and saving is not; the save-edit button keeps its earlier state.
        case 1:
            a.saveButton = a.quickSaveItem = a.saveItem = false;
            a.loadButton = a.quickLoadItem = a.loadItem = true;
            break;
        case 2:
        case 3:
            a.saveButton = a.loadButton = a.saveEditButton = false;
            a.quickLoadItem = a.quickSaveItem = a.loadItem = a.saveItem = false;
            break;
        default:
            break;
    }
    // Overrides permission 0, which has just allowed saving.
    if (in.gameInProgress == 0) a.saveButton = a.quickSaveItem = a.saveItem = false;
    // The toolbar and the quit button stay usable during an animation.
    if (in.backgroundAnimation) {
        a.settingsButton = a.saveButton = a.loadButton = a.saveEditButton = false;
        a.logItem = a.quickLoadItem = a.quickSaveItem = a.loadItem = a.saveItem = a.settingsItem =
            false;
    }
}

}  // namespace varnok

#pragma once

namespace varnok {

// Which toolbar buttons and menu items may be used now. The toolbar and the
// menus draw themselves from this.
struct CommandAvailability {
    bool toolbar = true;
    // Toolbar buttons: "終了", "設定", "記録", "読込", "セーブ編集".
    bool quitButton = true, settingsButton = true, saveButton = true, loadButton = true,
         saveEditButton = true;
    // Menu items: "クイックロード", "クイックセーブ", "ロード", "セーブ", "設定", "ログ".
    bool quickLoadItem = true, quickSaveItem = true, loadItem = true, saveItem = true,
         settingsItem = true, logItem = true;
};

struct AvailabilityInputs {
    bool interfaceLocked = false;  // a movie, a yes/no question or a notice band is shown
    int saveLoadPermission = 0;    // S000
    int gameInProgress = 0;        // S028
    bool backgroundAnimation = false;
};

void UpdateCommandAvailability(CommandAvailability& availability, const AvailabilityInputs& inputs);

}  // namespace varnok

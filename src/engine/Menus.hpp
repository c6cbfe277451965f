#pragma once

#include "ui/PopupMenu.hpp"

namespace varnok {

// The menu items by the names of their handlers.
enum class MenuItem : int {
    N1 = 1,  // "シーンスキップ"
    N2,      // "回想モード終了"
    N4,      // "ログ"
    N5,      // "クイックロード"
    N6,      // "タイトルへ戻る" (main menu)
    N7,      // "ゲーム終了"
    N8,      // "クイックセーブ"
    N9,      // "ロード"
    N10,     // "セーブ"
    N13,     // "設定"
    N17,     // "タイトルへ戻る" (right-click menu)
    N18,     // "終了"
    SM01,    // "自動送り"
    SM02,    // "スキップ"
    SM04,    // "ウィンドウ消去"
    SM05,    // "直前の音声を再生"
    Kaiso1,  // "登録" (the recollection's scene menu)
    Kaiso2,  // "確認"
};

// The right-click menu (opened at the pointer by the right-click action).
PopupMenu MakeRightClickMenu();
// The main menu under the toolbar's "終了" button; the two replay items
// show only while a scene replay runs.
PopupMenu MakeMainMenu();
// The recollection's menu on a scene: add it to the slot, or play it.
PopupMenu MakeSceneMenu();

}  // namespace varnok

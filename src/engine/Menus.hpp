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
};

// The right-click menu (opened at the pointer by the right-click action).
PopupMenu MakeRightClickMenu();
// The main menu under the toolbar's "終了" button; the two replay items
// show only while a scene replay runs.
PopupMenu MakeMainMenu();

// "タイトルへ戻りますか？" and "クイックロードしますか？"
inline constexpr std::string_view kReturnToTitleQuestion =
    "\x83\x5e\x83\x43\x83\x67\x83\x8b\x82\xd6\x96\xdf\x82\xe8\x82\xdc\x82\xb7\x82\xa9\x81\x48";
inline constexpr std::string_view kQuickLoadQuestion =
    "\x83\x4e\x83\x43\x83\x62\x83\x4e\x83\x8d\x81\x5b\x83\x68\x82\xb5\x82\xdc\x82\xb7\x82\xa9"
    "\x81\x48";

}  // namespace varnok

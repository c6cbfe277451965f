/*
 * Builds the three popup menus as plain data: an internal name and a list of entries. An entry
 * pairs the integer value of a MenuItem with its caption, and that integer is the handle by which
 * the engine later enables or hides the entry. Nothing is run from here; Engine::MenuItemClick
 * maps a chosen item to its action, so an item added to a menu needs a case there as well.
 */
#include "engine/Menus.hpp"

namespace varnok {

namespace {

// The captions are Shift-JIS bytes written as escapes, with the readable text in the comment
// beside them; both have to be changed together.
PopupMenu::Item Entry(MenuItem item, std::string_view caption) {
    return {static_cast<int>(item), std::string(caption)};
}

}  // namespace

// Entries whose use depends on the state of the game are greyed or enabled by RightClickAction
// just before the menu opens, so the list here carries no such state.
PopupMenu MakeRightClickMenu() {
    return PopupMenu(
        "rightClick",
        {
            Entry(MenuItem::SM01, "\x8e\xa9\x93\xae\x91\x97\x82\xe8"),  // "自動送り"
            Entry(MenuItem::SM02, "\x83\x58\x83\x4c\x83\x62\x83\x76"),  // "スキップ"
            Entry(MenuItem::N4, "\x83\x8d\x83\x4f"),                    // "ログ"
            // "ウィンドウ消去"
            Entry(MenuItem::SM04, "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x8f\xc1\x8b\x8e"),
            // "直前の音声を再生"
            Entry(MenuItem::SM05,
                  "\x92\xbc\x91\x4f\x82\xcc\x89\xb9\x90\xba\x82\xf0\x8d\xc4\x90\xb6"),
            // "クイックセーブ"
            Entry(MenuItem::N8, "\x83\x4e\x83\x43\x83\x62\x83\x4e\x83\x5a\x81\x5b\x83\x75"),
            // "クイックロード"
            Entry(MenuItem::N5, "\x83\x4e\x83\x43\x83\x62\x83\x4e\x83\x8d\x81\x5b\x83\x68"),
            Entry(MenuItem::N10, "\x83\x5a\x81\x5b\x83\x75"),  // "セーブ"
            Entry(MenuItem::N9, "\x83\x8d\x81\x5b\x83\x68"),   // "ロード"
            Entry(MenuItem::N13, "\x90\xdd\x92\xe8"),          // "設定"
            // "タイトルへ戻る"
            Entry(MenuItem::N17, "\x83\x5e\x83\x43\x83\x67\x83\x8b\x82\xd6\x96\xdf\x82\xe9"),
            Entry(MenuItem::N18, "\x8f\x49\x97\xb9"),  // "終了"
        });
}

PopupMenu MakeMainMenu() {
    PopupMenu menu(
        "main",
        {
            // "タイトルへ戻る"
            Entry(MenuItem::N6, "\x83\x5e\x83\x43\x83\x67\x83\x8b\x82\xd6\x96\xdf\x82\xe9"),
            Entry(MenuItem::N7, "\x83\x51\x81\x5b\x83\x80\x8f\x49\x97\xb9"),  // "ゲーム終了"
                                                                              // "シーンスキップ"
            Entry(MenuItem::N1, "\x83\x56\x81\x5b\x83\x93\x83\x58\x83\x4c\x83\x62\x83\x76"),
            // "回想モード終了"
            Entry(MenuItem::N2, "\x89\xf1\x91\x7a\x83\x82\x81\x5b\x83\x68\x8f\x49\x97\xb9"),
        });
    // The two replay items start hidden, so a freshly made menu shows just the return to the title
    // and the end of the game.
    menu.SetVisible(static_cast<int>(MenuItem::N1), false);
    menu.SetVisible(static_cast<int>(MenuItem::N2), false);
    return menu;
}

// Both entries end in one call of SceneMenuChoice, which gets false for Kaiso1 and true for
// Kaiso2.
PopupMenu MakeSceneMenu() {
    return PopupMenu("scene", {
                                  Entry(MenuItem::Kaiso1, "\x93\x6f\x98\x5e"),  // "登録"
                                  Entry(MenuItem::Kaiso2, "\x8a\x6d\x94\x46"),  // "確認"
                              });
}

}  // namespace varnok

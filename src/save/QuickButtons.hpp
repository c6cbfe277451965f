#pragma once

#include <optional>

namespace varnok {

constexpr int kQuickButtonCount = 12;
constexpr int kQuickBarRow = 177;  // the bar's top, in window coordinates
constexpr int kQuickBarHeight = 23;

// What decides which on-screen button may be pressed.
struct QuickButtonContext {
    int screenMode = 0;  // 0 the story, 9 page-history replay
    int autoSpeed = 0;   // 0 auto mode off
    bool readFlag = true;
    bool seenSetting = true;  // the Seen setting: skip stops at unread text
    bool choicesShown = false;
    bool extraMode = false;  // a CG viewer or recollection replay runs
    bool backgroundAnimation = false;
};

// Where a button (1 to 12) lies along the bar: its x and width (0 and 0 for
// no button).
struct QuickButtonSpan {
    int x = 0, width = 0;
};
QuickButtonSpan QuickButtonInBar(int button);

// The button (1 to 12) under a point in window coordinates (the screen point
// less TXW_OFS_X and TXW_OFS_Y), or 0: the bar's buttons, then the side
// panel, whose lower half (button 2) wins where the two halves overlap.
int QuickButtonAt(int windowX, int windowY);

// `button` when it may be pressed in `context`, else 0. Nothing may be
// pressed outside the story and page-history replay; in the replay only
// skip (stepping) and voice replay act.
int AllowedQuickButton(int button, const QuickButtonContext& context);

// The button of function key F`key` (1 to 12), or 0.
int QuickButtonForFunctionKey(int key);

// Whether F`key` acts: the save and load keys (F2, F3, F9, F12) need S000 0
// and a game started (S028 not 0), the auto speed keys (F6, F8) a speed of
// 1 to 10.
bool FunctionKeyActs(int key, int saveLoadPermission, int gameInProgress, int autoSpeed);

// The auto speed a click on the gauge sets (screen x 704 to 783, y 577 to
// 590 while auto mode is on), or nullopt.
std::optional<int> GaugeSpeedAt(int screenX, int screenY, int autoSpeed);

}  // namespace varnok

#include "save/QuickButtons.hpp"

#include <array>

namespace varnok {

namespace {

struct BarButton {
    int x, width;
};

// Buttons 1 to 12 along the bar, by number.
constexpr std::array<BarButton, kQuickButtonCount> kBar = {{
    {264, 64},  // 1 skip
    {360, 64},  // 2 auto
    {520, 64},  // 3 hide the window
    {648, 48},  // 4 quick save
    {472, 48},  // 5 quick load
    {192, 64},  // 6 backlog
    {584, 64},  // 7 replay the last voice
    {0, 64},    // 8 configuration screen
    {320, 40},  // 9 auto slower
    {424, 40},  // 10 auto faster
    {128, 64},  // 11 save list
    {64, 64},   // 12 load list
}};

// F1 to F12, the button each presses.
constexpr std::array<int, kQuickButtonCount> kFunctionKeys = {8, 12, 11, 6, 1, 9,
                                                              2, 10, 5,  3, 7, 4};

constexpr int kPageHistoryMode = 9;

}  // namespace

QuickButtonSpan QuickButtonInBar(int button) {
    if (button < 1 || button > kQuickButtonCount) return {};
    const BarButton& b = kBar[static_cast<std::size_t>(button - 1)];
    return {b.x, b.width};
}

int QuickButtonAt(int windowX, int windowY) {
    int hit = 0;
    const int barY = windowY - kQuickBarRow;
    if (barY >= 0 && barY < kQuickBarHeight) {
        for (int i = 0; i < kQuickButtonCount; ++i) {
            const BarButton& b = kBar[static_cast<std::size_t>(i)];
            if (windowX >= b.x && windowX < b.x + b.width) {
                hit = i + 1;
                break;
            }
        }
    }
    if (windowX >= 728 && windowX <= 791) {
        if (windowY >= 64 && windowY <= 175) hit = 1;
        if (windowY >= 120 && windowY <= 231) hit = 2;
    }
    return hit;
}

int AllowedQuickButton(int button, const QuickButtonContext& c) {
    if (button < 1 || button > kQuickButtonCount) return 0;
    if (c.screenMode != 0 && c.screenMode != kPageHistoryMode) return 0;
    if (c.screenMode == kPageHistoryMode && button != 1 && button != 7) return 0;
    if ((button == 9 || button == 10) && c.autoSpeed == 0) return 0;
    if (button == 1 && !c.readFlag && c.seenSetting) return 0;
    if (button == 6 && c.choicesShown) return 0;
    const bool saveOrLoad = button == 4 || button == 5 || button == 11 || button == 12;
    if (saveOrLoad && (c.extraMode || c.backgroundAnimation || c.screenMode != 0)) return 0;
    return button;
}

int QuickButtonForFunctionKey(int key) {
    if (key < 1 || key > kQuickButtonCount) return 0;
    return kFunctionKeys[static_cast<std::size_t>(key - 1)];
}

bool FunctionKeyActs(int key, int saveLoadPermission, int gameInProgress, int autoSpeed) {
    switch (key) {
        // Saving keys follow the save commands' availability (S000 1 allows
        // loading only; S028 0 greys saving), so a key never saves while the
        // menus say it cannot. Loading keys wait for a game as well.
        case 3:   // the save list
        case 12:  // quick save
        case 2:   // the load list
        case 9:   // quick load
            return saveLoadPermission <= 0 && gameInProgress != 0;
        case 6:
        case 8:
            return autoSpeed >= 1 && autoSpeed <= 10;
        default:
            return key >= 1 && key <= kQuickButtonCount;
    }
}

std::optional<int> GaugeSpeedAt(int screenX, int screenY, int autoSpeed) {
    if (autoSpeed == 0) return std::nullopt;
    if (screenX < 704 || screenX > 783 || screenY < 577 || screenY > 590) return std::nullopt;
    return 10 - (screenX - 704) / 8;
}

}  // namespace varnok

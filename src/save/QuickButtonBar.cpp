/*
 * Draws the quick buttons by copying their present look into work surfaces and blending these
 * through a mask onto a target. Drawn decides whether they show, and FullScreenText picks the
 * route: DecorateWindowImage paints into the window's image, Compose onto the screen, while Redraw
 * serves both modes and also updates the display. DrawInto does the painting and reads the button
 * states anew on each call. Until Load has succeeded, the drawing methods leave their targets
 * alone.
 */
#include "save/QuickButtonBar.hpp"

#include <algorithm>

#include "graphics/Display.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/Scene.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "resources/format/GameConfig.hpp"
#include "state/GameState.hpp"
#include "state/ShellState.hpp"
#include "text/TextWindow.hpp"

namespace varnok {

namespace {

constexpr int kBarWidth = 800;
constexpr int kPanelX = 728, kPanelY = 64;
constexpr int kPanelWidth = 64, kPanelHeight = 112, kPanelHalf = 56;
constexpr int kGaugeX = 704, kGaugeHeight = 14;
constexpr int kGaugeTop = (kQuickBarHeight - kGaugeHeight) / 2;

// Blends `work` over the `area` of `screen` through the mask rows of
// `picture` starting at `maskRow`.
void BlendOver(Surface& screen, Rect area, const Surface& work, const Surface& picture,
               int maskRow) {
    for (int y = 0; y < area.height; ++y) {
        const int sy = area.y + y;
        // Rows above or below the screen are dropped singly, but an area that sticks out at the
        // left or right is not clipped: none of its rows is drawn.
        if (sy < 0 || sy >= screen.Height() || area.x < 0 || area.x + area.width > screen.Width())
            continue;
        std::uint8_t* row = screen.Row(sy) + area.x * 3;
        // Counted in groups of eight bytes at three bytes a pixel: 800 pixels give 300 groups and
        // 64 give 24, both without remainder. A width that is no multiple of 8 would lose its last
        // bytes.
        const std::size_t groups = static_cast<std::size_t>(area.width) * 3 / 8;
        kernels::MaskedBlendRow(row, work.Row(y), groups, picture.Row(maskRow + y), row);
    }
}

}  // namespace

void QuickButtonBar::Load() {
    // Each picture must hold three full bands, 69 rows for the bar and 336 for the panel, because
    // DrawInto reads all three without checking again.
    loaded_ = parts_.pictures.Load("sys_qbtn", bar_) && parts_.pictures.Load("sys_qbtn2", panel_) &&
              bar_.Width() >= kBarWidth && bar_.Height() >= 3 * kQuickBarHeight &&
              panel_.Width() >= kPanelWidth && panel_.Height() >= 3 * kPanelHeight;
    band_.Resize(kBarWidth, kQuickBarHeight);
    panelWork_.Resize(kPanelWidth, kPanelHeight);
}

// QuickButtonAt expects this form: with textWindowY at 400, screen row 577 becomes 177, the bar's
// first row.
Point QuickButtonBar::WindowPoint(Point screen) const {
    return {screen.x - parts_.config.textWindowX, screen.y - parts_.config.textWindowY};
}

Rect QuickButtonBar::BarArea() const {
    return {parts_.config.textWindowX, parts_.config.textWindowY + kQuickBarRow, kBarWidth,
            kQuickBarHeight};
}

Rect QuickButtonBar::PanelArea() const {
    return {parts_.config.textWindowX + kPanelX, parts_.config.textWindowY + kPanelY, kPanelWidth,
            kPanelHeight};
}

bool QuickButtonBar::FullScreenText() const {
    return parts_.state.variables.S(SystemValue::FullScreenText) != 0;
}

bool QuickButtonBar::Drawn() const {
    const bool windowShows = parts_.state.textWindowOpen || FullScreenText();
    return loaded_ && windowShows && !parts_.shell.effectRunning && parts_.shownInMode();
}

void QuickButtonBar::DecorateWindowImage(Surface& image) {
    if (Drawn() && !FullScreenText()) DrawInto(image, {0, 0});
}

void QuickButtonBar::Compose(Surface& screen) {
    if (Drawn() && FullScreenText())
        DrawInto(screen, {parts_.config.textWindowX, parts_.config.textWindowY});
}

void QuickButtonBar::Redraw() {
    if (!Drawn()) return;
    Surface& screen = parts_.scene.screen;
    const Rect bar = BarArea(), panel = PanelArea();
    const int left = parts_.config.textWindowX, top = parts_.config.textWindowY;
    // Blending builds on what the target holds, so the background is put back first; otherwise new
    // buttons would mix with the old ones.
    if (FullScreenText()) {
        // Over the darkened scene the text runs on.
        for (const Rect& r : {bar, panel})
            CopyRect(parts_.scene.fullScreen, r.x, r.y, screen, r.x, r.y, r.width, r.height);
        DrawInto(screen, {left, top});
    } else {
        parts_.window.RefreshDecoration();
        const Surface& image = parts_.window.windowImage;
        for (const Rect& r : {bar, panel})
            CopyRect(image, r.x - left, r.y - top, screen, r.x, r.y, r.width, r.height);
    }
    parts_.display.ShowArea(screen, bar);
    parts_.display.ShowArea(screen, panel);
}

void QuickButtonBar::DrawInto(Surface& target, Point origin) {
    const Variables& v = parts_.state.variables;
    // The states lie in a row by button number: button 1 is the SkipButton value itself, button 6
    // the fifth after it.
    const auto stateOf = [&](int button) {
        return v.S()[static_cast<int>(SystemValue::SkipButton) + button - 1];
    };
    // The bar: its normal band, the auto gauge, hovered buttons and the
    // backlog button while it opens the backlog highlighted.
    CopyRect(bar_, 0, 0, band_, 0, 0, kBarWidth, kQuickBarHeight);
    const std::int32_t speed = v.S(SystemValue::AutoSpeed);
    // The gauge shrinks as the number rises: speed 1 fills 80 pixels, speed 10 only 8. This
    // matches GaugeSpeedAt, which gives 10 for the leftmost 8 pixels.
    if (speed >= 1 && speed <= 10)
        CopyRect(bar_, kGaugeX, kQuickBarHeight + kGaugeTop, band_, kGaugeX, kGaugeTop,
                 (11 - speed) * 8, kGaugeHeight);
    for (int button = 1; button <= kQuickButtonCount; ++button) {
        const int s = stateOf(button);
        if (s != 1 && !(button == 6 && s == 2)) continue;
        const QuickButtonSpan span = QuickButtonInBar(button);
        CopyRect(bar_, span.x, kQuickBarHeight, band_, span.x, 0, span.width, kQuickBarHeight);
    }
    BlendOver(target, {origin.x, origin.y + kQuickBarRow, kBarWidth, kQuickBarHeight}, band_, bar_,
              2 * kQuickBarHeight);

    // The side panel: skip lights its upper half, auto its lower half.
    CopyRect(panel_, 0, 0, panelWork_, 0, 0, kPanelWidth, kPanelHeight);
    if (parts_.shell.skipMode != 0)
        CopyRect(panel_, 0, kPanelHeight, panelWork_, 0, 0, kPanelWidth, kPanelHalf);
    // Source rows 168 to 223 land on panel rows 56 to 111, leaving the skip half untouched.
    if (speed != 0)
        CopyRect(panel_, 0, kPanelHeight + kPanelHalf, panelWork_, 0, kPanelHalf, kPanelWidth,
                 kPanelHalf);
    BlendOver(target, {origin.x + kPanelX, origin.y + kPanelY, kPanelWidth, kPanelHeight},
              panelWork_, panel_, 2 * kPanelHeight);
}

}  // namespace varnok

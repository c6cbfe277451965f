#include <algorithm>

#include "graphics/Display.hpp"
#include "graphics/Scene.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "resources/format/GameConfig.hpp"
#include "state/GameState.hpp"
#include "text/TextWindow.hpp"

namespace varnok {

void TextWindow::ShowClickWait() {
    LoadPictures();
    const GameConfig& c = parts_.config;
    clickWaitTicks_ += 1;
    const int frames = std::max(c.clickWaitFrames, 1);
    const int timing = std::clamp(c.clickWaitTiming, 0, 31);
    const int frame =
        static_cast<int>((clickWaitTicks_ >> timing) % static_cast<std::uint32_t>(frames));
    Point at{c.clickWaitX, c.clickWaitY};
    if (FullScreenMode()) {
        const auto& l = c.textLayouts[1];
        at = {parts_.state.page.column * l.pitchX + l.x, parts_.state.page.row * l.pitchY + l.y};
    }
    // An icon that moved leaves its old place first; in place, the new frame
    // simply covers the old one, so that the window never shows the icon
    // hidden in between.
    if (clickWaitShown_ && (at.x != clickWaitAt_.x || at.y != clickWaitAt_.y)) HideClickWait();
    clickWaitAt_ = at;
    clickWaitShown_ = true;

    // The frame over what the screen shows there, into the work surface;
    // the screen surface itself keeps no icon.
    const Surface& screen = parts_.scene.screen;
    const int width = clickWaitWork.Width(), height = clickWaitWork.Height();
    const int pictureHalf = clickWaitPicture.Height() / 2;
    const int frameX = frame * width;
    const bool frameInPicture = frameX + width <= clickWaitPicture.Width() && height <= pictureHalf;
    clickWaitWork.Fill(0, 0, 0);
    CopyRect(screen, clickWaitAt_.x, clickWaitAt_.y, clickWaitWork, 0, 0, width, height);
    if (frameInPicture) {
        const std::size_t groups = static_cast<std::size_t>(width) * 3 / 8;
        for (int y = 0; y < height; ++y) {
            std::uint8_t* row = clickWaitWork.Row(y);
            kernels::MaskedBlendRow(row, clickWaitPicture.Row(y) + frameX * 3, groups,
                                    clickWaitPicture.Row(pictureHalf + y) + frameX * 3, row);
        }
    }
    // Presented only when the frame (or what lies under it) changed: every
    // 2^timing ticks.
    parts_.display.ShowPatch(clickWaitWork, clickWaitAt_);
}

void TextWindow::HideClickWait() {
    // At least the 24 x 24 the standard icon covers; a larger icon is
    // removed whole.
    const int width = std::max(24, clickWaitWork.Width());
    const int height = std::max(24, clickWaitWork.Height());
    parts_.display.ShowArea(parts_.scene.screen, {clickWaitAt_.x, clickWaitAt_.y, width, height});
    clickWaitShown_ = false;
}

}  // namespace varnok

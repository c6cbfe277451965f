/*
 * Keeps a copy of the picture in the window and sends the platform as little of it as it can. The
 * Show calls that take a surface go through ShowChanged, which copies the differing rows into
 * visible_ and presents just those. Drawing through Canvas bypasses that comparison, so
 * canvasTouched_ records it until the next Present.
 */
#include "graphics/Display.hpp"

#include <algorithm>
#include <cstring>

#include "platform/Platform.hpp"

namespace varnok {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr Rect kWholeScreen{0, 0, kWidth, kHeight};

bool Empty(Rect area) {
    return area.width <= 0 || area.height <= 0;
}

}  // namespace

Rect ClipToScreen(Rect area) {
    // An area {-10, 590, 50, 50} becomes {0, 590, 40, 10}: the edges are clipped, not the size, so
    // the part cut off at the left also shortens the width.
    const long left = std::max<long>(area.x, 0);
    const long top = std::max<long>(area.y, 0);
    const long right = std::min<long>(static_cast<long>(area.x) + area.width, kWidth);
    const long bottom = std::min<long>(static_cast<long>(area.y) + area.height, kHeight);
    if (left >= right || top >= bottom) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

Display::Display(Platform& platform) : platform_(platform), visible_(kWidth, kHeight) {}

Rect Display::CopyChanged(const Surface& source, Rect area, Point at) {
    // The part of the target that lies on the screen and whose source lies
    // on `source`.
    Rect target = ClipToScreen({at.x, at.y, area.width, area.height});
    // at.x - area.x is the screen column where column 0 of the source lands. An area starting at
    // -5 and shown at 10 can therefore be filled only from column 15; the right and bottom limits
    // come from the source's far edges in the same way.
    const int left = std::max({target.x, at.x - area.x});
    const int top = std::max({target.y, at.y - area.y});
    const int right = std::min<long>(static_cast<long>(target.x) + target.width,
                                     static_cast<long>(at.x) - area.x + source.Width());
    const int bottom = std::min<long>(static_cast<long>(target.y) + target.height,
                                      static_cast<long>(at.y) - area.y + source.Height());
    if (left >= right || top >= bottom) return {};
    target = {left, top, right - left, bottom - top};
    const int dx = area.x - at.x, dy = area.y - at.y;
    const std::size_t bytes = static_cast<std::size_t>(target.width) * 3;
    // First and last differing row. If only rows 20 and 40 differ, the result spans 21 rows over
    // the full target width.
    int first = -1, last = -1;
    for (int y = target.y; y < target.y + target.height; ++y) {
        const std::uint8_t* from = source.Row(y + dy) + static_cast<std::size_t>(target.x + dx) * 3;
        std::uint8_t* to = visible_.Row(y) + static_cast<std::size_t>(target.x) * 3;
        if (std::memcmp(from, to, bytes) == 0) continue;
        std::memcpy(to, from, bytes);
        if (first < 0) first = y;
        last = y;
    }
    if (first < 0) return {};
    return {target.x, first, target.width, last - first + 1};
}

void Display::ShowChanged(const Surface& source, Rect area, Point at) {
    // Drawing in the canvas since the last present may have left the window
    // behind the picture; then the whole area goes out.
    const bool windowBehind = canvasTouched_;
    // The comparison is against visible_, which already holds whatever was drawn in the canvas, so
    // an empty result proves nothing about the window while windowBehind is true.
    const Rect changed = CopyChanged(source, area, at);
    if (windowBehind)
        Present({at.x, at.y, area.width, area.height});
    else if (!Empty(changed))
        Present(changed);
}

void Display::ShowAll(const Surface& source) {
    ShowChanged(source, kWholeScreen, {0, 0});
}

void Display::ShowArea(const Surface& source, Rect area) {
    ShowChanged(source, area, {area.x, area.y});
}

void Display::ShowPatch(const Surface& patch, Point at) {
    ShowChanged(patch, {0, 0, patch.Width(), patch.Height()}, at);
}

void Display::ShowSolid(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    visible_.Fill(blue, green, red);
    PresentAll();
}

void Display::Present(Rect area) {
    canvasTouched_ = false;
    area = ClipToScreen(area);
    if (Empty(area)) return;
    platform_.Present(visible_, area);
    // Counts only calls that reached the platform; an area wholly off the screen has returned
    // above.
    ++presents_;
}

void Display::PresentAll() {
    Present(kWholeScreen);
}

}  // namespace varnok

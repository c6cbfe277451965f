/*
 * Lays the newest story lines over a darkened copy of the scene and lets the mouse, wheel and
 * scroll bar move through them. Open keeps the current screen in the scene's effectWork surface
 * and Close copies it back, so effectWork must stay untouched in between. The input handlers
 * change the scroll offset, hover state or bar picture and then call Draw, which rebuilds the
 * whole view from background_. Draw also refills rowVoices_, so clicks and hovering work on the
 * voices of the rows last drawn.
 */
#include "engine/screens/BacklogView.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "graphics/kernels/Kernels.hpp"

namespace varnok {

namespace {

constexpr int kBarX = 680, kBarY = 10;
constexpr int kThumbX = 688;
constexpr int kTextX = 80, kTextTop = 10, kRowPitch = 19;
constexpr int kTrackLength = 514;
constexpr std::uint32_t kWhite = 0xFFFFFF;

bool InArrowColumn(Point at) {
    return at.x >= 681 && at.x <= 711;
}
bool OnUpArrow(Point at) {
    return InArrowColumn(at) && at.y >= 10 && at.y <= 27;
}
bool OnDownArrow(Point at) {
    return InArrowColumn(at) && at.y >= 564 && at.y <= 583;
}
bool OnTrack(Point at) {
    return InArrowColumn(at) && at.y >= 28 && at.y <= 563;
}

// Columns `from` .. `from` + 31 of the bar picture.
Surface BarColumns(const Surface& bar, int from) {
    Surface part(32, bar.Height());
    if (bar.Width() >= from + 32) CopyRect(bar, from, 0, part, 0, 0, 32, bar.Height());
    return part;
}

}  // namespace

int BacklogView::LineCount() const {
    return engine_.state.backlog.LineIndex();
}

int BacklogView::MaxScroll() const {
    return std::max(0, LineCount() - kRows);
}

// Counts back from the newest line: with 100 lines and scroll 0 the first is 71, so rows show 71
// to 99; at the largest scroll, 71, it is 0.
int BacklogView::FirstLine() const {
    return std::max(0, LineCount() - scroll_ - kRows);
}

bool BacklogView::ThumbShown() const {
    return LineCount() >= kRows + 1;
}

// Gives -1 outside the text's height. For example, y 48 is (48 - 10) / 19 = row 2, and y 560 is
// still row 28, the last.
int BacklogView::RowAt(Point at) {
    if (at.y < kTextTop || at.y > 560) return -1;
    return std::min(kRows - 1, (at.y - kTextTop) / kRowPitch);
}

void BacklogView::Open() {
    // A second call must not get further, or it would overwrite the kept screen with the backlog's
    // own picture.
    if (open_) return;
    Scene& scene = engine_.scene;
    engine_.sound.PlaySoundByName("SSE09");
    // The screen is kept to come back to.
    scene.effectWork = scene.screen;
    PictureLoader& pictures = engine_.pictures;
    bar_ = Surface();
    thumb_ = Surface();
    voiceIcon_ = Surface();
    voiceIconLit_ = Surface();
    // A missing picture leaves its element out; the list still works.
    pictures.Load("sys_bl_bar", bar_);
    pictures.Load("sys_bl_cur", thumb_);
    pictures.Load("sys_blVR", voiceIcon_);
    pictures.Load("sys_blVR2", voiceIconLit_);
    kernels::ScaleScreen(scene.scene, darkened_, 40);
    // Needs darkened_ filled first, since background_ starts as a copy of it.
    DrawBar(0);
    scroll_ = 0;
    hoverRow_ = -1;
    arrowHover_ = Arrow::None;
    arrowPressed_ = false;
    dragging_ = false;
    open_ = true;
    engine_.shell.backlogOpen = 1;
    engine_.availability.toolbar = false;
    engine_.screens.Push(*this, OverlayRank::View);
    Draw();
}

// The background is the darkened scene with the bar in its normal,
// highlighted (32) or pressed (64) state.
void BacklogView::DrawBar(int columnOffset) {
    background_ = darkened_;
    // The picture holds four strips of 32 columns, the last one, from 96, being the mask. A
    // narrower or missing picture leaves the plain darkened scene.
    if (bar_.Width() < 128) return;
    const Surface colours = BarColumns(bar_, columnOffset);
    const Surface mask = BarColumns(bar_, 96);
    kernels::DrawWithMask(background_, colours, mask, kBarY, kBarX);
}

void BacklogView::Close() {
    if (!open_) return;
    Scene& scene = engine_.scene;
    scene.screen = scene.effectWork;
    engine_.display.ShowAll(scene.screen);
    bar_ = thumb_ = voiceIcon_ = voiceIconLit_ = Surface();
    open_ = false;
    dragging_ = false;
    engine_.shell.backlogOpen = 0;
    engine_.screens.Remove(*this);
    engine_.state.variables.S(SystemValue::BacklogButton) = 0;
    engine_.RedrawButtons();
    engine_.UpdateCommandAvailability();
}

void BacklogView::Draw() {
    Surface& screen = engine_.scene.screen;
    screen = background_;
    const Backlog& backlog = engine_.state.backlog;
    const int first = FirstLine();
    for (int i = 0; i < kRows; ++i) {
        std::string& voice = rowVoices_[static_cast<std::size_t>(i)];
        // Cleared before either skip below, so a row without a voice never keeps one from an
        // earlier draw.
        voice.clear();
        if (first + i >= LineCount()) continue;
        const std::string_view line = backlog.Line(first + i);
        const int y = kRowPitch * i + kTextTop;
        if (!line.empty() && line[0] == '@') {
            // A voice line at the top has lost its text above: left out.
            if (i == 0) continue;
            voice = std::string(line.substr(1));
            const bool lit = i == hoverRow_ && voiceIconLit_.Width() > 0;
            const Surface& icon = lit ? voiceIconLit_ : voiceIcon_;
            if (icon.Width() > 0) kernels::DrawLowerHalfMask(screen, kTextX, icon, y);
        } else {
            engine_.textWindow.DrawPlainText(screen, kTextX, y, line, 18, kWhite);
        }
    }
    if (ThumbShown() && thumb_.Width() > 0) {
        // Scroll 0 puts the thumb at y 540 and the largest scroll at 540 - 514 = 26. ThumbShown
        // guarantees more than kRows lines, so the divisor is at least 1.
        const int y = 540 - scroll_ * kTrackLength / (LineCount() - kRows);
        kernels::DrawRightHalfMask(screen, kThumbX, thumb_, y);
    }
    engine_.display.ShowAll(screen);
}

void BacklogView::SetScroll(int scroll) {
    scroll = std::clamp(scroll, 0, MaxScroll());
    if (scroll == scroll_) return;
    scroll_ = scroll;
    Draw();
}

void BacklogView::Scroll(int lines) {
    SetScroll(scroll_ + lines);
}

bool BacklogView::MouseDown(MouseButton button, Point at) {
    if (button == MouseButton::Right) {
        Close();
        return true;
    }
    if (button != MouseButton::Left) return true;
    // Shows the pressed arrow for 50 ms, then scrolls. It sets scroll_ directly because SetScroll
    // skips drawing when the offset stays the same, which at either end would leave the pressed
    // picture on screen.
    const auto pressArrow = [&](int lines) {
        DrawBar(64);
        Draw();
        arrowPressed_ = true;
        engine_.SleepMs(50);
        DrawBar(0);
        scroll_ = std::clamp(scroll_ + lines, 0, MaxScroll());
        Draw();
    };
    if (OnUpArrow(at)) {
        pressArrow(2);
    } else if (OnDownArrow(at)) {
        pressArrow(-2);
    } else if (OnTrack(at)) {
        dragging_ = true;
        // The top of the track is the oldest line. With a largest scroll of 71, y 30 gives 71, y
        // 287 gives 257 * 71 / 514 = 35, and y 544 or below gives 0.
        const int along = std::min(std::max(at.y - 30, 0), kTrackLength);
        scroll_ = (kTrackLength - along) * MaxScroll() / kTrackLength;
        Draw();
    } else if (at.x >= kTextX && at.x <= 359) {
        const int row = RowAt(at);
        if (row >= 0 && !RowVoice(row).empty()) engine_.sound.PlayUnlessSkipping(RowVoice(row));
    }
    return true;
}

bool BacklogView::MouseUp(MouseButton, Point) {
    dragging_ = false;
    arrowPressed_ = false;
    return true;
}

bool BacklogView::MouseMove(Point at) {
    if (dragging_) {
        const int along = std::min(std::max(at.y - 40, 0), kTrackLength);
        // SetScroll redraws only when the offset changes, so small movements within one step cost
        // no drawing.
        SetScroll((kTrackLength - along) * MaxScroll() / kTrackLength);
        return true;
    }
    const Arrow arrow = OnUpArrow(at) ? Arrow::Up : OnDownArrow(at) ? Arrow::Down : Arrow::None;
    if (arrow != arrowHover_) {
        arrowHover_ = arrow;
        DrawBar(arrow == Arrow::None ? 0 : 32);
        Draw();
    }
    const int row = at.x >= kTextX && at.x <= 335 ? RowAt(at) : -1;
    if (row != hoverRow_) {
        // Read before hoverRow_ changes: a redraw is needed only when the row left or the row
        // entered has a voice icon to change.
        const bool wasLit = hoverRow_ >= 0 && !RowVoice(hoverRow_).empty();
        hoverRow_ = row;
        if (wasLit || (row >= 0 && !RowVoice(row).empty())) Draw();
    }
    return true;
}

bool BacklogView::Wheel(int delta) {
    Scroll(delta > 0 ? 4 : -4);
    return true;
}

bool BacklogView::Character(std::uint16_t character) {
    // Character 8 is backspace; other characters are swallowed while the view is up.
    if (character == 8) Close();
    return true;
}

}  // namespace varnok

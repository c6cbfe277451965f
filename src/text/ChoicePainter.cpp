/*
 * Draws choice buttons and click-map highlights, and switches single entries between their plain
 * and lit look. A list is painted once into two surfaces, the scene's screen with plain buttons
 * and highlight with lit ones; after that, one band of either surface is enough to change an
 * entry. Click-map areas have no second surface, so their lit look is composed on the display's
 * canvas and undone from the screen. The list methods store the geometry that the row and
 * rectangle methods read, so drawing comes first.
 */
#include "text/ChoicePainter.hpp"

#include <algorithm>

#include "graphics/Display.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/Scene.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "resources/format/GameConfig.hpp"
#include "state/Variables.hpp"
#include "text/TextWindow.hpp"

namespace varnok {

namespace {

constexpr std::uint32_t kLabelColour = 0x00FFFF;  // yellow
constexpr int kLabelBoxHeight = 24;

Rect AreaRect(const ClickArea& area) {
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

}  // namespace

void ChoicePainter::LoadPicturesOnce() {
    if (picturesLoaded_) return;
    // Set before the reads, so that a missing picture is not looked for again with each later
    // list.
    picturesLoaded_ = true;
    // A missing picture leaves an empty one: no button is drawn.
    const auto load = [&](std::string_view name, Surface& target) {
        if (!parts_.pictures.Load(name, target)) target.Resize(0, 0);
    };
    load("sys_sw", button);
    load("sys_sw2", buttonHighlighted);
    load("sys_sw_m1", fullButton);
    load("sys_sw_m1om", fullButtonHighlighted);
}

// Must run before a list is drawn, because the list methods paint their buttons straight into the
// scene's screen.
void ChoicePainter::KeepOldScreen() {
    oldScreen.CopyFrom(parts_.scene.screen);
}

void ChoicePainter::RestoreOldScreen() {
    parts_.scene.screen.CopyFrom(oldScreen);
    parts_.display.ShowAll(parts_.scene.screen);
}

// Both list methods call this after their labels, so that the painter has the colour held in S037
// again, whatever colour numbers the labels used.
void ChoicePainter::RestoreTextColour() {
    parts_.text.painter.FillTextColour(
        static_cast<std::uint32_t>(parts_.variables.S(SystemValue::TextColour)));
}

void ChoicePainter::DrawWindowList(ChoiceList& list) {
    LoadPicturesOnce();
    Surface& screen = parts_.scene.screen;
    // Rows are 50 pixels apart, so the block stays centred on y 234: three choices start at 234 -
    // 75 = 159 and stand at 159, 209 and 259.
    list.listTop = 234 - list.count * 25;
    list.buttonWidth = button.Width();
    list.buttonHeight = button.Height();
    list.listLeft = (800 - list.buttonWidth) / 2;
    // Copied before the first button is drawn; any later, plain buttons and labels would lie under
    // the highlighted ones.
    highlight.CopyFrom(screen);
    // The pictures hold their mask in their lower half: a quarter of the
    // stored height is half the shown one.
    const int textOffset = button.Height() / 4 - parts_.config.fontSize / 2 - 3;
    // With a stored height of 80 and a font size of 24 the offset is 20 - 12 - 3 = 5, so the first
    // of three labels is drawn at y 164.
    for (int i = 0; i < list.count; ++i) {
        const int y = list.listTop + 50 * i;
        if (button.Height() > 0) kernels::DrawLowerHalfMask(screen, list.listLeft, button, y);
        if (buttonHighlighted.Height() > 0)
            kernels::DrawLowerHalfMask(highlight, list.listLeft, buttonHighlighted, y);
        const std::string_view text = list.texts[static_cast<std::size_t>(i)].View();
        parts_.text.DrawGlyphTextCentred(text, 400, screen, 0, y + textOffset);
        parts_.text.DrawGlyphTextCentred(text, 400, highlight, 2, y + textOffset);
    }
    RestoreTextColour();
    parts_.display.ShowAll(screen);
}

void ChoicePainter::DrawFullScreenList(ChoiceList& list, int firstRow) {
    LoadPicturesOnce();
    Surface& screen = parts_.scene.screen;
    const auto& layout = parts_.config.textLayouts[1];
    const int width = fullButton.Width();
    const int left = (800 - width) / 2;
    highlight.CopyFrom(screen);
    for (int k = 1; k <= list.count; ++k) {
        // Buttons follow the text rows: with a pitch of 30, a y of 40 and firstRow 2, they start
        // at 100, 130 and so on.
        const int top = (firstRow + k - 1) * layout.pitchY + layout.y;
        list.rectangles[static_cast<std::size_t>(k - 1)] = {left, top, width,
                                                            fullButton.Height() / 2};
        if (fullButton.Height() > 0) kernels::DrawLowerHalfMask(screen, left, fullButton, top);
        if (fullButtonHighlighted.Height() > 0)
            kernels::DrawLowerHalfMask(highlight, left, fullButtonHighlighted, top);
        const std::string_view text = list.texts[static_cast<std::size_t>(k - 1)].View();
        parts_.text.DrawGlyphTextCentred(text, left + width / 2, screen, 7, top + 5);
        parts_.text.DrawGlyphTextCentred(text, left + width / 2, highlight, 4, top + 5);
    }
    RestoreTextColour();
    parts_.display.ShowAll(screen);
}

void ChoicePainter::ShowWindowRow(const ChoiceList& list, int number, bool highlighted) {
    const Rect band{400 - list.buttonWidth / 2, list.listTop + 50 * (number - 1), list.buttonWidth,
                    50};
    parts_.display.ShowArea(highlighted ? highlight : parts_.scene.screen, band);
}

// The number must lie between 1 and list.count: 0 would wrap to a huge index.
void ChoicePainter::ShowRectangle(const ChoiceList& list, int number, bool highlighted) {
    parts_.display.ShowArea(highlighted ? highlight : parts_.scene.screen,
                            list.rectangles[static_cast<std::size_t>(number - 1)]);
}

Rect ChoicePainter::LabelBox(const ClickArea& area, std::string_view label) {
    // Measured at 16 although the highlight draws at 20; the extra 32 gives the larger text room.
    // An area from x 100 to 300 with a label 64 wide gets a box 96 wide at x 152.
    const int width = parts_.text.PlainTextWidth(label, 16) + 32;
    const int left = area.left + (area.right - area.left - width) / 2;
    const int top = area.top + (area.bottom - area.top - kLabelBoxHeight) / 2;
    return {left, top, width, kLabelBoxHeight};
}

// Each case repaints the rectangle that ShowAreaHighlighted presents for the same kind; if the two
// drift apart, pieces of a highlight stay on the display.
void ChoicePainter::ShowAreaPlain(const ChoiceList& list, int number) {
    const auto index = static_cast<std::size_t>(number - 1);
    const ClickArea& area = list.areas[index];
    switch (area.kind) {
        case ClickAreaKind::Star:
            parts_.display.ShowArea(parts_.scene.screen, AreaRect(area));
            break;
        case ClickAreaKind::Hash:
            // The picture has its own destination and takes its size from the source, so the
            // clickable area's edges play no part here.
            parts_.display.ShowArea(parts_.scene.screen, {area.destination.x, area.destination.y,
                                                          area.source.width, area.source.height});
            break;
        case ClickAreaKind::Rectangle:
            parts_.display.ShowArea(parts_.scene.screen, list.labelBoxes[index]);
            break;
        case ClickAreaKind::Colour:
        case ClickAreaKind::Unreadable:
            break;
    }
}

void ChoicePainter::ShowAreaHighlighted(const ChoiceList& list, int number) {
    const auto index = static_cast<std::size_t>(number - 1);
    const ClickArea& area = list.areas[index];
    const Surface& sheet = parts_.scene.parts;
    Display& display = parts_.display;
    switch (area.kind) {
        case ClickAreaKind::Star: {
            const Rect r = AreaRect(area);
            // For this kind the parts sheet is laid out like the screen: the area's coordinates
            // serve as both source and target.
            CopyRect(sheet, r.x, r.y, display.Canvas(), r.x, r.y, r.width, r.height);
            display.Present(r);
            break;
        }
        case ClickAreaKind::Hash: {
            const Rect to{area.destination.x, area.destination.y, area.source.width,
                          area.source.height};
            CopyRect(sheet, area.source.x, area.source.y, display.Canvas(), to.x, to.y, to.width,
                     to.height);
            display.Present(to);
            break;
        }
        case ClickAreaKind::Rectangle: {
            // The label in its box, over the screen as it is.
            const Rect box = list.labelBoxes[index];
            Surface& canvas = display.Canvas();
            CopyRect(parts_.scene.screen, box.x, box.y, canvas, box.x, box.y, box.width,
                     box.height);
            const std::string_view label = list.texts[index].View();
            const int width = parts_.text.PlainTextWidth(label, 20);
            parts_.text.DrawPlainText(canvas, box.x + (box.width - width) / 2, box.y + 2, label, 20,
                                      kLabelColour);
            display.Present(box);
            break;
        }
        case ClickAreaKind::Colour:
        case ClickAreaKind::Unreadable:
            break;
    }
}

void ChoicePainter::ShowWholeScreen() {
    parts_.display.ShowAll(parts_.scene.screen);
}

}  // namespace varnok

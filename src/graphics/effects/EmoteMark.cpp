/*
 * Stamps a small masked mark on a copy of the scene and shows it at the place held in the system
 * variables. Command prepares two images of the same area, one with the mark and one without, and
 * Tick shows them again as the mode asks. Compose clears the shown flag, which ends the ticking.
 */
#include "graphics/effects/EmoteMark.hpp"

#include "core/ArgumentFields.hpp"
#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/Scene.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "state/GameState.hpp"
#include "state/ShellState.hpp"

namespace varnok {

void EmoteMark::Command(std::string_view argument) {
    const ArgumentFields fields(argument);
    Variables& v = parts_.state.variables;
    if (fields.Count() >= 2) mode_ = fields.Value(1);
    if (fields.Count() >= 3) {
        v.S(SystemValue::EmoteX) = fields.Value(2);
        v.S(SystemValue::EmoteY) = fields.Value(3);
    }
    if (!parts_.pictures.Load(fields.Text(0), picture_)) return;
    // The mask fills the right half, so a picture 96 wide gives a mark 48 wide.
    const int width = picture_.Width() / 2;
    const int height = picture_.Height();
    if (width == 0 || height == 0) return;
    if (under_.Width() != width || under_.Height() != height) {
        under_.Resize(width, height);
        marked_.Resize(width, height);
        clean_.Resize(width, height);
    }
    const int x = v.S(SystemValue::EmoteX);
    const int y = v.S(SystemValue::EmoteY);
    Scene& scene = parts_.scene;
    // Any part that the copy from the scene does not cover stays black instead of keeping pixels
    // of an earlier mark.
    under_.Fill(0, 0, 0);
    CopyRect(scene.scene, x, y, under_, 0, 0, width, height);
    marked_.CopyFrom(under_);
    clean_.CopyFrom(under_);
    kernels::DrawRightHalfMask(marked_, 0, picture_, 0);
    ShowArea(marked_);
    if (mode_ == 1) CopyRect(marked_, 0, 0, scene.screen, x, y, width, height);
    shown_ = true;
}

// Draws on the display's canvas only, so the screen surface does not hold the mark unless Command
// copies it there.
void EmoteMark::ShowArea(const Surface& area) {
    const Variables& v = parts_.state.variables;
    const int x = v.S(SystemValue::EmoteX);
    const int y = v.S(SystemValue::EmoteY);
    Display& display = parts_.display;
    CopyRect(area, 0, 0, display.Canvas(), x, y, area.Width(), area.Height());
    display.Present({x, y, area.Width(), area.Height()});
}

void EmoteMark::Tick(std::uint32_t tickCounter) {
    // A blocking effect owns the display while the engine is busy.
    if (!shown_ || parts_.shell.engineBusy) return;
    switch (mode_) {
        case 1:
            // The screen surface holds the mark in this mode, so the refresh
            // shows the mark too: the visible screen and the screen surface
            // agree until the next rebuild.
            ShowArea(marked_);
            break;
        case 2:
            // Draws every fourth tick and swaps the image each time: clean at tick 0, marked at 4,
            // clean at 8. At 55 ms a tick, each lasts about 220 ms.
            if ((tickCounter & 3) == 0) ShowArea((tickCounter & 4) ? marked_ : clean_);
            break;
        default:
            break;
    }
}

}  // namespace varnok

/*
 * Draws the meter by laying one frame over a clean piece of the scene in work_ and copying the
 * result to the screen surface. The frame follows from the variables each time, and shown_
 * remembers the last one drawn, which is how AnimateChange notices a change. LoadFrames has to run
 * first for any picture to appear.
 */
#include "graphics/objects/Meter.hpp"

#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/Scene.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "graphics/transitions/FrameClock.hpp"
#include "state/GameState.hpp"

namespace varnok {

namespace {

constexpr int kSelector = 800;

}  // namespace

void Meter::LoadFrames() {
    Surface sheet;
    if (!parts_.pictures.Load("sys_meter", sheet)) return;
    for (int i = 0; i < kFrames; ++i) {
        Surface& frame = frames_[static_cast<std::size_t>(i)];
        // Twice the meter's width, as image and mask lie side by side. Frame 3 is cut from row 285
        // of the sheet.
        frame.Resize(kFrameSize.width * 2, kFrameSize.height);
        frame.Fill(0, 0, 0);
        CopyRect(sheet, 0, kFrameSize.height * i, frame, 0, 0, frame.Width(), frame.Height());
    }
}

std::optional<int> Meter::VariableNumber() const {
    // Added in 64 bits so that a huge value cannot overflow. A value of 5 selects variable 805,
    // and 200 gives 1000, which is outside.
    const std::int64_t number = std::int64_t{kSelector} + parts_.state.variables.V()[kSelector];
    if (number < 0 || number >= 1000) return std::nullopt;
    return static_cast<int>(number);
}

int Meter::Value() const {
    const auto number = VariableNumber();
    const std::int32_t value = number ? parts_.state.variables.V()[*number] : 0;
    return value >= 0 && value < kFrames ? value : 0;
}

bool Meter::On() const {
    const Variables& v = parts_.state.variables;
    return v.S(SystemValue::MeterSwitch) != 0 && v.V()[kSelector] != 0;
}

void Meter::Draw(bool show) {
    shown_ = 0;
    if (!On()) return;
    Scene& scene = parts_.scene;
    // Taken from the scene rather than the screen, so the previously drawn meter does not show
    // through the mask.
    CopyRect(scene.scene, kPlace.x, kPlace.y, work_, 0, 0, kFrameSize.width, kFrameSize.height);
    shown_ = Value();
    const Surface& frame = frames_[static_cast<std::size_t>(shown_)];
    if (frame.Width() != 0) kernels::DrawRightHalfMask(work_, 0, frame, 0);
    CopyRect(work_, 0, 0, scene.screen, kPlace.x, kPlace.y, kFrameSize.width, kFrameSize.height);
    if (show)
        parts_.display.ShowArea(scene.screen,
                                {kPlace.x, kPlace.y, kFrameSize.width, kFrameSize.height});
}

void Meter::Compose(Surface&) {
    const Variables& v = parts_.state.variables;
    // The screen is still being rebuilt here, so the meter is drawn without being shown.
    if (parts_.state.pacing.screenMode == ScreenMode::Story &&
        v.S(SystemValue::FullScreenText) == 0)
        Draw(false);
}

void Meter::AnimateChange() {
    const int now = Value();
    // Read before the loop, because each Draw overwrites shown_.
    const int before = shown_;
    const auto number = VariableNumber();
    if (now == before || !number) return;
    // Draw takes its frame from the variable, so blinking means really switching the variable
    // between both values. The write after the loop leaves it on the new one even if the host
    // closes early.
    std::int32_t* variable = &parts_.state.variables.V(*number);
    BlockingScope scope(parts_.host, "meter");
    FrameClock clock(parts_.host);
    clock.Start();
    for (int i = 0; i < 5 && !parts_.host.Closed(); ++i) {
        *variable = before;
        Draw(true);
        clock.WaitNextFrame(100);
        *variable = now;
        Draw(true);
        clock.WaitNextFrame(100);
    }
    *variable = now;
}

}  // namespace varnok

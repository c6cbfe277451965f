/*
 * Runs a set of full-screen frames behind the text window, either stepped by the idle loop or
 * played through once while blocking. Command parses the script argument, fills the frame slots
 * from picture files or from shifted copies of the screen, and settles the sequence of slot
 * numbers. Step then moves through that sequence and ShowFrame puts the result on the display.
 * Each slot keeps a ready-made image of the text window over its picture, which Compose renews
 * while the animation is active, so a step only copies surfaces and draws the page text. A nonzero
 * activeFrames_ is what marks the animation as running.
 */
#include "graphics/effects/BackgroundAnimation.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Decimal.hpp"
#include "core/ShiftJis.hpp"
#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/Scene.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "graphics/transitions/FrameClock.hpp"
#include "resources/PlayerSettings.hpp"
#include "state/GameState.hpp"
#include "state/ShellState.hpp"

namespace varnok {

namespace {

// Empty fields are kept, so "A,,B" gives three fields and an empty text gives one empty field;
// positions therefore stay fixed. The fields are views into the caller's text, which has to
// outlive them.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t comma = text.find(',');
        fields.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

int SequenceFrame(char letter) {
    if (letter >= '0' && letter <= '9') return letter - '0';
    if (letter >= 'A' && letter <= 'Z') return letter - 'A' + 10;
    return -1;
}

// The modulo keeps the position inside the sequence, and an empty sequence answers slot 0 so that
// nothing is divided by zero.
int BackgroundAnimation::CurrentFrame() const {
    if (sequenceLength_ == 0) return 0;
    return sequence_[static_cast<std::size_t>(index_ % sequenceLength_)];
}

// Characters that name no slot are skipped without using up a place. With 32 slots the highest
// usable letter is "V" (31), so "W" to "Z" are dropped here; slots beyond those the command filled
// are removed later in Command. Letters past the 128th kept one are ignored.
void BackgroundAnimation::SetSequence(std::string_view letters) {
    sequenceLength_ = 0;
    for (const char c : letters) {
        if (static_cast<std::size_t>(sequenceLength_) >= kMaxSequence) break;
        const int frame = SequenceFrame(c);
        if (frame < 0 || static_cast<std::size_t>(frame) >= kMaxFrames) continue;
        sequence_[static_cast<std::size_t>(sequenceLength_++)] = static_cast<std::uint8_t>(frame);
    }
}

// The picture is sized only once, so one already loaded into the slot survives. The two window
// surfaces follow the window's present size and are resized when it changes, which loses their
// content, so CaptureWindowArea has to run afterwards.
void BackgroundAnimation::MakeSurfaces(AnimFrameSet& frame) {
    const Rect area = hooks_.area();
    if (!frame.Made()) frame.picture.Resize(800, 600);
    if (frame.rawArea.Width() != area.width || frame.rawArea.Height() != area.height) {
        frame.rawArea.Resize(area.width, area.height);
        frame.windowImage.Resize(area.width, area.height);
    }
}

void BackgroundAnimation::CaptureWindowArea(AnimFrameSet& frame) {
    const Rect area = hooks_.area();
    CopyRect(frame.picture, area.x, area.y, frame.rawArea, 0, 0, area.width, area.height);
    hooks_.makeImage(frame.rawArea, frame.windowImage);
}

// The window's place or look may have changed since the frames were set up, so both the raw area
// and the blended image are taken again from the untouched picture.
void BackgroundAnimation::RefreshWindowImages() {
    for (int i = 0; i < activeFrames_ && i < static_cast<int>(kMaxFrames); ++i) {
        AnimFrameSet& frame = frames_[static_cast<std::size_t>(i)];
        if (!frame.Made()) continue;
        MakeSurfaces(frame);
        CaptureWindowArea(frame);
    }
}

void BackgroundAnimation::Compose(Surface&) {
    if (Active()) RefreshWindowImages();
}

void BackgroundAnimation::Command(std::string_view argument) {
    // The fields are views into this string, so it has to stay alive and unchanged until the
    // command is done.
    const std::string upper = sjis::UpperCase(argument);
    const std::vector<std::string_view> fields = SplitAtCommas(upper);
    const auto field = [&](std::size_t i) {
        return i < fields.size() ? fields[i] : std::string_view{};
    };
    if (field(0) == "END") return End();
    if (field(0) == "RELEASE") return Release();
    const bool offsetMode = field(0) == "OFS";
    const std::size_t speedField = offsetMode ? 1 : 0;
    // At least 1, because Step divides the idle counter by the speed.
    speed_ = std::max(1, LeadingInteger(field(speedField)));
    // With a speed and nothing after it, the command only changes the speed; a running animation
    // carries on from where it is.
    if (field(speedField + 1).empty()) return;

    // Inactive while the slots are being refilled, and it stays so on the early returns below if
    // no frame or no usable sequence results.
    Stop();
    index_ = 0;
    sequenceLength_ = 0;
    bool playOnce = false;
    bool sequenceGiven = false;
    int count = 0;
    Scene& scene = parts_.scene;
    // Expects a non-empty entry, which both callers check. "#" loops the sequence and ">" plays it
    // once, so ">0121" shows slots 0, 1, 2, 1 and then ends.
    const auto readSequence = [&](std::string_view entry) {
        playOnce = entry.front() == '>';
        SetSequence(entry.substr(1));
        sequenceGiven = true;
    };
    if (!offsetMode) {
        for (std::size_t i = speedField + 1; i < fields.size(); ++i) {
            const std::string_view name = fields[i];
            if (!name.empty() && (name.front() == '#' || name.front() == '>')) {
                readSequence(name);
                break;
            }
            // Goes on instead of leaving the loop, so that a sequence after more than 32 names is
            // still found.
            if (static_cast<std::size_t>(count) >= kMaxFrames) continue;
            AnimFrameSet& frame = frames_[static_cast<std::size_t>(count++)];
            MakeSurfaces(frame);
            // A slot that already holds the named picture is not loaded again. After
            // "5,SKY1,SKY2", the command "5,SKY1,SKY3" loads only slot 1.
            if (frame.name != name) {
                if (parts_.pictures.Load(name, frame.picture)) {
                    ++picturesLoaded_;
                    frame.name = std::string(name);
                } else {
                    // A missing picture leaves a black frame, tried again next time.
                    frame.picture.Fill(0, 0, 0);
                    frame.name.clear();
                }
                // A picture of another size would leave the frame short.
                if (frame.picture.Width() != 800 || frame.picture.Height() != 600)
                    frame.picture.Resize(800, 600);
            }
            CaptureWindowArea(frame);
        }
    } else {
        const Surface& screen = scene.screen;
        // Frames come in threes: blend weight, horizontal shift and vertical shift. A sequence
        // entry may stand where the next weight would.
        for (std::size_t i = speedField + 1; i < fields.size(); i += 3) {
            const std::string_view level = fields[i];
            if (level.empty()) break;
            if (level.front() == '#' || level.front() == '>') {
                readSequence(level);
                break;
            }
            if (static_cast<std::size_t>(count) >= kMaxFrames) continue;
            AnimFrameSet& frame = frames_[static_cast<std::size_t>(count++)];
            MakeSurfaces(frame);
            // The slot now holds a copy of the screen, so the old name must go; otherwise a later
            // command naming that picture would take this image for it.
            frame.name.clear();
            const int weight = std::clamp(LeadingInteger(level), 0, 256);
            const int dx = std::clamp(LeadingInteger(field(i + 1)), -800, 800);
            const int dy = std::clamp(LeadingInteger(field(i + 2)), -600, 600);
            // Starting from the whole screen leaves the strips that the shifted copy does not
            // reach showing the unshifted image.
            frame.picture.CopyFrom(screen);
            if (weight == 0) {
                CopyRect(screen, 0, 0, frame.picture, dx, dy, 800, 600);
            } else {
                // Only the columns where both images overlap are blended. A dx of 10 gives 790
                // pixels, written from column 10 on and blended with those starting at column 0; a
                // dx of -10 writes from column 0 and reads from column 10. A shift of 800 leaves
                // no width and the loop does not run.
                const int width = 800 - std::abs(dx);
                for (int r = 0; r < 600 && width > 0; ++r) {
                    // Rows whose shifted partner lies outside the screen keep the plain copy.
                    if (r + dy < 0 || r + dy >= 600) continue;
                    const std::uint8_t* here = screen.Row(r) + std::max(dx, 0) * 3;
                    const std::uint8_t* shifted = screen.Row(r + dy) + std::max(-dx, 0) * 3;
                    kernels::CrossfadeRowPixels(here, shifted, static_cast<std::size_t>(width),
                                                weight, frame.picture.Row(r) + std::max(dx, 0) * 3);
                }
            }
            CaptureWindowArea(frame);
        }
    }
    if (count == 0) return;
    // Without a sequence the frames run in the order they were given.
    if (!sequenceGiven) {
        sequenceLength_ = count;
        for (int i = 0; i < count; ++i)
            sequence_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    // A sequence may only name frames that were set up.
    int kept = 0;
    // Packs the kept entries to the front in place, which works because kept is never ahead of i.
    // With three frames, "#01520" loses the 5 and becomes 0, 1, 2, 0.
    for (int i = 0; i < sequenceLength_; ++i)
        if (sequence_[static_cast<std::size_t>(i)] < count)
            sequence_[static_cast<std::size_t>(kept++)] = sequence_[static_cast<std::size_t>(i)];
    sequenceLength_ = kept;
    if (sequenceLength_ == 0) return;
    if (playOnce) return PlayOnce();
    // Set before the rebuild, because Compose renews the window images only for an active
    // animation.
    activeFrames_ = count;
    scene.BuildScreen();
}

// Blocks until the sequence has run or the host closes. It shows the bare pictures without the
// text window, and marks that window closed at the end. The position moves by what the clock
// returns, so a result above 1 passes over entries. A speed of 4 asks the clock for 120.
void BackgroundAnimation::PlayOnce() {
    EffectBusy busy(parts_.shell.engineBusy, parts_.shell.effectRunning);
    BlockingScope scope(parts_.host, "animation");
    FrameClock clock(parts_.host);
    clock.Start();
    for (int p = 0; p < sequenceLength_ && !parts_.host.Closed();) {
        parts_.display.ShowAll(frames_[sequence_[static_cast<std::size_t>(p)]].picture);
        p += clock.WaitNextFrame(speed_ * 30);
    }
    Stop();
    parts_.state.textWindowOpen = false;
}

void BackgroundAnimation::Step(std::uint32_t idleCounter) {
    // Acts on idle passes the speed divides evenly: a speed of 3 moves on at counters 0, 3, 6 and
    // so on.
    if (!Active() || sequenceLength_ == 0 || idleCounter % static_cast<std::uint32_t>(speed_) != 0)
        return;
    index_ = (index_ + 1) % sequenceLength_;
    ShowFrame(CurrentFrame());
}

void BackgroundAnimation::ShowFrame(int slot) {
    const AnimFrameSet& frame = frames_[static_cast<std::size_t>(slot)];
    if (!frame.Made()) return;
    // With no window open the picture goes straight to the display and the screen surface is left
    // as it was.
    if (!hooks_.shown()) {
        parts_.display.ShowAll(frame.picture);
        return;
    }
    // The order matters: the picture covers everything, the prepared window image goes over it,
    // and the page text is drawn last.
    Surface& screen = parts_.scene.screen;
    screen.CopyFrom(frame.picture);
    const Rect area = hooks_.area();
    CopyRect(frame.windowImage, 0, 0, screen, area.x, area.y, area.width, area.height);
    hooks_.drawPage();
    parts_.display.ShowAll(screen);
}

// Makes the frame shown last the scene's lasting background, under its picture name in the game
// state.
void BackgroundAnimation::End() {
    if (!Active()) return;
    Scene& scene = parts_.scene;
    const AnimFrameSet& frame = frames_[static_cast<std::size_t>(CurrentFrame())];
    const Rect area = hooks_.area();
    scene.background.CopyFrom(frame.picture);
    CopyRect(frame.rawArea, 0, 0, scene.background, area.x, area.y, area.width, area.height);
    parts_.state.scene.background.Assign(frame.name);
    scene.scene.CopyFrom(scene.background);
    // Stopped before the rebuild, so that Compose does not renew window images that are no longer
    // needed.
    Stop();
    scene.layers.SceneChanged();
    scene.BuildScreen();
    parts_.display.ShowAll(scene.screen);
}

void BackgroundAnimation::Release() {
    Stop();
    // In memory-save mode the slots lose their surfaces and names, so the next command loads its
    // pictures anew. Otherwise they stay filled and can be reused by name.
    if (parts_.settings.memorySaveMode != 0)
        for (AnimFrameSet& frame : frames_)
            frame = AnimFrameSet{};
    Scene& scene = parts_.scene;
    scene.layers.SceneChanged();
    scene.BuildScreen();
    parts_.display.ShowAll(scene.screen);
}

}  // namespace varnok

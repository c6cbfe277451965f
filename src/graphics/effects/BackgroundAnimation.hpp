#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/Surface.hpp"
#include "graphics/ScreenLayers.hpp"
#include "graphics/effects/EffectParts.hpp"

namespace varnok {

// One frame of a background animation: its picture, the text window as it
// looks over that picture, and the picture's raw area under the window.
struct AnimFrameSet {
    Surface picture;
    Surface windowImage;
    Surface rawArea;
    std::string name;  // the picture loaded into this slot; empty for none
    bool Made() const { return picture.Width() != 0; }
};

// What the animation needs of the text window, given by its owner.
struct WindowBackdropHooks {
    std::function<Rect()> area;  // where the window stands, its size the window image's
    // The window blended over `raw` (the scene area under it) into `image`.
    std::function<void(const Surface& raw, Surface& image)> makeImage;
    std::function<bool()> shown;     // the window is open over the screen
    std::function<void()> drawPage;  // the page's text into the screen surface
};

// bg_anim: up to 32 full-screen frames shown in a sequence by the idle loop
// while the story runs on, or played once. As a screen layer it keeps each
// frame's text-window image up to date when the screen is rebuilt.
class BackgroundAnimation final : public ScreenLayer {
  public:
    static constexpr std::size_t kMaxFrames = 32;
    static constexpr std::size_t kMaxSequence = 128;

    BackgroundAnimation(const EffectParts& parts, WindowBackdropHooks hooks)
        : parts_(parts), hooks_(std::move(hooks)) {}

    // The command, its argument as the script wrote it.
    void Command(std::string_view argument);
    // The idle loop's step, with its pass counter.
    void Step(std::uint32_t idleCounter);

    bool Active() const { return activeFrames_ != 0; }
    int ActiveFrames() const { return activeFrames_; }
    int Speed() const { return speed_; }
    // The frame number shown now (its slot).
    int CurrentFrame() const;
    const AnimFrameSet& Frame(std::size_t slot) const { return frames_[slot]; }
    // How many pictures have been loaded into frame slots so far.
    int PicturesLoaded() const { return picturesLoaded_; }

    void Compose(Surface& screen) override;

  private:
    void End();
    void Release();
    void Stop() { activeFrames_ = 0; }
    void MakeSurfaces(AnimFrameSet& frame);
    void CaptureWindowArea(AnimFrameSet& frame);
    void RefreshWindowImages();
    void SetSequence(std::string_view letters);
    void ShowFrame(int slot);
    void PlayOnce();

    EffectParts parts_;
    WindowBackdropHooks hooks_;
    std::array<AnimFrameSet, kMaxFrames> frames_;
    std::array<std::uint8_t, kMaxSequence> sequence_{};
    int sequenceLength_ = 0;
    int speed_ = 1;
    int activeFrames_ = 0;
    int index_ = 0;
    int picturesLoaded_ = 0;
};

// A sequence character's frame number: "0"-"9" 0 to 9, "A"-"Z" 10 to 35;
// -1 for any other.
int SequenceFrame(char letter);

}  // namespace varnok

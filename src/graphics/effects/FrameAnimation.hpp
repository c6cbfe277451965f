#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Surface.hpp"
#include "graphics/effects/EffectParts.hpp"
#include "graphics/format/AnimationEntry.hpp"
#include "graphics/format/JpegPicture.hpp"
#include "sound/SoundStreamReader.hpp"

namespace varnok {

class ArchiveSet;
struct EntryLocation;
class Diagnostics;
class MusicStream;
class SoundSystem;

// anim: a frame animation of the animation archives played onto the visible
// screen at its own rate, with its sound track. A late player catches up by
// leaving partial frames out and redrawing, at the next catch-up point, the
// key frames it passed, so the animation keeps its length. The half-size
// form doubles every frame. The last frame stays on the screen.
class FrameAnimation {
  public:
    struct Parts {
        ArchiveSet& archives;
        SoundSystem& sound;
        MusicStream& music;
        Diagnostics& diagnostics;
        PlayerSettings& settings;
    };
    FrameAnimation(const EffectParts& effects, const Parts& parts)
        : effects_(effects), parts_(parts) {}

    // Plays `name` with its top-left at (left, top); with `skippable` a click
    // ends it and sets S036. An unknown name does nothing.
    void Play(std::string_view name, int left, int top, bool skippable, bool halfSize);

    // The animation playing now (empty when none) and its frame position.
    const std::string& Playing() const { return playing_; }
    std::uint32_t Position() const { return position_; }

  private:
    // Reads the header and tables of the entry at `location`, and into
    // `entry_` its start up to the end of the frames' data (and of a sound
    // track small enough to be played from memory).
    std::optional<AnimationEntry> ReadEntry(const EntryLocation& location, std::string* error);
    bool Decode(std::size_t index);
    void DrawFrame(std::size_t index, int x, int y);
    void ShowSurface(const Surface& picture, int x, int y);
    void StartSound(const EntryLocation& location);
    void StopSound();

    EffectParts effects_;
    Parts parts_;
    JpegDecoder decoder_;
    std::vector<std::uint8_t> entry_;
    AnimationEntry animation_;
    Surface frame_;  // the frame shown: decoded, or the small frame doubled
    Surface small_;  // the half-size form's frame, partial frames laid into it
    Surface piece_;  // a half-size frame as decoded
    bool halfSize_ = false;
    bool smooth_ = false;
    FileStreamReader stream_;
    enum class SoundKind : std::uint8_t { None, Loaded, Streamed } soundKind_ = SoundKind::None;
    bool reportedBadFrame_ = false;
    std::string playing_;
    std::uint32_t position_ = 0;
};

// The catch-up rule of one step: given the lateness of the frame at `position`
// (now minus its due time) and the period, the frames to skip and how long to
// sleep before the next one.
struct CatchUpStep {
    std::uint32_t advance = 1;  // positions to move on
    std::uint32_t skipped = 0;  // the catch-up count
    std::int64_t sleepMs = 0;
};
CatchUpStep NextAnimationStep(std::int64_t lateMs, std::int64_t periodMs);

}  // namespace varnok

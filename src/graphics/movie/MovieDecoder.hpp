#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Surface.hpp"

namespace varnok {

// Movies are shown on the whole 800 x 600 screen.
inline constexpr Size kMovieScreenSize{800, 600};

// A movie opened for playing: any container and codec FFmpeg knows. Decoding
// is pulled by the caller, on its own thread and clock: it asks for the frame
// due at a time and for the sound it needs, and nothing runs in between.
// Damaged data never crashes it; what cannot be decoded is left out, and the
// movie ends early where its data ends being readable.
//
// The decoding itself lives in the movie codec module (MovieCodec.hpp), which
// is loaded when the first movie is opened; where it cannot be loaded, every
// movie is refused with the reason.
class MovieDecoder {
  public:
    // `audioRate` is the rate in Hz the sound track is resampled to, as 16-bit
    // interleaved stereo; 0 leaves the sound out. nullptr when the movie
    // cannot be opened or holds no video that can be decoded; `error` then
    // says why, beginning with the file's name.
    static std::unique_ptr<MovieDecoder> OpenFile(const std::filesystem::path& file, int audioRate,
                                                  std::string* error);
    // The same for a movie held in memory; `name` stands for it in `error`.
    static std::unique_ptr<MovieDecoder> OpenMemory(std::vector<std::uint8_t> bytes,
                                                    std::string_view name, int audioRate,
                                                    std::string* error);
    virtual ~MovieDecoder() = default;
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // The stored size of the video's frames.
    virtual Size FrameSize() const = 0;
    // From the start of the first frame or sound to the end of the last, when
    // the container tells.
    virtual std::optional<std::int64_t> DurationMs() const = 0;
    // Whether the movie has a sound track that is being decoded.
    virtual bool HasAudio() const = 0;

    // Draws into `screen` (made 800 x 600 if it is not) the frame due at
    // `timeMs` from the movie's start: the last one whose time has come, or
    // the first one while none has. The frame is scaled to fit the screen
    // with its shape kept and black bars around it. Time only runs forward:
    // frames passed over are decoded but not drawn. Returns whether `screen`
    // was drawn, which is only when a frame other than the one shown before
    // is due.
    bool ShowFrameAt(std::int64_t timeMs, Surface& screen);
    // The time of the frame drawn last, from the movie's start.
    virtual std::optional<std::int64_t> ShownFrameMs() const = 0;
    // No frame follows the one drawn last.
    virtual bool VideoEnded() const = 0;

    // Fills `stereo` (left, right, left, ...) with the next stretch of the
    // sound track and returns the number of stereo frames written, fewer than
    // asked for only at its end (always 0 without sound). A sound track that
    // begins after the video begins is preceded by that much silence.
    virtual std::size_t ReadAudio(std::span<std::int16_t> stereo) = 0;
    // The whole sound track has been read (always true without sound).
    virtual bool AudioEnded() const = 0;

    // Both the frames and the sound have been given out to their ends.
    bool Finished() const { return VideoEnded() && AudioEnded(); }

  protected:
    MovieDecoder() = default;
    // Takes every frame whose time has come by `timeMs` (the first one at
    // once); true when the frame taken last has not been drawn yet.
    virtual bool TakeDueFrame(std::int64_t timeMs) = 0;
    // Draws the frame taken last over the whole of the 800 x 600 `screen`;
    // false when it cannot be converted. It counts as drawn either way.
    virtual bool DrawTakenFrame(Surface& screen) = 0;
};

}  // namespace varnok

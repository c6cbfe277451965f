#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "graphics/format/IconImage.hpp"

namespace varnok {

// A Windows animated cursor (".ani"): a RIFF "ACON" file with an "anih"
// header, optional "rate" (jiffies per step) and "seq " (frame per step)
// chunks, and a "fram" LIST of "icon" chunks, each an icon or cursor file.
struct AniCursor {
    struct Step {
        std::size_t frame = 0;
        std::uint32_t jiffies = 0;     // sixtieths of a second
        std::uint32_t durationMs = 0;  // the same, rounded to milliseconds

        bool operator==(const Step&) const = default;
    };
    std::vector<CursorImage> frames;
    std::vector<Step> sequence;  // the playback order; a still cursor has one step of 0

    bool operator==(const AniCursor&) const = default;
};

// A jiffy is 1/60 s; rounded to the nearest millisecond.
std::uint32_t JiffiesToMilliseconds(std::uint32_t jiffies);

// Reads an animated cursor, or a plain cursor or icon file as a still one.
// A damaged file, one whose frames are raw bitmaps rather than icons, a
// sequence naming a frame it lacks, or frames taking more than
// kMaxAniCursorPixelBytes once decoded (a compressed frame of a few hundred
// bytes can stand for 256 KB) is refused with a reason in `error`.
constexpr std::size_t kMaxAniCursorPixelBytes = 16u << 20;
std::optional<AniCursor> ReadAniCursor(std::span<const std::uint8_t> file, std::string* error);

// Writes an animated cursor of the frames and steps (their jiffies) given,
// every frame a 32-bit cursor picture. Fails (with `error`) without frames or
// steps, with a step naming a missing frame, or a frame EncodeCursorImage
// refuses.
std::optional<std::vector<std::uint8_t>> EncodeAniCursor(const AniCursor& cursor,
                                                         std::string* error);

}  // namespace varnok

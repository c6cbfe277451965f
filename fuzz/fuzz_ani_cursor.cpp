#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "graphics/format/AniCursor.hpp"

namespace {

// Longer inputs are read the same way, only more slowly; the cap keeps the
// fuzzer above a thousand runs a second.
constexpr std::size_t kMaxInputBytes = 64 << 10;

}  // namespace

// Reads the input as an animated cursor (or a plain cursor or icon). What
// reads must be consistent and come back the same from the writer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    std::string error;
    const auto cursor = varnok::ReadAniCursor(std::span(data, size), &error);
    if (!cursor) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (cursor->frames.empty() || cursor->sequence.empty()) __builtin_trap();
    for (const varnok::CursorImage& frame : cursor->frames)
        if (frame.width < 1 || frame.width > varnok::kMaxCursorSide || frame.height < 1 ||
            frame.height > varnok::kMaxCursorSide ||
            frame.rgba.size() != std::size_t(frame.width) * frame.height * 4 ||
            frame.hotspotX >= frame.width || frame.hotspotY >= frame.height)
            __builtin_trap();
    for (const varnok::AniCursor::Step& step : cursor->sequence)
        if (step.frame >= cursor->frames.size()) __builtin_trap();
    const auto file = varnok::EncodeAniCursor(*cursor, &error);
    if (!file) __builtin_trap();
    const auto back = varnok::ReadAniCursor(*file, &error);
    if (!back || *back != *cursor) __builtin_trap();
    return 0;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Surface.hpp"
#include "graphics/format/JpegPicture.hpp"

namespace varnok {

// A frame animation of "vk_anim.vnk" and "vk_anim2.vnk": a 24-byte header,
// five tables of one value per frame, the frames' JPEG data and an optional
// WADY sound track, all little-endian, offsets from the start of the entry.
//
//   0   u32 frame count N        16  u32 sound size (0: none)
//   4   u32 frame period in ms   20  u32 sound offset
//   8   u32 frame width          24  u16 x N  kind
//   12  u32 frame height         +2N i16 x N  x offset, then i16 x N y offset
//                                +6N u32 x N  data offset, then u32 x N data size

inline constexpr std::size_t kAnimationHeaderSize = 24;
inline constexpr std::size_t kAnimationFrameTableBytes = 14;  // per frame, all five tables
// Sound tracks larger than this are streamed from the archive, not loaded.
inline constexpr std::uint32_t kAnimationSoundLoadLimit = 3'999'999;

// Other kind numbers may stand in an entry; the player passes over them.
enum class AnimationFrameKind : std::uint16_t {
    Key = 0,      // a whole frame, drawn at the animation's place
    Partial = 1,  // a part, drawn at its offsets, and only when the player is on time
    CatchUp = 2,  // where a late player redraws the key frames it passed
};

struct AnimationFrame {
    AnimationFrameKind kind = AnimationFrameKind::Key;
    std::int16_t x = 0, y = 0;  // a partial frame's place from the animation's
    std::uint32_t offset = 0;   // of its JPEG data
    std::uint32_t size = 0;     // of its JPEG data; 0 for none

    bool operator==(const AnimationFrame&) const = default;
};

// The header and tables. Once read, every frame's data and the sound track
// are known to lie inside the entry.
struct AnimationEntry {
    std::uint32_t periodMs = 0;
    std::uint32_t width = 0, height = 0;  // of the half-size frames the q form scales up
    std::uint32_t soundSize = 0;
    std::uint32_t soundOffset = 0;
    std::vector<AnimationFrame> frames;

    bool operator==(const AnimationEntry&) const = default;
};

// The bytes the header and tables of `frameCount` frames take.
std::uint64_t AnimationTablesSize(std::uint32_t frameCount);

// Reads the header and tables. `start` is the beginning of an entry of
// `entrySize` bytes and need hold no more than the header and tables, so that
// a player can read frames from the archive one by one. An entry too short
// for its tables, or a frame or sound track reaching outside the entry, is
// refused with a reason in `error`.
std::optional<AnimationEntry> ReadAnimationEntry(std::span<const std::uint8_t> start,
                                                 std::uint64_t entrySize, std::string* error);
inline std::optional<AnimationEntry> ReadAnimationEntry(std::span<const std::uint8_t> entry,
                                                        std::string* error) {
    return ReadAnimationEntry(entry, entry.size(), error);
}

// A frame's JPEG data and the sound track (empty when there is none) within
// the whole entry an AnimationEntry was read from.
std::span<const std::uint8_t> AnimationFrameData(std::span<const std::uint8_t> entry,
                                                 const AnimationFrame& frame);
std::span<const std::uint8_t> AnimationSoundTrack(std::span<const std::uint8_t> entry,
                                                  const AnimationEntry& animation);

// Decodes one frame's picture into `target`, which takes its size. A frame
// without data, or data the JPEG library refuses, fails with a reason in
// `error` and leaves `target` as it was.
bool DecodeAnimationFrame(std::span<const std::uint8_t> frameData, JpegDecoder& decoder,
                          Surface& target, std::string* error);
// The same for frame `index` of a whole entry.
bool DecodeAnimationFrame(std::span<const std::uint8_t> entry, const AnimationEntry& animation,
                          std::size_t index, JpegDecoder& decoder, Surface& target,
                          std::string* error);

// The q form's frame period in microseconds: the stored value times 1000,
// except that 33 stands for 30 frames a second and 15 for 15.
std::uint32_t HalfSizePeriodMicroseconds(std::uint32_t periodMs);

// What an entry holds, without its layout: the form the tools edit and write.
struct AnimationSource {
    struct Frame {
        AnimationFrameKind kind = AnimationFrameKind::Key;
        std::int16_t x = 0, y = 0;
        std::vector<std::uint8_t> jpeg;

        bool operator==(const Frame&) const = default;
    };
    std::uint32_t periodMs = 0;
    std::uint32_t width = 0, height = 0;
    std::vector<Frame> frames;
    std::vector<std::uint8_t> sound;  // a WADY sound (delta codec); empty for none

    bool operator==(const AnimationSource&) const = default;
};

// Copies the frames and the sound track out of a whole entry.
std::optional<AnimationSource> UnpackAnimationEntry(std::span<const std::uint8_t> entry,
                                                    std::string* error);

// Lays an entry out: header, tables, the frames' data in frame order, then
// the sound track. Fails (with `error`) when it would pass 4 GiB, which the
// 32-bit offsets cannot address.
std::optional<std::vector<std::uint8_t>> EncodeAnimationEntry(const AnimationSource& source,
                                                              std::string* error);

}  // namespace varnok

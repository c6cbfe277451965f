/*
 * Translates between the packed bytes of a frame animation and two forms in memory: a table of
 * offsets into the entry, for playing, and a self-contained copy, for editing. The reader checks
 * the tables and every range they name, after which frames and sound are handed out as views into
 * the entry's bytes and decoded on request. Unpacking builds on the reader and those views, and
 * encoding computes the complete layout before it writes a byte. Sizes and offsets are compared in
 * 64 bits, so values from a file cannot wrap.
 */
#include "graphics/format/AnimationEntry.hpp"

#include <algorithm>
#include <limits>

#include "core/ByteReader.hpp"
#include "core/ByteWriter.hpp"

namespace varnok {

namespace {

template <typename T>
std::optional<T> Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

// The size is compared with the room left after the offset, because adding the two could overflow.
// With 100 bytes, offset 90 and size 20, only 10 are left and the range is refused. An empty range
// right at the end is accepted.
bool Inside(std::uint64_t offset, std::uint64_t size, std::uint64_t entrySize) {
    return offset <= entrySize && size <= entrySize - offset;
}

std::string Range(std::uint64_t size, std::uint64_t offset) {
    return std::to_string(size) + " bytes at " + std::to_string(offset);
}

}  // namespace

std::uint64_t AnimationTablesSize(std::uint32_t frameCount) {
    // Widened before multiplying, because the count comes straight from the file and 14 times a
    // large one passes 32 bits. Three frames take 24 + 42 = 66 bytes.
    return kAnimationHeaderSize + std::uint64_t{kAnimationFrameTableBytes} * frameCount;
}

std::optional<AnimationEntry> ReadAnimationEntry(std::span<const std::uint8_t> start,
                                                 std::uint64_t entrySize, std::string* error) {
    using Result = AnimationEntry;
    if (start.size() < kAnimationHeaderSize || entrySize < kAnimationHeaderSize)
        return Fail<Result>(error, "the entry is shorter than the 24-byte animation header");
    ByteReader reader(start);
    const std::uint32_t count = reader.U32();
    AnimationEntry animation;
    animation.periodMs = reader.U32();
    animation.width = reader.U32();
    animation.height = reader.U32();
    animation.soundSize = reader.U32();
    animation.soundOffset = reader.U32();
    // Checked before anything is allocated for the frames.
    const std::uint64_t tables = AnimationTablesSize(count);
    // The tables must fit the real entry and also the part of it at hand, as `start` may be
    // shorter than the entry.
    if (tables > entrySize || tables > start.size())
        return Fail<Result>(error,
                            "the tables of " + std::to_string(count) + " frames need " +
                                std::to_string(tables) + " bytes; the entry has " +
                                std::to_string(std::min<std::uint64_t>(entrySize, start.size())));
    animation.frames.resize(count);
    // The tables are stored one after another, not frame by frame, so each field needs its own
    // full pass and the order of these loops is the file layout. The kind is kept unchecked, so
    // numbers without an enumerator survive unpacking and encoding.
    for (AnimationFrame& frame : animation.frames)
        frame.kind = static_cast<AnimationFrameKind>(reader.U16());
    // The stored 16 bits are reinterpreted as signed, so 0xFFFF becomes -1 and a part can lie left
    // of the animation's place.
    for (AnimationFrame& frame : animation.frames)
        frame.x = static_cast<std::int16_t>(reader.U16());
    for (AnimationFrame& frame : animation.frames)
        frame.y = static_cast<std::int16_t>(reader.U16());
    for (AnimationFrame& frame : animation.frames)
        frame.offset = reader.U32();
    for (AnimationFrame& frame : animation.frames)
        frame.size = reader.U32();
    if (reader.Failed()) return Fail<Result>(error, "the frame tables are cut short");
    for (std::size_t i = 0; i < animation.frames.size(); ++i) {
        const AnimationFrame& frame = animation.frames[i];
        // Measured against `entrySize` rather than `start`, since the frame data may not have been
        // loaded yet. Even a frame of size 0 needs an offset within the entry.
        if (!Inside(frame.offset, frame.size, entrySize))
            return Fail<Result>(error, "frame " + std::to_string(i) + "'s data (" +
                                           Range(frame.size, frame.offset) +
                                           ") reaches past the end of the " +
                                           std::to_string(entrySize) + "-byte entry");
    }
    // With no sound the offset is meaningless and goes unchecked.
    if (animation.soundSize != 0 && !Inside(animation.soundOffset, animation.soundSize, entrySize))
        return Fail<Result>(error, "the sound track (" +
                                       Range(animation.soundSize, animation.soundOffset) +
                                       ") reaches past the end of the " +
                                       std::to_string(entrySize) + "-byte entry");
    return animation;
}

std::span<const std::uint8_t> AnimationFrameData(std::span<const std::uint8_t> entry,
                                                 const AnimationFrame& frame) {
    // Checked again because the span given here need not be the one the tables were read from; a
    // mismatch gives an empty view instead of a `subspan` beyond the end, which is undefined. The
    // view shares the entry's memory.
    if (!Inside(frame.offset, frame.size, entry.size())) return {};
    return entry.subspan(frame.offset, frame.size);
}

std::span<const std::uint8_t> AnimationSoundTrack(std::span<const std::uint8_t> entry,
                                                  const AnimationEntry& animation) {
    if (animation.soundSize == 0 ||
        !Inside(animation.soundOffset, animation.soundSize, entry.size()))
        return {};
    return entry.subspan(animation.soundOffset, animation.soundSize);
}

bool DecodeAnimationFrame(std::span<const std::uint8_t> frameData, JpegDecoder& decoder,
                          Surface& target, std::string* error) {
    // A frame of size 0 is legal in the tables, so it has to be caught here, before the decoder
    // sees it.
    if (frameData.empty()) {
        if (error) *error = "the frame has no picture data";
        return false;
    }
    return decoder.Decode(frameData, target, error);
}

bool DecodeAnimationFrame(std::span<const std::uint8_t> entry, const AnimationEntry& animation,
                          std::size_t index, JpegDecoder& decoder, Surface& target,
                          std::string* error) {
    if (index >= animation.frames.size()) {
        if (error)
            *error = "there is no frame " + std::to_string(index) + " among " +
                     std::to_string(animation.frames.size());
        return false;
    }
    const AnimationFrame& frame = animation.frames[index];
    // Tested here although the view function tests it too, because that one would return an empty
    // span and the error would then speak of missing data. Size 0 is let through so that the other
    // overload reports it.
    if (frame.size != 0 && !Inside(frame.offset, frame.size, entry.size())) {
        if (error) *error = "frame " + std::to_string(index) + " lies outside the entry";
        return false;
    }
    return DecodeAnimationFrame(AnimationFrameData(entry, frame), decoder, target, error);
}

std::uint32_t HalfSizePeriodMicroseconds(std::uint32_t periodMs) {
    if (periodMs == 33) return 33'333;
    if (periodMs == 15) return 66'666;
    const std::uint64_t micro = std::uint64_t{periodMs} * 1000;
    // Periods above 4,294,967 ms would not fit in 32 bits as microseconds, so they stay at the
    // maximum instead of wrapping to a short period.
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(micro, std::numeric_limits<std::uint32_t>::max()));
}

std::optional<AnimationSource> UnpackAnimationEntry(std::span<const std::uint8_t> entry,
                                                    std::string* error) {
    const auto animation = ReadAnimationEntry(entry, error);
    if (!animation) return std::nullopt;
    AnimationSource source;
    source.periodMs = animation->periodMs;
    source.width = animation->width;
    source.height = animation->height;
    source.frames.reserve(animation->frames.size());
    for (const AnimationFrame& frame : animation->frames) {
        const auto data = AnimationFrameData(entry, frame);
        // The bytes are copied, so the result does not depend on `entry` afterwards; a frame
        // without data becomes one with an empty `jpeg`.
        source.frames.push_back({frame.kind, frame.x, frame.y, {data.begin(), data.end()}});
    }
    const auto sound = AnimationSoundTrack(entry, *animation);
    source.sound.assign(sound.begin(), sound.end());
    return source;
}

std::optional<std::vector<std::uint8_t>> EncodeAnimationEntry(const AnimationSource& source,
                                                              std::string* error) {
    using Result = std::vector<std::uint8_t>;
    constexpr std::uint64_t kLimit = std::numeric_limits<std::uint32_t>::max();
    // Needed before the count is narrowed to 32 bits on the next step.
    if (source.frames.size() > kLimit)
        return Fail<Result>(error, "too many frames for an animation entry");
    const auto count = static_cast<std::uint32_t>(source.frames.size());
    std::uint64_t total = AnimationTablesSize(count);
    for (const auto& frame : source.frames)
        total += frame.jpeg.size();
    total += source.sound.size();
    // Every size and offset written below is at most `total`, so this one check makes all the
    // later casts to 32 bits lossless.
    if (total > kLimit)
        return Fail<Result>(error, "the entry would be " + std::to_string(total) +
                                       " bytes, more than its 32-bit offsets reach");

    ByteWriter writer;
    writer.Data().reserve(static_cast<std::size_t>(total));
    writer.U32(count);
    writer.U32(source.periodMs);
    writer.U32(source.width);
    writer.U32(source.height);
    // The sound comes last, so it starts its own size before the end. For frames of 100 and 50
    // bytes and a sound of 30, the tables take 52, the frames start at 52 and 152, the sound at
    // 202, and the total is 232.
    const auto soundOffset = static_cast<std::uint32_t>(total - source.sound.size());
    writer.U32(static_cast<std::uint32_t>(source.sound.size()));
    writer.U32(source.sound.empty() ? 0 : soundOffset);
    for (const auto& frame : source.frames)
        writer.U16(static_cast<std::uint16_t>(frame.kind));
    for (const auto& frame : source.frames)
        writer.U16(static_cast<std::uint16_t>(frame.x));
    for (const auto& frame : source.frames)
        writer.U16(static_cast<std::uint16_t>(frame.y));
    // The first frame's data follows the tables directly, and each next one follows the frame
    // before it without padding.
    auto offset = static_cast<std::uint32_t>(AnimationTablesSize(count));
    for (const auto& frame : source.frames) {
        writer.U32(offset);
        offset += static_cast<std::uint32_t>(frame.jpeg.size());
    }
    for (const auto& frame : source.frames)
        writer.U32(static_cast<std::uint32_t>(frame.jpeg.size()));
    // This has to follow the same frame order as the offset loop, or the offsets would point at
    // other frames' data.
    for (const auto& frame : source.frames)
        writer.Bytes(frame.jpeg);
    writer.Bytes(source.sound);
    return std::move(writer.Data());
}

}  // namespace varnok

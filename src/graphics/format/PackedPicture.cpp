#include "graphics/format/PackedPicture.hpp"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/ByteReader.hpp"

namespace varnok {

namespace {

// Every stage buffer has this many bytes past its output size: the last token
// of a stage may run on a little past the end.
constexpr std::size_t kSpareBytes = 256;
// Room past the spare bytes for the copy loops alone: they move whole words
// and may write a few bytes more than a token asks for, which the next token
// (or nobody) overwrites. Tokens themselves are held to the spare bytes.
constexpr std::size_t kCopySlack = 16;

// No stage may produce more than this, whatever the header says.
constexpr std::uint64_t kMaxStageBytes = std::uint64_t{kMaxPictureSide} * kMaxPictureSide * 4;
// The most one byte of token data can unpack to: the long back copy gives 4096
// bytes for three bytes and one flag bit.
constexpr std::uint64_t kMaxLzExpansion = 1311;
// The same for the run-length stage: a run of 8192 four-byte values takes six
// bytes.
constexpr std::uint64_t kMaxRunLengthExpansion = 5462;

struct StageBuffer {
    HeapBytes bytes;
    std::size_t outputSize = 0;  // what the stage produces
    std::size_t capacity = 0;    // what tokens may write: output size and spare bytes
};

// `minimumSize` covers the pixels read from a buffer whose output size is
// smaller (fewer than three bytes per pixel); the bytes past the output stay 0.
std::optional<StageBuffer> AllocateStage(std::size_t outputSize, std::size_t minimumSize) {
    StageBuffer stage;
    stage.outputSize = outputSize;
    stage.capacity = std::max(outputSize, minimumSize) + kSpareBytes;
    stage.bytes = AllocateBytes(stage.capacity + kCopySlack);
    if (!stage.bytes) return std::nullopt;
    return stage;
}

// Copies `length` bytes from `distance` bytes back, byte by byte in effect, so
// that a distance shorter than the length repeats the last bytes.
inline void CopyMatch(std::uint8_t* out, std::size_t distance, std::size_t length) {
    const std::uint8_t* from = out - distance;
    if (distance >= 8) {
        // Each word's source lies wholly before the word, so words copy as bytes would.
        std::uint8_t* const stop = out + length;
        do {
            std::memcpy(out, from, 8);
            out += 8;
            from += 8;
        } while (out < stop);
    } else if (distance == 1) {
        std::memset(out, *from, length);
    } else {
        // A short period: lay down one period-aligned group bytewise, then
        // copy groups whose source is whole periods back.
        const std::size_t step = distance * ((4 + distance - 1) / distance);
        const std::size_t head = std::min(length, step);
        for (std::size_t i = 0; i < head; ++i)
            out[i] = from[i];
        for (std::size_t i = head; i < length; i += 4)
            std::memcpy(out + i, out + i - step, 4);
    }
}

// The LZ stage. Returns the reason on failure, nullptr when the stage's
// output size was reached.
const char* DecodeLz(std::span<const std::uint8_t> tokens, StageBuffer& stage) {
    const std::uint8_t* in = tokens.data();
    const std::uint8_t* const inEnd = in + tokens.size();
    std::uint8_t* const begin = stage.bytes.get();
    std::uint8_t* out = begin;
    std::uint8_t* const end = begin + stage.outputSize;
    std::uint8_t* const limit = begin + stage.capacity;
    constexpr const char* kCutShort = "the token data ends before the picture is complete";
    constexpr const char* kOverflow = "a token writes past the end of the picture";

    unsigned flags = 0;
    int flagsLeft = 0;
    while (out < end) {
        if (flagsLeft == 0) {
            if (in == inEnd) return kCutShort;
            flags = *in++;
            flagsLeft = 8;
        }
        --flagsLeft;
        const bool isToken = (flags & 0x80) != 0;
        flags <<= 1;
        if (in == inEnd) return kCutShort;
        if (!isToken) {
            *out++ = *in++;
            continue;
        }
        const unsigned f = *in++;
        std::size_t distance = 0;
        std::size_t length = 0;
        if (f < 0x80) {
            if ((f & 3) == 3) {
                length = (f >> 2) + 9;
                if (static_cast<std::size_t>(inEnd - in) < length) return kCutShort;
                if (static_cast<std::size_t>(limit - out) < length) return kOverflow;
                std::memcpy(out, in, length);
                in += length;
                out += length;
                continue;
            }
            distance = (f >> 2) + 1;
            length = (f & 3) + 2;
        } else if ((f & 0x40) == 0) {
            if (in == inEnd) return kCutShort;
            const unsigned g = *in++;
            distance = ((f & 0x3F) << 4) + (g >> 4) + 1;
            length = (g & 0x0F) + 3;
        } else {
            if (inEnd - in < 2) return kCutShort;
            const unsigned g = in[0];
            const unsigned h = in[1];
            in += 2;
            distance = ((f & 0x3F) << 8) + g + 1;
            // 0xFD gives 256, which is also h + 3.
            length = h == 0xFF ? 4096 : h == 0xFE ? 1024 : h + 3;
        }
        if (distance > static_cast<std::size_t>(out - begin))
            return "a back copy reaches before the start of the picture";
        if (static_cast<std::size_t>(limit - out) < length) return kOverflow;
        CopyMatch(out, distance, length);
        out += length;
    }
    return nullptr;
}

inline void FillRun(std::uint8_t* out, const std::uint8_t* value, std::size_t unit,
                    std::size_t count) {
    const std::size_t total = unit * count;
    if (total == 0) return;
    if (unit == 1) {
        std::memset(out, *value, total);
        return;
    }
    std::memcpy(out, value, unit);
    // Doubling copies: each copies bytes that are already final.
    for (std::size_t filled = unit; filled < total;) {
        const std::size_t chunk = std::min(filled, total - filled);
        std::memcpy(out + filled, out, chunk);
        filled += chunk;
    }
}

// The run-length stage, from the LZ output into `stage`.
const char* DecodeRunLength(const std::uint8_t* in, std::size_t inSize, StageBuffer& stage) {
    const std::uint8_t* const inEnd = in + inSize;
    std::uint8_t* out = stage.bytes.get();
    std::uint8_t* const end = out + stage.outputSize;
    constexpr const char* kCutShort = "the run-length data ends before the picture is complete";
    while (out < end) {
        if (in == inEnd) return kCutShort;
        const unsigned control = *in++;
        if (control < 0x80) {
            // At most 128 bytes from below the end: within the spare bytes.
            const std::size_t count = control + 1;
            if (static_cast<std::size_t>(inEnd - in) < count) return kCutShort;
            std::memcpy(out, in, count);
            in += count;
            out += count;
            continue;
        }
        const std::size_t unit = ((control >> 5) & 3) + 1;
        if (static_cast<std::size_t>(inEnd - in) < 1 + unit) return kCutShort;
        std::size_t count = ((control & 0x1F) << 8) + *in++ + 1;
        const std::size_t remaining = static_cast<std::size_t>(end - out);
        if (count * unit > remaining) count = remaining / unit;
        FillRun(out, in, unit, count);
        in += unit;
        out += count * unit;
    }
    return nullptr;
}

// Each channel's bytes become the running sum of that channel, continuing
// from row to row.
void UndoDelta(std::uint8_t* bytes, std::size_t size) {
    std::uint8_t blue = 0, green = 0, red = 0;
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        blue = static_cast<std::uint8_t>(blue + bytes[i]);
        green = static_cast<std::uint8_t>(green + bytes[i + 1]);
        red = static_cast<std::uint8_t>(red + bytes[i + 2]);
        bytes[i] = blue;
        bytes[i + 1] = green;
        bytes[i + 2] = red;
    }
    if (i < size) bytes[i] = static_cast<std::uint8_t>(blue + bytes[i]);
    if (i + 1 < size) bytes[i + 1] = static_cast<std::uint8_t>(green + bytes[i + 1]);
}

bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

}  // namespace

std::optional<PackedPictureHeader> ReadPackedPictureHeader(std::span<const std::uint8_t> entry,
                                                           std::string* error) {
    ByteReader reader(entry);
    reader.Skip(2);
    PackedPictureHeader header;
    header.flags = reader.U8();
    header.bytesPerPixel = reader.U8();
    header.packedSize = reader.U32();
    header.intermediateSize = reader.U32();
    header.width = reader.U16();
    header.height = reader.U16();
    if (reader.Failed()) {
        Fail(error, "the header is cut short (" + std::to_string(entry.size()) + " bytes of " +
                        std::to_string(kPackedHeaderSize) + ")");
        return std::nullopt;
    }
    return header;
}

bool DecodePackedPicture(std::span<const std::uint8_t> entry, Surface& target, std::string* error) {
    const auto header = ReadPackedPictureHeader(entry, error);
    if (!header) return false;
    if (header->width > kMaxPictureSide || header->height > kMaxPictureSide)
        return Fail(error, "the size " + std::to_string(header->width) + " x " +
                               std::to_string(header->height) + " is larger than " +
                               std::to_string(kMaxPictureSide) + " x " +
                               std::to_string(kMaxPictureSide));
    const std::size_t available = entry.size() - kPackedHeaderSize;
    if (header->packedSize > available)
        return Fail(error, "the token data is cut short (the header gives " +
                               std::to_string(header->packedSize) + " bytes, " +
                               std::to_string(available) + " follow)");
    const auto tokens = entry.subspan(kPackedHeaderSize, header->packedSize);

    const std::uint64_t pixels = std::uint64_t(header->width) * std::uint64_t(header->height);
    const std::uint64_t pixelBytes = pixels * 3;
    const std::uint64_t unpackedSize = pixels * header->bytesPerPixel;
    const bool runLength = (header->flags & kPackedRunLengthStage) != 0;
    const std::uint64_t lzSize = runLength ? header->intermediateSize : unpackedSize;
    if (unpackedSize > kMaxStageBytes || lzSize > kMaxStageBytes)
        return Fail(error, "the header asks for " + std::to_string(std::max(unpackedSize, lzSize)) +
                               " bytes of picture data");
    if (lzSize > header->packedSize * kMaxLzExpansion ||
        (runLength && unpackedSize > lzSize * kMaxRunLengthExpansion))
        return Fail(error, std::to_string(header->packedSize) +
                               " bytes of token data cannot unpack to the " +
                               std::to_string(unpackedSize) + " bytes the header gives");

    constexpr const char* kNoMemory = "there is not enough memory for the picture";
    auto lzStage = AllocateStage(lzSize, runLength ? 0 : pixelBytes);
    if (!lzStage) return Fail(error, kNoMemory);
    if (const char* reason = DecodeLz(tokens, *lzStage)) return Fail(error, reason);

    StageBuffer pictureStage;
    if (runLength) {
        auto stage = AllocateStage(unpackedSize, pixelBytes);
        if (!stage) return Fail(error, kNoMemory);
        if (const char* reason = DecodeRunLength(lzStage->bytes.get(), lzSize, *stage))
            return Fail(error, reason);
        pictureStage = std::move(*stage);
    } else {
        pictureStage = std::move(*lzStage);
    }
    // Pixels past a short unpacked buffer (fewer than three bytes per pixel)
    // are black rather than whatever the last token ran on with.
    std::uint8_t* const bytes = pictureStage.bytes.get();
    if (pixelBytes > unpackedSize) std::memset(bytes + unpackedSize, 0, pixelBytes - unpackedSize);
    if (header->flags & kPackedDeltaStage) UndoDelta(bytes, std::min(unpackedSize, pixelBytes));

    // The last stage holds the picture's rows as they are stored: the surface
    // takes it over.
    target = Surface::Adopt(header->width, header->height, std::move(pictureStage.bytes));
    return true;
}

}  // namespace varnok

/*
 * Turns the bytes of a Windows bitmap into a Surface and resizes surfaces by picking nearest
 * pixels. DecodeBmp reads the headers in file order, refuses sizes and formats it cannot take
 * before it creates the Surface, then copies the rows into three bytes a pixel, in the order blue,
 * green, red. ScaledTo copies those bytes as they are, without blending.
 */
#include "graphics/format/BmpPicture.hpp"

#include <array>
#include <cstdlib>

#include "core/ByteReader.hpp"
#include "graphics/format/PictureLimits.hpp"

namespace varnok {

namespace {

std::optional<Surface> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<Surface> DecodeBmp(std::span<const std::uint8_t> bytes, std::string* error) {
    ByteReader in(bytes);
    const std::uint8_t b = in.U8(), m = in.U8();
    in.Skip(8);
    const std::uint32_t pixelOffset = in.U32();
    const std::uint32_t headerSize = in.U32();
    if (in.Failed() || b != 'B' || m != 'M') return Fail(error, "not a bitmap file");
    if (headerSize < 40) return Fail(error, "the bitmap header is too old or too short");
    const std::int32_t width = in.I32();
    const std::int32_t rawHeight = in.I32();
    in.U16();  // planes
    const std::uint16_t bits = in.U16();
    const std::uint32_t compression = in.U32();
    in.Skip(12);
    std::uint32_t paletteCount = in.U32();
    if (in.Failed()) return Fail(error, "the bitmap header is cut short");
    // The lower bound on a negative height also keeps the most negative 32-bit value away from
    // std::abs, which cannot represent its result.
    if (width <= 0 || rawHeight == 0 || width > kMaxPictureSide || rawHeight > kMaxPictureSide ||
        rawHeight < -kMaxPictureSide)
        return Fail(error, "the bitmap's size is out of range");
    if (compression != 0) return Fail(error, "compressed bitmaps are not read");
    if (bits != 8 && bits != 24 && bits != 32) return Fail(error, "unsupported bits per pixel");
    const bool topDown = rawHeight < 0;
    const int height = std::abs(rawHeight);

    std::array<std::array<std::uint8_t, 3>, 256> palette{};
    if (bits == 8) {
        // A count of 0 means the full 256. Entries past a shorter palette stay zero, so a pixel
        // index beyond it reads as black.
        if (paletteCount == 0 || paletteCount > 256) paletteCount = 256;
        if (!in.Seek(14 + headerSize)) return Fail(error, "the palette is missing");
        for (std::uint32_t i = 0; i < paletteCount; ++i) {
            const auto entry = in.Bytes(4);
            if (entry.empty()) return Fail(error, "the palette is cut short");
            palette[i] = {entry[0], entry[1], entry[2]};
        }
    }
    const std::size_t bytesPerPixel = bits / 8;
    // Rows are padded to four bytes: 5 pixels of 24 bits make (120 + 31) / 32 * 4 = 16 bytes, 15
    // of them used.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    // Dividing the remaining bytes avoids multiplying row size by height; rowBytes is at least 4
    // here, so the division is defined.
    if (!in.Seek(pixelOffset) || in.Remaining() / rowBytes < static_cast<std::size_t>(height))
        return Fail(error, "the pixels are cut short");

    Surface picture(width, height);
    for (int row = 0; row < height; ++row) {
        const auto source = in.Bytes(rowBytes);
        // In a bottom-up file of height 3, the first stored row lands on row 2.
        std::uint8_t* target = picture.Row(topDown ? row : height - 1 - row);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* pixel = source.data() + static_cast<std::size_t>(x) * bytesPerPixel;
            const std::uint8_t* colour = bits == 8 ? palette[pixel[0]].data() : pixel;
            target[x * 3 + 0] = colour[0];
            target[x * 3 + 1] = colour[1];
            target[x * 3 + 2] = colour[2];
        }
    }
    return picture;
}

Surface ScaledTo(const Surface& picture, int width, int height) {
    Surface scaled(width, height);
    if (picture.Width() == 0 || picture.Height() == 0) return scaled;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = picture.Row(y * picture.Height() / height);
        std::uint8_t* target = scaled.Row(y);
        for (int x = 0; x < width; ++x) {
            // Rounds down: from width 2 to width 4, columns 0 to 3 read 0, 0, 1, 1.
            const int sx = x * picture.Width() / width;
            for (int c = 0; c < 3; ++c)
                target[x * 3 + c] = source[sx * 3 + c];
        }
    }
    return scaled;
}

}  // namespace varnok

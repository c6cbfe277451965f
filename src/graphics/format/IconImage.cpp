/*
 * Converts between Windows icon or cursor files and RGBA pictures with a hotspot. ReadCursorImage
 * scans the directory for the picture with the largest area, checks that its bytes lie within the
 * file and passes them to the PNG or the bitmap decoder, chosen by the PNG signature; it sets the
 * hotspot last, because that depends on the decoded size. EncodeCursorImage goes the other way and
 * writes a directory of one entry, a 32-bit bitmap and a mask derived from the alpha. Both
 * directions store bitmap rows bottom-up and padded to four bytes, while the RGBA side is top-down
 * without padding.
 */
#include "graphics/format/IconImage.hpp"

#include <png.h>

#include <cstring>

#include "core/ByteReader.hpp"
#include "core/ByteWriter.hpp"

namespace varnok {

namespace {

constexpr std::uint16_t kIconType = 1;
constexpr std::uint16_t kCursorType = 2;
constexpr std::size_t kDirectoryHeaderSize = 6;
constexpr std::size_t kDirectoryEntrySize = 16;
constexpr std::uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr std::uint32_t kUncompressed = 0;     // BI_RGB

// The caller names T because nullopt alone does not tell which optional to return. With a null
// error pointer the reason is dropped.
template <typename T>
std::optional<T> Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

// Rounds a row up to whole groups of 32 bits: 33 mask pixels take (33 + 31) / 32 * 4 = 8 bytes,
// and 17 pixels of 24 bits take 52, of which 51 are used.
std::size_t RowBytes(std::uint64_t width, unsigned bits) {
    return static_cast<std::size_t>((width * bits + 31) / 32 * 4);
}

std::string SizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// The length is tested first, so memcmp does not read past a short picture.
bool LooksLikePng(std::span<const std::uint8_t> data) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return data.size() >= 8 && std::memcmp(data.data(), kSignature, 8) == 0;
}

std::optional<CursorImage> DecodePngImage(std::span<const std::uint8_t> data, std::string* error) {
    png_image image;
    // libpng's simplified interface needs the structure zeroed and its version set before the
    // first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
        return Fail<CursorImage>(error,
                                 std::string("the PNG picture is damaged: ") + image.message);
    // Checked before the pixel buffer is sized, so the size a PNG states can ask for at most 256 x
    // 256 x 4 = 262144 bytes.
    if (image.width == 0 || image.height == 0 || image.width > kMaxCursorSide ||
        image.height > kMaxCursorSide) {
        // After a successful begin the image owns decoder state that png_image_finish_read would
        // release. This path returns without that call, so it has to free the state itself.
        png_image_free(&image);
        return Fail<CursorImage>(error, "the PNG picture of " +
                                            SizeText(image.width, image.height) +
                                            " is outside 1 x 1 to 256 x 256");
    }
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer size from the format.
    image.format = PNG_FORMAT_RGBA;
    CursorImage result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without padding, as CursorImage's rgba is laid out here.
    if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr))
        return Fail<CursorImage>(error,
                                 std::string("the PNG picture is damaged: ") + image.message);
    return result;
}

// The members stand in the order the file stores the bytes, and DecodeBitmapImage fills them by
// position, so reordering them would swap colours.
struct Colour {
    std::uint8_t blue = 0, green = 0, red = 0;
};

// A picture stored as a device-independent bitmap: its header, a palette
// for 8 bits or fewer, the colour rows and then the AND mask rows, both
// bottom-up with rows padded to four bytes.
std::optional<CursorImage> DecodeBitmapImage(std::span<const std::uint8_t> data,
                                             std::string* error) {
    using Result = CursorImage;
    ByteReader reader(data);
    const std::uint32_t headerSize = reader.U32();
    const std::int32_t width = reader.I32();
    const std::int32_t doubleHeight = reader.I32();
    reader.U16();  // planes
    const unsigned bits = reader.U16();
    const std::uint32_t compression = reader.U32();
    reader.Skip(12);  // image size, resolution
    const std::uint32_t coloursUsed = reader.U32();
    // The upper bound on headerSize keeps the later seek to the end of the header within the data.
    if (reader.Failed() || headerSize < kInfoHeaderSize || headerSize > data.size())
        return Fail<Result>(error, "the bitmap header is cut short");
    // The bitmap's height counts the colour rows and the mask rows.
    const std::int32_t height = doubleHeight / 2;
    // A stored height of 64 has become 32 by now. A negative height fails the lower bound, so
    // top-down bitmaps are refused.
    if (width < 1 || width > kMaxCursorSide || height < 1 || height > kMaxCursorSide)
        return Fail<Result>(
            error, "the bitmap of " + SizeText(width, height) + " is outside 1 x 1 to 256 x 256");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return Fail<Result>(error, "bitmaps of " + std::to_string(bits) +
                                       " bits a pixel are not supported (1, 4, 8, 24 or 32)");
    if (compression != kUncompressed)
        return Fail<Result>(error, "compressed bitmaps (compression " +
                                       std::to_string(compression) + ") are not supported");

    std::vector<Colour> palette;
    if (bits <= 8) {
        const std::uint32_t most = 1u << bits;
        // Zero stands for the full palette, 16 colours at 4 bits. A shorter palette is allowed,
        // which is why pixel indices are checked again below.
        const std::uint32_t count = coloursUsed == 0 ? most : coloursUsed;
        if (count > most)
            return Fail<Result>(error, "the palette of " + std::to_string(count) +
                                           " colours is larger than " + std::to_string(bits) +
                                           " bits can index");
        // The palette follows the header, whose stated length may be more than the 40 bytes read
        // so far.
        reader.Seek(headerSize);
        palette.resize(count);
        for (Colour& colour : palette) {
            colour.blue = reader.U8();
            colour.green = reader.U8();
            colour.red = reader.U8();
            reader.U8();
        }
        if (reader.Failed()) return Fail<Result>(error, "the palette is cut short");
    } else {
        reader.Seek(headerSize);
    }
    // Both sides are between 1 and 256 from here on, so the conversions to unsigned and the
    // products below stay small.
    const std::size_t colourStride = RowBytes(width, bits);
    const std::size_t maskStride = RowBytes(width, 1);
    const auto colourRows = reader.Bytes(colourStride * height);
    if (reader.Failed()) return Fail<Result>(error, "the bitmap's pixels are cut short");
    // A 32-bit picture with alpha may leave its mask out.
    const auto maskRows = reader.Bytes(maskStride * height);
    // A mask that is cut short is no error yet; it matters once the alpha turns out not to decide.
    const bool hasMask = !reader.Failed();

    CursorImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // The bottom row is stored first, so output row 0 comes from the last stored row.
        const std::uint8_t* row = colourRows.data() + (height - 1 - y) * colourStride;
        std::uint8_t* out = image.rgba.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            Colour colour;
            std::uint8_t alpha = 255;
            if (bits == 32 || bits == 24) {
                const std::uint8_t* pixel = row + x * (bits / 8);
                colour = {pixel[0], pixel[1], pixel[2]};
                if (bits == 32) alpha = pixel[3];
            } else {
                // The leftmost pixel sits in the highest bits of its byte: at 4 bits, pixel 0 is
                // shifted by 4 and pixel 1 by 0; at 1 bit, pixel 0 is shifted by 7.
                const unsigned perByte = 8 / bits;
                const unsigned shift = (perByte - 1 - x % perByte) * bits;
                const unsigned index = (row[x / perByte] >> shift) & ((1u << bits) - 1);
                if (index >= palette.size())
                    return Fail<Result>(error, "a pixel names colour " + std::to_string(index) +
                                                   " of a palette of " +
                                                   std::to_string(palette.size()));
                colour = palette[index];
            }
            // A 32-bit picture with zero alpha throughout is treated as having no alpha, as it
            // would otherwise come out wholly invisible. One nonzero alpha byte is enough to make
            // the alpha count and the mask be ignored.
            anyAlpha = anyAlpha || (bits == 32 && alpha != 0);
            out[0] = colour.red;
            out[1] = colour.green;
            out[2] = colour.blue;
            out[3] = alpha;
        }
    }
    if (bits == 32 && anyAlpha) return image;
    if (!hasMask) return Fail<Result>(error, "the bitmap's AND mask is cut short");
    // Without alpha the mask decides: a set bit lets the screen through,
    // inverted where the colour is not black.
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = maskRows.data() + (height - 1 - y) * maskStride;
        std::uint8_t* out = image.rgba.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            const bool through = (row[x / 8] >> (7 - x % 8)) & 1;
            if (!through) {
                // Needed for 32-bit pictures, whose pixels reach this loop with alpha 0.
                out[3] = 255;
            } else if (bits != 32 && (out[0] | out[1] | out[2])) {
                out[0] = out[1] = out[2] = 0;
                out[3] = 255;
            } else {
                out[3] = 0;
            }
        }
    }
    return image;
}

}  // namespace

std::optional<CursorImage> ReadCursorImage(std::span<const std::uint8_t> file, std::string* error) {
    using Result = CursorImage;
    ByteReader reader(file);
    const std::uint16_t reserved = reader.U16();
    const std::uint16_t type = reader.U16();
    const std::uint16_t count = reader.U16();
    if (reader.Failed() || reserved != 0 || (type != kIconType && type != kCursorType))
        return Fail<Result>(error, "not an icon or cursor file");
    if (count == 0) return Fail<Result>(error, "the icon file holds no pictures");

    struct Entry {
        int width = 0, height = 0;
        int hotspotX = 0, hotspotY = 0;
        std::uint32_t size = 0, offset = 0;
    };
    std::optional<Entry> best;
    for (std::uint16_t i = 0; i < count; ++i) {
        Entry entry;
        const std::uint8_t width = reader.U8();
        const std::uint8_t height = reader.U8();
        reader.Skip(2);  // colour count, reserved
        const std::uint16_t planesOrX = reader.U16();
        const std::uint16_t bitsOrY = reader.U16();
        entry.size = reader.U32();
        entry.offset = reader.U32();
        if (reader.Failed()) return Fail<Result>(error, "the icon directory is cut short");
        // The directory has one byte for each side, so 256 is stored as 0.
        entry.width = width == 0 ? 256 : width;
        entry.height = height == 0 ? 256 : height;
        // In an icon the same two fields hold the planes and bit depth, so they count as a hotspot
        // for cursors alone.
        if (type == kCursorType) {
            entry.hotspotX = planesOrX;
            entry.hotspotY = bitsOrY;
        }
        // Compares the sizes the directory states, and on a tie the earlier entry stays. An entry
        // stored as 0 x 0 counts as 65536 pixels and beats 48 x 48 with 2304.
        if (!best || entry.width * entry.height > best->width * best->height) best = entry;
    }
    // The count is at least 1, so best is set. Testing the offset first keeps the subtraction from
    // wrapping: in a file of 100 bytes, a picture of 20 bytes at 90 is refused because 20 > 10.
    if (best->offset > file.size() || best->size > file.size() - best->offset)
        return Fail<Result>(error, "the picture (" + std::to_string(best->size) + " bytes at " +
                                       std::to_string(best->offset) +
                                       ") reaches past the end of the file");
    const auto data = file.subspan(best->offset, best->size);
    auto image = LooksLikePng(data) ? DecodePngImage(data, error) : DecodeBitmapImage(data, error);
    // The decoder has already stored its reason in error.
    if (!image) return std::nullopt;
    if (type == kIconType) {
        // Half of a side that is at least 1 long lies inside the picture, so this hotspot needs no
        // check.
        image->hotspotX = image->width / 2;
        image->hotspotY = image->height / 2;
    } else {
        image->hotspotX = best->hotspotX;
        image->hotspotY = best->hotspotY;
        // Measured against the decoded picture, whose size may differ from the one in the
        // directory. The values come from unsigned 16-bit fields, so they cannot be negative.
        if (image->hotspotX >= image->width || image->hotspotY >= image->height)
            return Fail<Result>(error, "the hotspot (" + std::to_string(image->hotspotX) + ", " +
                                           std::to_string(image->hotspotY) + ") lies outside the " +
                                           SizeText(image->width, image->height) + " picture");
    }
    return image;
}

std::optional<std::vector<std::uint8_t>> EncodeCursorImage(const CursorImage& image,
                                                           std::string* error) {
    using Result = std::vector<std::uint8_t>;
    const int width = image.width, height = image.height;
    if (width < 1 || width > kMaxCursorSide || height < 1 || height > kMaxCursorSide)
        return Fail<Result>(
            error, "a cursor of " + SizeText(width, height) + " is outside 1 x 1 to 256 x 256");
    // The pixel and mask loops below index rgba by width and height and rely on this size.
    if (image.rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return Fail<Result>(error, "the picture has " + std::to_string(image.rgba.size()) +
                                       " bytes, not 4 for each of its pixels");
    if (image.hotspotX < 0 || image.hotspotY < 0 || image.hotspotX >= width ||
        image.hotspotY >= height)
        return Fail<Result>(error, "the hotspot lies outside the picture");
    const std::size_t maskStride = RowBytes(width, 1);
    // For 32 x 32 this is 40 + (128 + 4) * 32 = 4264 bytes: header, colour rows and mask rows.
    const auto bitmapSize =
        static_cast<std::uint32_t>(kInfoHeaderSize + (width * 4 + maskStride) * height);

    ByteWriter writer;
    writer.U16(0);
    writer.U16(kCursorType);
    writer.U16(1);
    writer.U8(static_cast<std::uint8_t>(width));  // 256 is written as 0
    writer.U8(static_cast<std::uint8_t>(height));
    writer.U8(0);
    writer.U8(0);
    writer.U16(static_cast<std::uint16_t>(image.hotspotX));
    writer.U16(static_cast<std::uint16_t>(image.hotspotY));
    writer.U32(bitmapSize);
    // The bitmap starts right after the directory header and its one entry, at 6 + 16 = 22.
    writer.U32(kDirectoryHeaderSize + kDirectoryEntrySize);

    writer.U32(kInfoHeaderSize);
    writer.I32(width);
    // Doubled to count the mask rows too; DecodeBitmapImage halves it again.
    writer.I32(height * 2);
    writer.U16(1);
    writer.U16(32);
    writer.U32(kUncompressed);
    writer.U32(static_cast<std::uint32_t>(bitmapSize - kInfoHeaderSize));
    for (int i = 0; i < 4; ++i)
        writer.U32(0);  // resolution, palette counts
    // Pixels go out as blue, green, red, alpha. At four bytes a pixel the rows need no padding.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* pixel =
                image.rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            writer.U8(pixel[2]);
            writer.U8(pixel[1]);
            writer.U8(pixel[0]);
            writer.U8(pixel[3]);
        }
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskStride, 0);
        // Bits are set for fully transparent pixels alone; x = 10 sets 0x20 in byte 1. A picture
        // that is transparent throughout reads back the same way through this mask, since
        // DecodeBitmapImage then finds no alpha to go by.
        for (int x = 0; x < width; ++x)
            if (image.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] == 0)
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        writer.Bytes(row);
    }
    return std::move(writer.Data());
}

}  // namespace varnok

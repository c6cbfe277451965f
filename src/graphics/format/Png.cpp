/*
 * Converts between PNG bytes and BGR surfaces through libpng. Each public function puts a state
 * object on the heap, creates the libpng structs with an error callback that writes into that
 * state, and passes both to a helper that calls setjmp before it reads or writes. A libpng error
 * stores its message and jumps back into the helper, which returns false; the public function then
 * destroys the structs and reports the message.
 */
#include "graphics/format/Png.hpp"

#include <png.h>

#include <cstring>
#include <memory>
#include <string>

#include "graphics/format/PictureLimits.hpp"

namespace varnok {

namespace {

struct PngSource {
    std::span<const std::uint8_t> data;
    std::size_t position = 0;
};

// libpng reports errors through a callback that must not return; the message
// is kept before it jumps back.
void KeepErrorAndJump(png_structp png, png_const_charp message) {
    auto* reason = static_cast<std::string*>(png_get_error_ptr(png));
    *reason = message ? message : "unknown error";
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

void ReadFromSource(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // The position never passes the end of the data, so this subtraction cannot wrap, while
    // position + length could. With 10 bytes and position 8, a request for 4 finds 2 left and
    // fails before copying.
    if (source->data.size() - source->position < length)
        png_error(png, "the PNG data is cut short");
    std::memcpy(out, source->data.data() + source->position, length);
    source->position += length;
}

// Everything the decoder touches after setjmp lives here, outside the frame
// that longjmp unwinds.
struct PngReadState {
    PngSource source;
    std::string reason;
    Surface picture;
    std::vector<png_bytep> rows;
};

bool ReadPng(png_structp png, png_infop info, PngReadState& state) {
    // Returns 0 when first called and nonzero when KeepErrorAndJump lands here, so it has to come
    // before the libpng calls below that can fail.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &state.source, ReadFromSource);
    // Makes png_read_info reject an oversized header, so Resize below never sees such a size.
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    // The conversions from here on must be requested after png_read_info, which supplies the
    // colour type, and before png_read_update_info, which works out the resulting row layout.
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The rows are written directly into the surface, so they must be exactly three bytes a pixel:
    // a width of 5 must give 15.
    if (png_get_rowbytes(png, info) != std::size_t{width} * 3)
        png_error(png, "the PNG cannot be turned into 8-bit colour");

    state.picture.Resize(static_cast<int>(width), static_cast<int>(height));
    state.rows.resize(height);
    // These pointers lead into the picture's own pixels, so it must not be resized again before
    // png_read_image is done.
    for (png_uint_32 y = 0; y < height; ++y)
        state.rows[y] = state.picture.Row(static_cast<int>(y));
    png_read_image(png, state.rows.data());
    // Reads on to the end chunk, so a file cut short after its pixels also fails.
    png_read_end(png, nullptr);
    return true;
}

// As for reading: what the encoder touches after setjmp lives outside the
// frame that longjmp unwinds.
struct PngWriteState {
    std::vector<std::uint8_t> out;
    std::string reason;
};

void AppendToState(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
    state->out.insert(state->out.end(), data, data + length);
}

bool WritePng(png_structp png, png_infop info, const Surface& surface, PngWriteState& state) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &state, AppendToState, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.Width()),
                 static_cast<png_uint_32>(surface.Height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The rows are swapped to RGB in libpng's own copy, so the surface stays BGR and the
    // const_cast below leads to no write.
    png_set_bgr(png);
    for (int y = 0; y < surface.Height(); ++y)
        png_write_row(png, const_cast<png_bytep>(surface.Row(y)));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool DecodePng(std::span<const std::uint8_t> data, Surface& target, std::string* error) {
    // libpng keeps pointers to the reason and the source in here, so the state must outlive the
    // png struct.
    auto state = std::make_unique<PngReadState>();
    state->source.data = data;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state->reason,
                                             KeepErrorAndJump, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // Accepts null for either struct, so this one call serves both failures.
        png_destroy_read_struct(&png, &info, nullptr);
        if (error) *error = "libpng cannot start a decoder";
        return false;
    }
    const bool decoded = ReadPng(png, info, *state);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded) {
        if (error) *error = "the PNG is damaged: " + state->reason;
        return false;
    }
    // Reached only after a complete decode; until here the pixels sit in the state, which is how a
    // failure leaves the target untouched.
    target = std::move(state->picture);
    return true;
}

std::vector<std::uint8_t> EncodePng(const Surface& surface, std::string* error) {
    // Without an error string, the empty vector is the caller's only sign of failure.
    const auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return std::vector<std::uint8_t>();
    };
    // Checked here rather than left to libpng, which would only fail inside
    // its header writer.
    if (surface.Width() < 1 || surface.Height() < 1)
        return fail("a " + std::to_string(surface.Width()) + " x " +
                    std::to_string(surface.Height()) +
                    " picture has no pixels, and a PNG needs at least one each way");
    if (surface.Width() > kMaxPngSide || surface.Height() > kMaxPngSide)
        return fail("a " + std::to_string(surface.Width()) + " x " +
                    std::to_string(surface.Height()) + " picture is larger than the " +
                    std::to_string(kMaxPngSide) + " pixels a PNG may have each way");

    auto state = std::make_unique<PngWriteState>();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state->reason,
                                              KeepErrorAndJump, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return fail("libpng cannot start an encoder");
    }
    const bool encoded = WritePng(png, info, surface, *state);
    png_destroy_write_struct(&png, &info);
    if (!encoded) return fail("libpng cannot encode the picture: " + state->reason);
    // The vector is a member of the state, not a local, so without the move it would be copied.
    return std::move(state->out);
}

}  // namespace varnok

// The picture commands of vnktool and the picture step of build, run in-process.
#include <turbojpeg.h>

#include "graphics/format/JpegPicture.hpp"
#include "graphics/format/PackedPicture.hpp"
#include "graphics/format/Png.hpp"
#include "resources/format/ArchiveIndex.hpp"
#include "tools/VnktoolTestSupport.hpp"

namespace varnok::testing {
namespace {

namespace fs = std::filesystem;

// An empty fragment is found in any text, so a table row must give a real one for its check to
// mean something.
bool Contains(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

// Makes a picture that depends only on its arguments, so a test can build it again or compare
// against it later. With seed 1, the pixel at x 2, y 3 gets the bytes 11, 27 and 0. The seed
// changes the first and third byte but not the second.
Surface Pattern(int width, int height, int seed) {
    Surface surface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = surface.Row(y) + x * 3;
            p[0] = static_cast<std::uint8_t>(x * 5 + seed);
            // The cast wraps at 256: in a picture 30 rows high, the last row gives 29 * 9 = 261,
            // stored as 5.
            p[1] = static_cast<std::uint8_t>(y * 9);
            // Evaluated from left to right: the remainder, 0 to 6, is multiplied by 30, so the
            // byte lies between 0 and 180.
            p[2] = static_cast<std::uint8_t>((x * y + seed) % 7 * 30);
        }
    return surface;
}

// Copies the pixels into a container that compares by content. Width and height are not part of
// it, so tests that care about the shape check it separately.
Bytes PixelsOf(const Surface& surface) {
    return Bytes(surface.Bytes().begin(), surface.Bytes().end());
}

// Compresses a picture in memory. JPEG is lossy, so the tests compare stored JPEG bytes or
// dimensions, not decoded pixels with the pattern.
Bytes Jpeg(const Surface& picture) {
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // A null buffer with size 0 makes TurboJPEG allocate the output itself. The pitch of 0 tells
    // it that the rows follow each other without padding, and TJPF_BGR that blue comes first in
    // each pixel.
    tjCompress2(handle, picture.Bytes().data(), picture.Width(), 0, picture.Height(), TJPF_BGR,
                &jpeg, &size, TJSAMP_420, 90, 0);
    // The copy has to be taken before tjFree releases the buffer. Memory allocated by TurboJPEG
    // must go back through tjFree, not through free or delete.
    Bytes bytes(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

Surface DecodedPng(const Bytes& png) {
    Surface surface;
    std::string error;
    // Not fatal, since the helper must return a surface. After a failure the caller's own
    // comparison runs on whatever the decoder left in it.
    EXPECT_TRUE(DecodePng(png, surface, &error)) << error;
    return surface;
}

TEST_F(VnktoolTest, PictureEncodeAndDecodeRoundTripThroughPng) {
    // A row of 37 pixels takes 111 bytes, which is not a multiple of four, so confusion about row
    // padding would shift the pixels and show.
    const Surface original = Pattern(37, 11, 3);
    const std::string png = Write("in.png", EncodePng(original));
    const ToolResult encoded = RunTool({"picture", "encode", png, At("out.pic")});
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    EXPECT_TRUE(Contains(encoded.out, "37 x 11")) << encoded.out;
    // The size in the message must be that of the file on disk, so it is read back instead of
    // being written down here.
    EXPECT_TRUE(
        Contains(encoded.out, "LZ, " + std::to_string(Read(At("out.pic")).size()) + " bytes"))
        << encoded.out;

    Surface packed;
    std::string error;
    // The library decoder reads the file first. A failure here points at encoding, while one
    // further down points at the decode command or the PNG it writes.
    ASSERT_TRUE(DecodePackedPicture(Read(At("out.pic")), packed, &error)) << error;
    EXPECT_EQ(PixelsOf(packed), PixelsOf(original));

    const ToolResult decoded = RunTool({"picture", "decode", At("out.pic"), At("back.png")});
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_EQ(PixelsOf(DecodedPng(Read(At("back.png")))), PixelsOf(original));

    // The name has no JPEG extension, so the command must recognise the format from the content.
    const std::string jpeg = Write("photo.bin", Jpeg(Pattern(20, 12, 0)));
    const ToolResult fromJpeg = RunTool({"picture", "decode", jpeg, At("photo.png")});
    ASSERT_EQ(fromJpeg.status, 0) << fromJpeg.err;
    EXPECT_TRUE(Contains(fromJpeg.out, "20 x 12 (JPEG)")) << fromJpeg.out;
    EXPECT_EQ(DecodedPng(Read(At("photo.png"))).Width(), 20);
}

TEST_F(VnktoolTest, PictureCommandsRefuseBadInputAndWrongUsage) {
    const std::string garbage = Write("garbage.bin", BytesOf("not a picture at all"));
    // Begins as a JPEG does and then breaks off, so the message must speak of the JPEG and not of
    // a packed picture as it does for the other garbage.
    const std::string badJpeg = Write("bad.jpg", Bytes{0xFF, 0xD8, 0xFF, 0x00, 0x01});
    struct Case {
        std::vector<std::string> words;
        // 1 stands for input that cannot be read or used, 2 for a command line that is wrong in
        // itself.
        int status;
        std::string fragment;
    };
    const Case cases[] = {
        {{"picture", "decode", garbage, At("o.png")}, 1, garbage + ": not a usable packed picture"},
        {{"picture", "decode", badJpeg, At("o.png")}, 1, badJpeg + ": the JPEG"},
        {{"picture", "encode", garbage, At("o.png")}, 1, garbage + ": the PNG is damaged"},
        {{"picture", "decode", At("missing.pic"), At("o.png")}, 1, "missing.pic"},
        {{"picture", "encode", garbage}, 2, "usage: vnktool picture"},
        {{"picture", "paint", garbage, At("o.png")}, 2, "unknown picture action \"paint\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[1]);
        // The views point into the strings of the row, which outlives the call.
        const std::vector<std::string_view> args(c.words.begin(), c.words.end());
        std::ostringstream out, err;
        EXPECT_EQ(RunVnktool(args, out, err), c.status);
        EXPECT_TRUE(Contains(err.str(), c.fragment)) << err.str();
        // The rows share one folder, so an output file left by one row would also fail the rows
        // after it.
        EXPECT_FALSE(fs::exists(At("o.png")));
    }
}

TEST_F(VnktoolTest, PictureDecodeRefusesAPictureWithNoPixelsAndWritesNothing) {
    // A packed picture may be 0 pixels wide or high; a PNG may not.
    struct Case {
        std::uint16_t width, height;
    };
    for (const Case c : {Case{0, 0}, Case{0, 5}, Case{5, 0}}) {
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        SCOPED_TRACE(size);
        // Sixteen bytes with no picture data behind them. Width and height sit at offsets 12 and
        // 14 as little-endian 16-bit numbers; only their low bytes are filled in, which is enough
        // for sizes up to 255.
        const Bytes header = {0,
                              0,
                              0,
                              3,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              static_cast<std::uint8_t>(c.width),
                              0,
                              static_cast<std::uint8_t>(c.height),
                              0};
        Surface decoded;
        std::string error;
        // Shows that the packed format accepts this picture, so the refusal that follows must come
        // from the PNG step.
        ASSERT_TRUE(DecodePackedPicture(header, decoded, &error)) << error;
        // The name is the same in each round, because the directory check at the end of the loop
        // allows no other file in the test's folder.
        const std::string in = Write("empty.pic", header);
        const ToolResult result = RunTool({"picture", "decode", in, At("o.png")});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(Contains(result.err, in + " (packed, LZ): cannot be written as PNG: a " + size +
                                             " picture has no pixels"))
            << result.err;
        // Neither the PNG nor a temporary file is left behind.
        for (const auto& file : fs::directory_iterator(root_))
            EXPECT_EQ(file.path().filename(), "empty.pic");
    }
}

// Covers sorting by extension, flattening of subfolders, the width of the name field and the
// removal of archives that no longer have a source.
TEST_F(VnktoolTest, BuildPutsPngsIntoThePackedArchiveAndJpegsIntoTheJpegArchive) {
    // A build needs a scripts folder even when only the pictures are of interest.
    Write("src/scripts/main.txt", "@gra BG01,1\n");
    const Surface background = Pattern(40, 30, 1);
    const Surface event = Pattern(9, 4, 2);
    Write("src/pictures/bg/BG01.png", EncodePng(background));
    // The upper-case extension must count too. The stem has 22 characters, which sets the name
    // width checked below to 23.
    Write("src/pictures/ev_a_very_long_name_01.PNG", EncodePng(event));
    const Bytes character = Jpeg(Pattern(16, 16, 3));
    const Bytes logo = Jpeg(Pattern(8, 8, 4));
    Write("src/pictures/ch01.jpg", character);
    Write("src/pictures/z/Logo.JPEG", logo);
    // Must be skipped without a warning: the error stream is expected to be empty.
    Write("src/pictures/readme.txt", "not a picture");
    const std::string game = At("game");
    const ToolResult built = RunTool({"build", At("src"), "-o", game});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(built.err, "");

    std::string error;
    const Bytes packedArchive = Read(game + "/vk_gra.vnk");
    const auto packed = ParseArchiveIndex(IndexLayout::Media, packedArchive, &error);
    ASSERT_TRUE(packed) << error;
    EXPECT_EQ(packed->nameWidth, 23);  // the longest name and its NUL
    ASSERT_EQ(packed->entries.size(), 2u);
    const Surface* sources[] = {&background, &event};
    const char* names[] = {"BG01", "ev_a_very_long_name_01"};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        const ArchiveEntry& entry = packed->entries[i];
        EXPECT_EQ(entry.storedName, names[i]);
        Surface decoded;
        // Entry offsets count from the start of the archive file, so the span is cut from the
        // whole file.
        ASSERT_TRUE(DecodePackedPicture(std::span(packedArchive).subspan(entry.offset, entry.size),
                                        decoded, &error))
            << error;
        EXPECT_EQ(PixelsOf(decoded), PixelsOf(*sources[i]));
    }

    const Bytes jpegArchive = Read(game + "/vk_gjp.vnk");
    const auto jpegs = ParseArchiveIndex(IndexLayout::Media, jpegArchive, &error);
    ASSERT_TRUE(jpegs) << error;
    // The field does not shrink to fit: four-letter names would need 5 bytes with their NUL, yet
    // the width is 16.
    EXPECT_EQ(jpegs->nameWidth, 16);
    ASSERT_EQ(jpegs->entries.size(), 2u);
    EXPECT_EQ(jpegs->entries[0].storedName, "ch01");
    EXPECT_EQ(jpegs->entries[1].storedName, "Logo");
    const auto stored = [&](const ArchiveEntry& entry) {
        return Bytes(jpegArchive.begin() + entry.offset,
                     jpegArchive.begin() + entry.offset + entry.size);
    };
    // JPEGs are stored byte for byte. Compressing them again would lose quality and fail this
    // comparison.
    EXPECT_EQ(stored(jpegs->entries[0]), character);
    EXPECT_EQ(stored(jpegs->entries[1]), logo);

    // Without JPEGs an old vk_gjp.vnk would still hide the new pictures.
    fs::remove(At("src/pictures/ch01.jpg"));
    // Only the file goes; the empty folder "z" stays, and the build has to cope with it.
    fs::remove(At("src/pictures/z/Logo.JPEG"));
    ASSERT_EQ(RunTool({"build", At("src"), "-o", game}).status, 0);
    EXPECT_TRUE(fs::exists(game + "/vk_gra.vnk"));
    EXPECT_FALSE(fs::exists(game + "/vk_gjp.vnk"));
    // Unlike the scripts, the pictures folder is optional: the build still succeeds and removes
    // the archive it made before.
    fs::remove_all(At("src/pictures"));
    ASSERT_EQ(RunTool({"build", At("src"), "-o", game}).status, 0);
    EXPECT_FALSE(fs::exists(game + "/vk_gra.vnk"));
}

TEST_F(VnktoolTest, BuildRefusesPicturesThatCannotBeStored) {
    const Bytes png = EncodePng(Pattern(2, 2, 0));
    // In the first row the names differ in letter case, folder and format and still clash, since a
    // picture name must be unique across both archives. The two damaged files begin like a real
    // PNG and JPEG, so a check of the first bytes alone would let them through. The last row uses
    // a good PNG, which leaves the file name as the only reason to refuse.
    const RefusedBuild cases[] = {
        {"same-name-in-both-archives",
         {{"pictures/a/Bg01.png", png}, {"pictures/bg01.jpg", Jpeg(Pattern(8, 8, 0))}},
         "pictures/bg01.jpg: the picture name \"bg01\" is also the name of "},
        {"damaged-png", {{"pictures/bad.png", BytesOf("\x89PNG\r\n\x1a\n....")}}, "bad.png: "},
        {"damaged-jpeg", {{"pictures/bad.jpg", Bytes{0xFF, 0xD8, 0xFF, 0xD9}}}, "bad.jpg: "},
        {"not-shift-jis", {{"pictures/한.png", png}}, "has no Shift-JIS form"},
    };
    ExpectBuildsRefused(cases);
}

}  // namespace
}  // namespace varnok::testing

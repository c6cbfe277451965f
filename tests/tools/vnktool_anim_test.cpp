// The anim commands of vnktool, run in-process.
#include "graphics/format/AnimationEntry.hpp"
#include "graphics/format/JpegEncoder.hpp"
#include "graphics/format/Png.hpp"
#include "sound/format/WadyEncoder.hpp"
#include "tools/VnktoolTestSupport.hpp"

namespace varnok::testing {
namespace {

namespace fs = std::filesystem;
using Kind = AnimationFrameKind;

bool Contains(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

// Colours go in blue, green, red order, so Flat(8, 8, 30, 30, 200) is a mostly red square.
Surface Flat(int width, int height, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
    Surface surface(width, height);
    surface.Fill(b, g, r);
    return surface;
}

// The sound is a constant level, as the tests only compare its encoded bytes and never listen to
// the samples.
Bytes Wady() {
    PcmSound sound{1, 11025, std::vector<std::int16_t>(500, 1000)};
    return EncodeWadyDelta(sound, 0)->object;
}

// One frame for each case the list format must carry: a key frame the size of the animation, a
// smaller partial one, a catch-up frame without data, and kind 7, which has no name and must be
// written as its number. The partial frame covers x -4 to 4 and y 9 to 17 in a 24 x 16 picture, so
// it crosses the left and bottom edges and its negative offset must survive the trip.
AnimationSource Animation() {
    AnimationSource source;
    source.periodMs = 66;
    source.width = 24;
    source.height = 16;
    source.frames.push_back(
        {Kind::Key, 0, 0, EncodeJpegPicture(Flat(24, 16, 200, 30, 30), 95, nullptr)});
    source.frames.push_back(
        {Kind::Partial, -4, 9, EncodeJpegPicture(Flat(8, 8, 30, 30, 200), 95, nullptr)});
    source.frames.push_back({Kind::CatchUp, 0, 0, {}});
    source.frames.push_back({static_cast<Kind>(7), 1, 2, {}});
    source.sound = Wady();
    return source;
}

// A failed unpack is recorded with its message and gives an empty source, so the caller's own
// checks still run without reading an empty optional.
AnimationSource Unpacked(const Bytes& entry) {
    std::string error;
    auto source = UnpackAnimationEntry(entry, &error);
    EXPECT_TRUE(source) << error;
    return source.value_or(AnimationSource{});
}

// Makes the round trip twice: through PNG files, where the pictures are compressed again and only
// the structure can be compared, and through the untouched JPEG data, where the entry must match
// byte for byte.
TEST_F(VnktoolTest, AnimDecodeWritesFramesSoundAndListAndEncodeReadsThemBack) {
    const AnimationSource original = Animation();
    const Bytes entry = *EncodeAnimationEntry(original, nullptr);
    const std::string in = Write("op.bin", entry);

    const ToolResult decoded = RunTool({"anim", "decode", in, At("op")});
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_TRUE(Contains(decoded.out, "4 frames, period 66 ms, 24 x 16, sound ")) << decoded.out;
    const std::string list = ReadText(At("op/animation.txt"));
    // The fragments for frames with data stop after the frame number, leaving the rest of the
    // remark free to change. Frames without data have "-" in place of a file name.
    for (const std::string line :
         {"period 66\n", "width 24\n", "height 16\n", "sound sound.wady  # ",
          "frame key 0 0 frame000.png  # 0: ", "frame partial -4 9 frame001.png  # 1: ",
          "frame catch-up 0 0 -  # 2: no data\n", "frame 7 1 2 -  # 3: no data\n"})
        EXPECT_TRUE(Contains(list, line)) << line << "\n" << list;
    EXPECT_EQ(Read(At("op/sound.wady")), original.sound);
    Surface partial;
    std::string error;
    ASSERT_TRUE(DecodePng(Read(At("op/frame001.png")), partial, &error)) << error;
    EXPECT_EQ(partial.Width(), 8);
    // Byte 2 is the red of the row's first pixel. It was drawn as 200, but JPEG loses a little,
    // hence the margin of 6.
    EXPECT_NEAR(partial.Row(3)[2], 200, 6);

    const ToolResult encoded = RunTool({"anim", "encode", At("op/animation.txt"), At("back.bin")});
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    const AnimationSource back = Unpacked(Read(At("back.bin")));
    EXPECT_EQ(back.periodMs, 66u);
    EXPECT_EQ(back.width, 24u);
    EXPECT_EQ(back.sound, original.sound);
    // Must stop the test on a wrong count, because the loop below indexes four frames.
    ASSERT_EQ(back.frames.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(back.frames[i].kind, original.frames[i].kind);
        EXPECT_EQ(back.frames[i].x, original.frames[i].x);
        EXPECT_EQ(back.frames[i].y, original.frames[i].y);
        // Only the presence of picture data is compared, as going through PNG and back encodes the
        // JPEG anew.
        EXPECT_EQ(back.frames[i].jpeg.empty(), original.frames[i].jpeg.empty());
    }

    // With --jpeg the frames stay as they were and the entry comes back whole.
    ASSERT_EQ(RunTool({"anim", "decode", "--jpeg", in, At("raw")}).status, 0);
    EXPECT_EQ(Read(At("raw/frame000.jpg")), original.frames[0].jpeg);
    ASSERT_EQ(RunTool({"anim", "encode", At("raw/animation.txt"), At("same.bin")}).status, 0);
    EXPECT_EQ(Read(At("same.bin")), entry);
}

TEST_F(VnktoolTest, AnimEncodeTakesTheFirstPicturesSizeWithoutWidthAndHeight) {
    Write("new/a.png", EncodePng(Flat(30, 20, 1, 2, 3)));
    // The list mixes both line endings and puts a remark after a file name; neither may end up in
    // the name that is opened. The picture is named relative to the list's own folder, and using
    // it twice must give two frames.
    Write("new/list.txt", "period 100\nframe key 0 0 a.png\r\nframe key 0 0 a.png # again\n");
    const ToolResult encoded =
        RunTool({"anim", "encode", "--quality", "50", At("new/list.txt"), At("new.bin")});
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    EXPECT_TRUE(Contains(encoded.out, "2 frames, period 100 ms, 30 x 20, no sound")) << encoded.out;
    const AnimationSource made = Unpacked(Read(At("new.bin")));
    EXPECT_EQ(made.width, 30u);
    EXPECT_TRUE(made.sound.empty());
}

TEST_F(VnktoolTest, AnimCommandsRefuseBadInputAndWrongUsage) {
    Bytes damaged = *EncodeAnimationEntry(Animation(), nullptr);
    // One byte short is enough: the sound ends the entry, so the cut is reported as a fault of the
    // sound track.
    damaged.resize(damaged.size() - 1);
    Write("damaged.bin", damaged);
    Write("l/a.png", EncodePng(Flat(4, 4, 1, 2, 3)));
    Write("l/not.wady", "RIFF....");
    // The PNG signature is whole and only what follows is junk, so the file gets past a signature
    // check and has to fail in decoding.
    Write("l/broken.png", "\x89PNG\r\n\x1a\n broken");
    struct Case {
        std::vector<std::string> words;
        int status;
        std::string fragment;
    };
    // Writes a list beside the pictures and returns its path. The calls sit inside the table
    // below, so every list exists before the first command runs, and each needs its own name or a
    // later one would overwrite it.
    const auto list = [this](const std::string& name, const std::string& text) {
        return Write("l/" + name, text);
    };
    const Case cases[] = {
        {{"anim"}, 2, "anim takes decode or encode"},
        {{"anim", "play", "a", "b"}, 2, "unknown anim action"},
        {{"anim", "encode", "--jpeg", "a", "b"}, 2, "--jpeg is for decoding"},
        {{"anim", "encode", "--quality", "0", "a", "b"}, 2, "--quality takes 1 to 100"},
        {{"anim", "decode", At("missing.bin"), At("o")}, 1, "missing.bin"},
        {{"anim", "decode", At("damaged.bin"), At("o")}, 1, "sound track"},
        {{"anim", "encode", list("1.txt", "width 3\n"), At("o.bin")}, 1, "no period line"},
        {{"anim", "encode", list("2.txt", "period 0\n"), At("o.bin")}, 1, "line 1: the period"},
        {{"anim", "encode", list("3.txt", "period 9\nfps 3\n"), At("o.bin")},
         1,
         "line 2: unknown line \"fps\""},
        {{"anim", "encode", list("4.txt", "period 9\nframe odd 0 0 a.png\n"), At("o.bin")},
         1,
         "unknown frame kind"},
        {{"anim", "encode", list("5.txt", "period 9\nframe key 40000 0 a.png\n"), At("o.bin")},
         1,
         "-32768 to 32767"},
        {{"anim", "encode", list("6.txt", "period 9\nframe key 0 0 b.png\n"), At("o.bin")},
         1,
         "b.png"},
        {{"anim", "encode", list("7.txt", "period 9\nframe key 0 0 broken.png\n"), At("o.bin")},
         1,
         "broken.png"},
        {{"anim", "encode", list("8.txt", "period 9\nsound not.wady\n"), At("o.bin")},
         1,
         "not a WADY sound"},
        {{"anim", "encode", list("9.txt", "period 9\nperiod 9\n"), At("o.bin")},
         1,
         "line 2: a second period"},
    };
    for (const Case& c : cases) {
        // The first case has a single word, so words[1] may only be read after the size check.
        SCOPED_TRACE(c.words.size() > 1 ? c.words[1] + " " + c.words.back() : "anim");
        std::vector<std::string_view> args(c.words.begin(), c.words.end());
        std::ostringstream out, err;
        EXPECT_EQ(RunVnktool(args, out, err), c.status);
        EXPECT_TRUE(Contains(err.str(), c.fragment)) << err.str();
    }
    // The encode cases that get as far as naming a real output all name this file, so one look
    // after the loop shows that no refused list left an entry behind.
    EXPECT_FALSE(fs::exists(At("o.bin")));
}

}  // namespace
}  // namespace varnok::testing

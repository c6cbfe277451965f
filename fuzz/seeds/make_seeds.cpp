// Writes small seed inputs for every fuzz target, made by the project's own
// encoders and the demo game's scripts: fuzz_make_seeds SOURCE_DIR OUT_DIR
// gives OUT_DIR/<target>/<seed>. The committed corpora under fuzz/corpus/
// started from these, fuzzed briefly and merged.
#include <ogg/ogg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "core/Surface.hpp"
#include "devtools/EditHistory.hpp"
#include "graphics/format/AniCursor.hpp"
#include "graphics/format/AnimationEntry.hpp"
#include "graphics/format/IconImage.hpp"
#include "graphics/format/JpegEncoder.hpp"
#include "graphics/format/PackedPicture.hpp"
#include "movie-encoder/MovieEncoder.hpp"
#include "resources/format/ArchiveIndex.hpp"
#include "save/format/RecollectionFile.hpp"
#include "save/format/SlotFile.hpp"
#include "save/format/SystemData.hpp"
#include "sound/format/VorbisEncode.hpp"
#include "sound/format/WadyEncoder.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using namespace varnok;

// Puts seeds below one output folder and remembers whether anything went wrong. A failure is
// printed and noted but stops nothing, so one run shows as many problems as it can. main asks
// Failed() at the end and turns it into the exit status.
class SeedWriter {
  public:
    explicit SeedWriter(fs::path out) : out_(std::move(out)) {}

    void Write(const std::string& target, const std::string& name, const Bytes& bytes) {
        const fs::path folder = out_ / target;
        fs::create_directories(folder);
        // WriteFileAtomically returns a message, empty on success, so a non-empty string is the
        // failure case here.
        if (const std::string failure = WriteFileAtomically(folder / name, bytes);
            !failure.empty()) {
            std::fprintf(stderr, "%s\n", failure.c_str());
            failed_ = true;
        }
    }
    // Takes the characters as they are, with no terminating NUL and no conversion to Shift-JIS.
    // Text that a target reads as Shift-JIS has to go through ShiftJisLines first.
    void Write(const std::string& target, const std::string& name, std::string_view text) {
        Write(target, name, Bytes(text.begin(), text.end()));
    }
    // For a seed that could not be made at all, where Write has nothing to store. The caller may
    // go on with its next seed.
    void Fail(const std::string& what) {
        std::fprintf(stderr, "cannot make %s\n", what.c_str());
        failed_ = true;
    }
    bool Failed() const { return failed_; }

  private:
    fs::path out_;
    bool failed_ = false;
};

// UTF-8 text as Shift-JIS with its lines ended by `end` ("\0" gives a loaded
// script, as the readers of data scripts take it).
Bytes ShiftJisLines(std::string_view utf8, std::string_view end) {
    // Text that has no Shift-JIS form gives an empty result, which looks the same as converting an
    // empty text.
    const auto sjisText = sjis::FromUtf8(utf8);
    if (!sjisText) return {};
    Bytes bytes;
    for (const char c : *sjisText) {
        // Comparing single bytes is enough even inside Japanese text: the second byte of a
        // Shift-JIS pair is 0x40 or above, so it cannot be mistaken for a line feed. With a NUL as
        // `end`, "a\nb" becomes 61 00 62.
        if (c == '\n')
            bytes.insert(bytes.end(), end.begin(), end.end());
        else
            bytes.push_back(static_cast<std::uint8_t>(c));
    }
    return bytes;
}
Bytes LoadedScript(std::string_view utf8) {
    // The length 1 must be given. Built from the literal alone, the view would stop at the NUL and
    // be empty, and the lines would run together.
    return ShiftJisLines(utf8, std::string_view("\0", 1));
}

std::string DemoScript(const fs::path& source, const std::string& name) {
    // A script that cannot be read gives an empty string, just as an empty file does, so callers
    // test for empty text.
    const auto bytes = ReadWholeFile(source / "demo" / "scripts" / (name + ".txt"));
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Pictures with flat areas, gradients and noise, for every stage of the
// packed format and for JPEG.
Surface Pattern(int width, int height, int kind) {
    Surface picture(width, height);
    // A fixed start value makes the noise, and with it the seed files, the same on every run.
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = picture.Row(y) + x * 3;
            // Steps once per pixel whatever the kind. The unsigned product wraps modulo 2^32,
            // which is well defined and part of how the generator works.
            noise = noise * 1103515245 + 12345;
            switch (kind) {
                case 0:  // flat
                    pixel[0] = 40, pixel[1] = 80, pixel[2] = 160;
                    break;
                case 1:  // gradient
                    // The cast wraps at 256. In the 33 pixel wide seed, x = 31 gives 248 and x =
                    // 32 gives 256, stored as 0, so that gradient ends with a sharp edge.
                    pixel[0] = static_cast<std::uint8_t>(x * 8);
                    pixel[1] = static_cast<std::uint8_t>(y * 8);
                    pixel[2] = static_cast<std::uint8_t>((x + y) * 4);
                    break;
                case 2:  // stripes
                    // Bars three pixels wide that swap with each row: row 0 starts with three
                    // black pixels and then three white ones, row 1 the other way round.
                    pixel[0] = pixel[1] = pixel[2] = (x / 3 + y) % 2 ? 255 : 0;
                    break;
                default:  // noise
                    // Uses the upper three bytes, because the low bits of a generator with a
                    // power-of-two modulus repeat after very few steps.
                    pixel[0] = static_cast<std::uint8_t>(noise >> 24);
                    pixel[1] = static_cast<std::uint8_t>(noise >> 16);
                    pixel[2] = static_cast<std::uint8_t>(noise >> 8);
            }
        }
    return picture;
}

// A sine that fades out in a straight line, with the channels interleaved: 120 stereo frames give
// 240 samples. The second channel swings faster (0.08 radians a frame against 0.05), so the two
// differ. The level must stay within 32767, or the cast to 16 bits would not hold the peaks.
PcmSound Tone(std::uint16_t channels, std::uint32_t rate, std::uint32_t frames, double level) {
    PcmSound sound{channels, rate, {}};
    for (std::uint32_t i = 0; i < frames; ++i)
        for (std::uint16_t c = 0; c < channels; ++c)
            sound.samples.push_back(static_cast<std::int16_t>(
                level * std::sin(i * (0.05 + 0.03 * c)) * (1.0 - double(i) / frames)));
    return sound;
}

void PictureSeeds(SeedWriter& seeds) {
    // Small sizes, a few of them odd, so that widths and heights that are not multiples of 8 are
    // covered as well.
    const struct {
        int width, height, kind;
    } pictures[] = {{1, 1, 0}, {16, 8, 0}, {12, 12, 1}, {9, 7, 2}, {8, 8, 3}, {33, 5, 1}};
    for (const auto& p : pictures) {
        const Surface picture = Pattern(p.width, p.height, p.kind);
        // The last part is the kind from Pattern, so the 33 by 5 gradient is named 33x5_1.
        const std::string name =
            std::to_string(p.width) + "x" + std::to_string(p.height) + "_" + std::to_string(p.kind);
        seeds.Write("fuzz_packed_picture", name, EncodePackedPicture(picture));
        std::string error;
        for (const int quality : {30, 90}) {
            const Bytes jpeg = EncodeJpegPicture(picture, quality, &error);
            if (jpeg.empty()) seeds.Fail("a JPEG picture: " + error);
            // Both qualities are encoded, but the one of 30 is kept for the noise picture only.
            // Six pictures therefore give seven JPEG seeds.
            if (quality == 90 || p.kind == 3)
                seeds.Write("fuzz_jpeg_picture", name + "_q" + std::to_string(quality), jpeg);
        }
    }
}

// Uncompressed Windows bitmaps of 24, 32 and 8 bits, bottom-up and top-down.
Bytes Bmp(int width, int height, int bits, bool topDown) {
    // Rows in a bitmap are padded to a multiple of 4 bytes. At 24 bits a width of 5 needs 15
    // bytes: (15 + 3) / 4 * 4 = 16. At 8 bits a width of 7 becomes 8.
    const int rowBytes = (width * bits / 8 + 3) / 4 * 4;
    const int paletteBytes = bits == 8 ? 256 * 4 : 0;
    // The pixels follow the 14 byte file header, the 40 byte info header and the palette, if there
    // is one. The 5 by 3 picture of 24 bits starts its pixels at 54 and is 54 + 3 * 16 = 102 bytes
    // long.
    const std::uint32_t offset = 14 + 40 + paletteBytes;
    const std::uint32_t fileSize = offset + rowBytes * height;
    Bytes file;
    // Bitmap fields are stored low byte first, and u32 builds on this by writing its low half
    // before its high half.
    const auto u16 = [&file](std::uint32_t v) {
        file.push_back(static_cast<std::uint8_t>(v));
        file.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto u32 = [&u16](std::uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    file.push_back('B');
    file.push_back('M');
    u32(fileSize);
    u32(0);
    u32(offset);
    u32(40);
    u32(static_cast<std::uint32_t>(width));
    // A negative height is how the format marks rows stored from the top. Cast to unsigned, -4 is
    // written as FC FF FF FF.
    u32(static_cast<std::uint32_t>(topDown ? -height : height));
    u16(1);
    u16(static_cast<std::uint32_t>(bits));
    u32(0);  // no compression
    u32(rowBytes * height);
    u32(2835);
    u32(2835);
    u32(bits == 8 ? 256 : 0);
    u32(0);
    for (int i = 0; i < paletteBytes / 4; ++i) {
        // A palette entry is blue, green, red and a reserved zero. The casts keep the low byte, so
        // i * 7 starts again from a small value after i = 36.
        file.push_back(static_cast<std::uint8_t>(i));
        file.push_back(static_cast<std::uint8_t>(255 - i));
        file.push_back(static_cast<std::uint8_t>(i * 7));
        file.push_back(0);
    }
    // Fills whole rows, padding included, in file order. The padding is thus often not zero, and
    // topDown changes only the height field, not these bytes. At 8 bits a byte is an index into
    // the 256 palette entries, so no value is out of range.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < rowBytes; ++x)
            file.push_back(static_cast<std::uint8_t>(x * 13 + y * 7));
    return file;
}

void BmpSeeds(SeedWriter& seeds) {
    // The widths are chosen with the padding in mind: 5 pixels of 24 bits and 7 of 8 bits leave
    // one byte of it, while 4 pixels of 24 bits fill their 12 bytes exactly.
    seeds.Write("fuzz_bmp_picture", "24bit_bottom_up", Bmp(5, 3, 24, false));
    seeds.Write("fuzz_bmp_picture", "24bit_top_down", Bmp(4, 4, 24, true));
    seeds.Write("fuzz_bmp_picture", "32bit", Bmp(3, 2, 32, false));
    seeds.Write("fuzz_bmp_picture", "8bit_palette", Bmp(7, 3, 8, false));
}

void CursorSeeds(SeedWriter& seeds) {
    // A square test image. Its last channel is 0 for pixels 0, 3, 6 and so on and 255 for the
    // others, so both extremes occur in one picture.
    const auto frame = [](int side, std::uint8_t shade) {
        CursorImage image;
        image.width = image.height = side;
        image.hotspotX = side / 2;
        image.hotspotY = 1;
        for (int i = 0; i < side * side; ++i) {
            image.rgba.insert(image.rgba.end(), {shade, static_cast<std::uint8_t>(i * 9), 64,
                                                 static_cast<std::uint8_t>(i % 3 ? 255 : 0)});
        }
        return image;
    };
    std::string error;
    if (const auto still = EncodeCursorImage(frame(8, 200), &error))
        seeds.Write("fuzz_ani_cursor", "still_cursor", *still);
    else
        seeds.Fail("a cursor: " + error);
    AniCursor animated;
    animated.frames = {frame(4, 10), frame(4, 250)};
    // Three steps over two frames, with frame 0 used twice, so the number of steps differs from
    // the number of frames.
    animated.sequence = {{0, 6, 0}, {1, 12, 0}, {0, 3, 0}};
    if (const auto file = EncodeAniCursor(animated, &error))
        seeds.Write("fuzz_ani_cursor", "two_frames", *file);
    else
        seeds.Fail("an animated cursor: " + error);
}

void WadySeeds(SeedWriter& seeds) {
    const struct {
        const char* name;
        PcmSound sound;
        // Goes to the delta encoder only; EncodeWadyRamp is called without a loop.
        std::uint32_t loop;
    } sounds[] = {{"mono", Tone(1, 22050, 200, 9000), 0},
                  {"stereo_loop", Tone(2, 44100, 120, 20000), 40},
                  {"quiet", Tone(1, 11025, 300, 300), 0},
                  {"silence", PcmSound{2, 22050, std::vector<std::int16_t>(64, 0)}, 0}};
    for (const auto& s : sounds) {
        // The two codecs are tried separately, so a sound that one of them refuses still gives a
        // seed for the other. The same name is used under both targets.
        if (const auto ramp = EncodeWadyRamp(s.sound))
            seeds.Write("fuzz_wady_ramp", s.name, ramp->object);
        else
            seeds.Fail("a ramp WADY");
        if (const auto delta = EncodeWadyDelta(s.sound, s.loop))
            seeds.Write("fuzz_wady_delta", s.name, delta->object);
        else
            seeds.Fail("a delta WADY");
    }
}

// A chained stream whose second link is only the first one's opening page
// under another serial number: vorbisfile refuses it, and leaks a few bytes
// doing so (fuzz/lsan.supp).
Bytes WithBrokenSecondLink(const Bytes& ogg) {
    // Byte positions in an Ogg page: the serial number starts at 14, the count of segments is at
    // 26, and the table of segment lengths starts at 27.
    constexpr std::size_t kSegmentCount = 26, kHeaderSize = 27, kSerial = 14;
    if (ogg.size() < kHeaderSize) return {};
    // A page does not store its body length; it is the sum of the segment lengths. One segment of
    // 30 bytes gives a header of 28, a body of 30 and a page of 58 bytes.
    std::size_t body = 0;
    for (std::size_t i = 0; i < ogg[kSegmentCount]; ++i)
        body += ogg[kHeaderSize + i];
    const std::size_t header = kHeaderSize + ogg[kSegmentCount];
    Bytes page(ogg.begin(), ogg.begin() + static_cast<std::ptrdiff_t>(header + body));
    // An exclusive or with a value other than zero always changes the byte, so the new serial
    // number cannot equal the first one.
    page[kSerial] ^= 0x5A;
    // The view points into `page`, so the checksum call writes its result straight into those
    // bytes. It must come after the serial number is changed, since the checksum covers it: with a
    // stale one, libogg would drop the page as damaged and never see a second link.
    ogg_page view{page.data(), static_cast<long>(header), page.data() + header,
                  static_cast<long>(body)};
    ogg_page_checksum_set(&view);
    Bytes chained = ogg;
    chained.insert(chained.end(), page.begin(), page.end());
    return chained;
}

void VorbisSeeds(SeedWriter& seeds) {
    const struct {
        const char* name;
        PcmSound sound;
        float quality;
    } sounds[] = {{"mono", Tone(1, 8000, 400, 8000), -0.1f},
                  {"stereo", Tone(2, 11025, 300, 12000), 0.0f}};
    for (const auto& s : sounds) {
        if (const auto ogg = EncodeVorbis(s.sound, s.quality)) {
            seeds.Write("fuzz_vorbis_decode", s.name, *ogg);
            // One broken stream is enough, so it is built from the mono sound only, out of the
            // bytes just encoded.
            if (std::string_view(s.name) == "mono")
                seeds.Write("fuzz_vorbis_decode", "broken_second_link", WithBrokenSecondLink(*ogg));
        } else {
            seeds.Fail("an Ogg Vorbis voice");
        }
    }
}

void MovieSeeds(SeedWriter& seeds) {
    const struct {
        const char* name;
        int width, height, frames;
        bool sound;
    } movies[] = {{"silent", 32, 32, 3, false}, {"with_sound", 16, 16, 2, true}};
    for (const auto& m : movies) {
        MovieRecipe recipe;
        recipe.width = m.width;
        recipe.height = m.height;
        recipe.frameCount = m.frames;
        recipe.bitRate = 64000;
        // The colour depends on the frame number, so that successive frames differ: the first
        // value goes 0, 80, 160 and the last 255, 175, 95. Three frames is the most used here;
        // from index 4 on, the casts would wrap.
        recipe.drawFrame = [](int index, Surface& frame) {
            frame.Fill(static_cast<std::uint8_t>(index * 80), 128,
                       static_cast<std::uint8_t>(255 - index * 80));
        };
        // Without this the recipe's sound keeps its default. 2000 frames at 32000 Hz last 62.5 ms.
        if (m.sound) recipe.sound = Tone(1, 32000, 2000, 8000);
        std::string error;
        if (const auto movie = EncodeMovie(recipe, &error))
            seeds.Write("fuzz_movie_open", m.name, *movie);
        else
            seeds.Fail("a movie: " + error);
    }
}

void AnimationSeeds(SeedWriter& seeds) {
    std::string error;
    AnimationSource source;
    source.periodMs = 66;
    source.width = 8;
    source.height = 8;
    // The three frames use the three kinds in turn: a key picture of the full 8 by 8, a smaller
    // partial one of 4 by 2, and a catch-up frame that carries no picture bytes.
    source.frames.push_back(
        {AnimationFrameKind::Key, 0, 0, EncodeJpegPicture(Pattern(8, 8, 1), 50, &error)});
    source.frames.push_back(
        {AnimationFrameKind::Partial, 2, 3, EncodeJpegPicture(Pattern(4, 2, 3), 50, &error)});
    source.frames.push_back({AnimationFrameKind::CatchUp, 0, 0, {}});
    if (const auto entry = EncodeAnimationEntry(source, &error))
        seeds.Write("fuzz_anim_entry", "three_frames", *entry);
    else
        seeds.Fail("an animation: " + error);
    // Added only after the first entry has been encoded, which therefore has no sound.
    if (const auto track = EncodeWadyDelta(Tone(1, 22050, 100, 5000))) source.sound = track->object;
    // Keeps just the key frame, so the second entry covers the sound without the other frame
    // kinds.
    source.frames.resize(1);
    if (const auto entry = EncodeAnimationEntry(source, &error))
        seeds.Write("fuzz_anim_entry", "one_frame_with_sound", *entry);
    else
        seeds.Fail("an animation: " + error);
}

void ArchiveSeeds(SeedWriter& seeds) {
    // Shared by the three builds below and looked at once, after the last of them.
    std::string error;
    const std::vector<ArchiveInput> scripts = {{"MAIN", LoadedScript("@title a\nテキスト\n")},
                                               {"_CONFIG", LoadedScript("TITLE:x\nEND\n")}};
    if (const auto archive = BuildArchive(IndexLayout::Script, kScriptNameWidth, scripts, &error))
        seeds.Write("fuzz_archive_index", "scripts", *archive);
    // Holds a real picture, three arbitrary bytes and an entry of length zero, so the index has an
    // empty item at its end.
    const std::vector<ArchiveInput> media = {
        {"A_CAPE", EncodePackedPicture(Pattern(2, 2, 1))}, {"SE01", {1, 2, 3}}, {"EMPTY", {}}};
    // The same entries under two name widths. The longest name, A_CAPE, has 6 letters and fits
    // both.
    for (const int width : {8, 13})
        if (const auto archive = BuildArchive(IndexLayout::Media, width, media, &error))
            seeds.Write("fuzz_archive_index", "media_width" + std::to_string(width), *archive);
    // A build that gives no archive merely skips its own seed; the text left in `error` is what
    // makes the run fail.
    if (error.size()) seeds.Fail("an archive: " + error);
}

void SaveSeeds(SeedWriter& seeds) {
    // Written once with its defaults and then again after the changes below, so the two seeds
    // differ only in those fields. The recollection file is handled the same way.
    SystemDataFile system;
    seeds.Write("fuzz_system_data", "save0_empty", SerializeSystemData(system));
    system.eFlags[0] = 0x81;
    system.pictureSeen[3] = 0x10;
    StoreDisplayCounter(system, 42);
    system.sceneSeen[249] = 0xff;
    system.readMarks[10239] = 1;
    seeds.Write("fuzz_system_data", "save0_some_bits", SerializeSystemData(system));
    RecollectionFile recollection;
    seeds.Write("fuzz_system_data", "kaiso_empty", SerializeRecollectionFile(recollection));
    recollection.slots[0].scenes[0] = 3;
    recollection.slots[0].scenes[49] = -1;
    recollection.slots[9].name.Assign("slot");
    seeds.Write("fuzz_system_data", "kaiso_named", SerializeRecollectionFile(recollection));

    // fuzz_save_slot reads a short input as patches "offset (3 bytes, big
    // endian), length, bytes" to the slot a new game saves.
    const auto patch = [](std::uint32_t offset, const Bytes& bytes) {
        // An offset of 0x012345 is stored as 01 23 45. The length has a single byte, so one patch
        // can carry at most 255 bytes; longer data would need several patches.
        Bytes record = {static_cast<std::uint8_t>(offset >> 16),
                        static_cast<std::uint8_t>(offset >> 8), static_cast<std::uint8_t>(offset),
                        static_cast<std::uint8_t>(bytes.size())};
        record.insert(record.end(), bytes.begin(), bytes.end());
        return record;
    };
    // No patches at all: the slot is read just as a new game saves it.
    seeds.Write("fuzz_save_slot", "new_game", Bytes{});
    seeds.Write("fuzz_save_slot", "header_text",
                patch(0, Bytes{'2', '0', '2', '4', '/', '0', '1', '/', '0', '2', ' ', '0',
                               '3', ':', '0', '4', ':', '0', '5', ' ', ' ', 'x', 0}));
    // Where a field lies in the file: the first byte that changes with it.
    const auto offsetOf = [](auto&& change) {
        // Serialises the same slot before and after the change and compares, so the seeds follow
        // the file layout without fixed offsets. The change must alter the stored bytes, or the
        // result is the file's length, and the second output must not be shorter than the first.
        // Numbers are set to 1 because, stored low byte first, that alters the field's first byte;
        // 256 would give an offset one too high.
        SlotFile slot;
        const Bytes before = SerializeSlotFile(slot);
        change(slot);
        const Bytes after = SerializeSlotFile(slot);
        return static_cast<std::uint32_t>(
            std::mismatch(before.begin(), before.end(), after.begin()).first - before.begin());
    };
    // The change only serves to find the field. The value the target sees comes from the patch,
    // here 2.
    seeds.Write("fuzz_save_slot", "call_depth",
                patch(offsetOf([](SlotFile& s) { s.state.callDepth = 1; }), Bytes{2, 0, 0, 0}));
    seeds.Write("fuzz_save_slot", "screen_mode_4",
                patch(offsetOf([](SlotFile& s) { s.state.screenMode = 1; }), Bytes{4, 0, 0, 0}));
    seeds.Write("fuzz_save_slot", "loaded_script",
                patch(offsetOf([](SlotFile& s) { s.names.loadedScript.Assign("x"); }),
                      Bytes{'M', 'A', 'I', 'N', 0}));
    // The patch bytes are 0x7FFFFFFF stored low byte first, the largest signed 32-bit number.
    Bytes two = patch(offsetOf([](SlotFile& s) { s.state.resumePosition = 1; }),
                      Bytes{0xff, 0xff, 0xff, 0x7f});
    // One byte at the last offset, so the patch ends exactly where the file does.
    const Bytes more = patch(kSlotFileSize - 1, Bytes{0x55});
    // Patches are simply joined: each states its own length, so no separator is needed.
    two.insert(two.end(), more.begin(), more.end());
    seeds.Write("fuzz_save_slot", "two_patches", two);
}

void ScriptSeeds(SeedWriter& seeds, const fs::path& source) {
    for (const char* name : {"main", "choices", "scenes", "effects", "endings", "extras"}) {
        const std::string text = DemoScript(source, name);
        // An empty text means that the script could not be read or holds nothing; either counts as
        // a failure, and no seed is written for that name.
        if (text.empty()) {
            seeds.Fail(std::string("the demo script ") + name);
            continue;
        }
        // The script runner and the lint target get the same bytes, in separate folders.
        seeds.Write("fuzz_script", name, LoadedScript(text));
        seeds.Write("fuzz_script_lint", name, LoadedScript(text));
    }
    seeds.Write("fuzz_script", "end_roll", LoadedScript("テキスト\\\n@special 5\n"));
    // A loop with no exit in the script itself: it adds to V001 and goes back to the top.
    seeds.Write("fuzz_script", "jump_loop", LoadedScript(":top\n!V001=V001+1\n@go top\n"));

    const struct {
        const char* target;
        const char* script;
    } data[] = {{"fuzz_game_config", "_config"},
                {"fuzz_effect_script", "effect"},
                {"fuzz_viewer_lists", "view"},
                {"fuzz_view_script", "view"},
                {"fuzz_flashbak_script", "sys_flashbak"},
                {"fuzz_seltree_script", "seltree"},
                {"fuzz_roll_script", "staffroll"},
                {"fuzz_roll_script", "sroll"}};
    // A script may serve several targets, as "view" does, and a target may get several scripts, as
    // the roll does.
    for (const auto& d : data) {
        const std::string text = DemoScript(source, d.script);
        if (text.empty()) seeds.Fail(std::string("the demo script ") + d.script);
        seeds.Write(d.target, d.script, LoadedScript(text));
    }
    seeds.Write("fuzz_roll_script", "endroll",
                LoadedScript("40\n監督,1\n音楽,2\n*\n夜明けの灯台\n\nvarnok\n*\n"));
    seeds.Write("fuzz_effect_script", "every_kind",
                LoadedScript(":A\nF,10,FGGG,20\n:B\nT,30,FF0000,40\n:C\nN,5,5\n:D\nS,1,2,3\n"));
    // fuzz_click_map: the section's name, a NUL, then the script.
    Bytes map = {'c', 'a', 'p', 'e', 0};
    // LoadedScript ends its lines with NULs too, so only the first NUL in the input separates the
    // name from the script.
    const Bytes script = LoadedScript(DemoScript(source, "map"));
    map.insert(map.end(), script.begin(), script.end());
    seeds.Write("fuzz_click_map", "cape", map);
}

void TextSeeds(SeedWriter& seeds) {
    // Input scripts are plain text with line feeds, so these go to the text overload of Write
    // without conversion.
    seeds.Write("fuzz_input_script", "clicks",
                "# a run\n100 click 400 300\n250 rclick 10 20\n300 move 5 5\n400 wheel -3\n");
    seeds.Write("fuzz_input_script", "keys",
                "0 key f1 down\n10 key f1 up\n20 char space\n30 char x\n40 mclick 1 1\n50 close\n");
    // A source with CR LF lines and a history block (its markers are
    // Shift-JIS already).
    Bytes source = ShiftJisLines(";スクリプト\n@gra A_CAPE\nテキスト\n", "\r\n");
    const auto append = [&source](std::string_view sjisLine) {
        // Copies bytes that are Shift-JIS already; sending them through ShiftJisLines would
        // convert them a second time.
        source.insert(source.end(), sjisLine.begin(), sjisLine.end());
        source.insert(source.end(), {'\r', '\n'});
    };
    append(edit_history::kBlockStart);
    // The text holds no line feed, so the empty `end` is never used; append adds the CR LF
    // instead.
    const Bytes history = ShiftJisLines(";2024/01/02 03:04:05 dev [行:3] 絵", "");
    // The view only borrows the bytes of `history`, which stays alive until append has copied
    // them.
    append(std::string_view(reinterpret_cast<const char*>(history.data()), history.size()));
    append(edit_history::kBlockEnd);
    seeds.Write("fuzz_edit_history", "with_history", source);
    // The counterpart without a history block, and with bare line feeds in place of CR LF.
    seeds.Write("fuzz_edit_history", "plain", ShiftJisLines("!V001=1\n@goto x\n>名前\n", "\n"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_make_seeds SOURCE_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path source = argv[1];
    // Handed to the groups below by reference, so a failure in one of them is still known at the
    // end.
    SeedWriter seeds(argv[2]);
    PictureSeeds(seeds);
    BmpSeeds(seeds);
    CursorSeeds(seeds);
    WadySeeds(seeds);
    VorbisSeeds(seeds);
    MovieSeeds(seeds);
    AnimationSeeds(seeds);
    ArchiveSeeds(seeds);
    SaveSeeds(seeds);
    ScriptSeeds(seeds, source);
    TextSeeds(seeds);
    // 1 means that at least one seed could not be made or written, though the others are in place;
    // 2, above, is a wrong call.
    return seeds.Failed() ? 1 : 0;
}

// The wady commands of vnktool and the sound step of build, run in-process.
#include <cmath>

#include "resources/format/ArchiveIndex.hpp"
#include "sound/format/VorbisDecode.hpp"
#include "sound/format/Wady.hpp"
#include "sound/format/WadyEncoder.hpp"
#include "sound/format/Wav.hpp"
#include "tools/VnktoolTestSupport.hpp"

namespace varnok::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;

bool Contains(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

// Samples are interleaved, and channel c carries hz * (c + 1), so the two sides of a stereo sound
// differ and a swap would show. 3000 stereo frames give 6000 samples; the peak of 9000 fits easily
// in 16 bits.
PcmSound Tone(std::uint16_t channels, std::uint32_t rate, std::size_t frames, double hz) {
    PcmSound sound{channels, rate, {}};
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            sound.samples.push_back(static_cast<std::int16_t>(
                std::lround(9000 * std::sin(2 * M_PI * hz * (c + 1) * double(f) / rate))));
    return sound;
}

// Uses EXPECT because GoogleTest's fatal ASSERT works only in functions that return void. After a
// failed read the caller gets an empty sound, so its own checks can go on.
PcmSound ReadBackWav(const Bytes& file) {
    std::string error;
    auto sound = ReadWav(file, &error);
    EXPECT_TRUE(sound) << error;
    return sound.value_or(PcmSound{});
}

TEST_F(VnktoolTest, WadyEncodeAndDecodeRoundTripThroughWav) {
    const PcmSound music = Tone(2, 22050, 3000, 300);
    const std::string wav = Write("music.wav", WriteWav(music));
    const ToolResult encoded =
        RunTool({"wady", "encode", "--codec", "delta", "--loop", "100", wav, At("music.wady")});
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    // Calling the encoder directly gives the bytes the command must write, the scale it must print
    // and the samples the file must decode to.
    const auto expected = EncodeWadyDelta(music, 100);
    ASSERT_TRUE(expected);
    EXPECT_EQ(Read(At("music.wady")), expected->object);
    EXPECT_TRUE(Contains(encoded.out, "delta (scale " + std::to_string(expected->deltaScale) +
                                          "), 2 channels, 22050 Hz, 3000 frames, loop at frame "
                                          "100"))
        << encoded.out;
    EXPECT_TRUE(Contains(encoded.out, " dB")) << encoded.out;

    const ToolResult decoded =
        RunTool({"wady", "decode", "--codec", "delta", At("music.wady"), At("back.wav")});
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    const PcmSound back = ReadBackWav(Read(At("back.wav")));
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.sampleRate, 22050u);
    // Compared with what the encoder says its bytes decode to, not with music, so loss in the
    // coding does not fail the test.
    EXPECT_EQ(back.samples, expected->decoded);

    const PcmSound effect = Tone(1, 11025, 1000, 500);
    const std::string effectWav = Write("effect.wav", WriteWav(effect));
    const ToolResult rampEncoded =
        RunTool({"wady", "encode", "--codec=ramp", effectWav, At("effect.wady")});
    ASSERT_EQ(rampEncoded.status, 0) << rampEncoded.err;
    // One channel is written in the singular, and the comma straight after the frame count shows
    // that no loop is mentioned.
    EXPECT_TRUE(Contains(rampEncoded.out, "ramp, 1 channel, 11025 Hz, 1000 frames, "))
        << rampEncoded.out;
    ASSERT_EQ(RunTool({"wady", "decode", "--codec", "ramp", At("effect.wady"), At("e.wav")}).status,
              0);
    EXPECT_EQ(ReadBackWav(Read(At("e.wav"))).samples, EncodeWadyRamp(effect)->decoded);
}

TEST_F(VnktoolTest, WadyCommandsRefuseBadInputAndWrongUsage) {
    const std::string wav = Write("short.wav", WriteWav(Tone(1, 8000, 50, 100)));
    const std::string notWady = Write("not.wady", BytesOf("RIFF but not a sound at all, no"));
    Bytes damagedWav = WriteWav(Tone(1, 8000, 50, 100));
    // The header still promises 50 frames of 2 bytes, 100 in all, but the last three bytes are
    // gone.
    damagedWav.resize(damagedWav.size() - 3);
    const std::string damaged = Write("damaged.wav", damagedWav);
    struct Case {
        std::vector<std::string> words;
        int status;
        std::string fragment;
    };
    // Status 1 is for input that cannot be used, 2 for a wrong command line. Loop frames count
    // from 0, so in a 50-frame sound 49 is the last one and 50 is refused. A loop with ramp, or a
    // negative one, is refused as wrong usage.
    const Case cases[] = {
        {{"wady", "decode", "--codec", "ramp", notWady, At("o")},
         1,
         notWady + ": not a WADY sound"},
        {{"wady", "decode", "--codec", "delta", At("missing.wady"), At("o")}, 1, "missing.wady"},
        {{"wady", "encode", "--codec", "ramp", damaged, At("o")},
         1,
         damaged + ": the data chunk is cut short"},
        {{"wady", "encode", "--codec", "delta", "--loop", "50", wav, At("o")},
         1,
         wav + ": the loop frame 50 is past the sound's 50 frames"},
        {{"wady", "encode", "--codec", "ramp", "--loop", "5", wav, At("o")},
         2,
         "--loop is for encoding with the delta codec"},
        {{"wady", "encode", "--codec", "delta", "--loop", "-5", wav, At("o")},
         2,
         "--loop takes a frame number, not \"-5\""},
        {{"wady", "encode", wav, At("o")}, 2, "wady needs --codec ramp or delta"},
        {{"wady", "decode", "--codec", "adpcm", wav, At("o")}, 2, "unknown codec \"adpcm\""},
        {{"wady", "decode", "--codec", "ramp", wav}, 2, "usage: vnktool wady"},
        {{"wady", "play", "--codec", "ramp", wav, At("o")}, 2, "unknown wady action \"play\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[1] + " " + c.words.back());
        const std::vector<std::string_view> args(c.words.begin(), c.words.end());
        std::ostringstream out, err;
        EXPECT_EQ(RunVnktool(args, out, err), c.status);
        EXPECT_TRUE(Contains(err.str(), c.fragment)) << err.str();
        // The cases that name an output share this path, so a file left by one would fail the
        // later ones too.
        EXPECT_FALSE(fs::exists(At("o")));
    }
}

class VnktoolSoundBuildTest : public VnktoolTest {
  protected:
    // The entry `name` of the media-layout archive at `path`.
    static Bytes EntryOf(const std::string& path, const std::string& name) {
        const Bytes archive = Read(path);
        std::string error;
        const auto index = ParseArchiveIndex(IndexLayout::Media, archive, &error);
        EXPECT_TRUE(index) << path << ": " << error;
        // The EXPECT above does not stop the function, so it returns here instead of using an
        // index that failed to parse; the caller then compares with empty bytes.
        if (!index) return {};
        const ArchiveEntry* entry = index->Find(name);
        EXPECT_TRUE(entry) << name;
        if (!entry) return {};
        // Checks the stored spelling apart from the lookup, so a hit on a name that differs only
        // in case fails here.
        EXPECT_EQ(entry->storedName, name);
        // Offsets count from the start of the archive, not from the end of its index. The bytes
        // are copied out, as archive ends with this call.
        return Bytes(archive.begin() + entry->offset,
                     archive.begin() + entry->offset + entry->size);
    }
};

// Each source folder feeds an archive of its own: se goes to vk_se0, seloop to vk_se2, bgm to
// vk_bgm, ogm to vk_ogm and voices to vk_ogg1. The sounds all differ, so one stored in the wrong
// place would not compare equal.
TEST_F(VnktoolSoundBuildTest, BuildEncodesEffectsAndMusicAndCopiesVorbis) {
    const PcmSound click = Tone(1, 22050, 500, 800);
    const PcmSound rain = Tone(2, 22050, 700, 200);
    // 3000 frames at 11025 Hz last about 0.27 seconds, short enough to bring the warning checked
    // below, which leaves the status at 0.
    const PcmSound theme = Tone(2, 11025, 3000, 150);
    // The sv suffix keeps the zero byte after OggS, where a plain C string would end. The rest is
    // no real Vorbis, so the entries match only if the build copies them untouched.
    const Bytes vorbisMusic = BytesOf("OggS\0\2 pretend Vorbis music"sv);
    const Bytes voice = BytesOf("OggS\0\2 pretend voice"sv);
    Write("src/scripts/main.txt", "@se SSE01\n");
    Write("src/sounds/se/SSE01.wav", WriteWav(click));
    Write("src/sounds/se/notes.txt", "not a sound");
    Write("src/sounds/seloop/Rain.WAV", WriteWav(rain));
    Write("src/sounds/bgm/M01.wav", WriteWav(theme));
    // A space before the number and a newline after it are accepted.
    Write("src/sounds/bgm/M01.loop", " 1200\n");
    Write("src/sounds/ogm/M02.ogg", vorbisMusic);
    Write("src/voices/v0001.ogg", voice);
    const PcmSound spoken = Tone(1, 22050, 400, 2000);
    Write("src/voices/v0002.wav", WriteWav(spoken));
    const std::string game = At("game");
    const ToolResult built = RunTool({"build", At("src"), "-o", game});
    ASSERT_EQ(built.status, 0) << built.err;
    // Less than four seconds of music: the streamer's first fill runs past it.
    EXPECT_TRUE(Contains(built.err, "M01.wav: warning: shorter than the 4 seconds")) << built.err;

    EXPECT_EQ(EntryOf(game + "/vk_se0.vnk", "SSE01"), EncodeWadyRamp(click)->object);
    EXPECT_EQ(EntryOf(game + "/vk_se2.vnk", "Rain"), EncodeWadyRamp(rain)->object);
    const Bytes music = EntryOf(game + "/vk_bgm.vnk", "M01");
    EXPECT_EQ(music, EncodeWadyDelta(theme, 1200)->object);
    // The header counts samples over both channels: frame 1200 times 2 channels is 2400.
    EXPECT_EQ(ReadWadyHeader(music)->loopStart, 2400u);
    EXPECT_EQ(EntryOf(game + "/vk_ogm.vnk", "M02"), vorbisMusic);
    EXPECT_EQ(EntryOf(game + "/vk_ogg1.vnk", "v0001"), voice);
    // A WAV voice is encoded as Ogg Vorbis.
    const auto decoded = DecodeVorbis(EntryOf(game + "/vk_ogg1.vnk", "v0002"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rate, 22050u);
    EXPECT_EQ(decoded->channels, 1);
    // The voice is mono, so samples equal frames, and the length may be off by up to 4 from 400.
    // Values are not compared, since Vorbis is lossy.
    EXPECT_NEAR(static_cast<double>(decoded->samples.size()), spoken.samples.size(), 4);

    // Without looping effects an old vk_se2.vnk goes; the others stay.
    fs::remove_all(At("src/sounds/seloop"));
    // Builds into the same game folder, where vk_se2.vnk still lies from the first build.
    ASSERT_EQ(RunTool({"build", At("src"), "-o", game}).status, 0);
    EXPECT_FALSE(fs::exists(game + "/vk_se2.vnk"));
    EXPECT_TRUE(fs::exists(game + "/vk_se0.vnk"));
    EXPECT_TRUE(fs::exists(game + "/vk_ogg1.vnk"));
}

TEST_F(VnktoolSoundBuildTest, BuildRefusesSoundsThatCannotBeStored) {
    const Bytes wav = WriteWav(Tone(1, 8000, 100, 300));
    Bytes damaged = wav;
    damaged.resize(damaged.size() - 1);
    // Names clash without regard to case, and also between se and seloop or bgm and ogm, although
    // those go to separate archives. Loop frame 100 is refused because the last of 100 frames is
    // 99. The streaming limit is on the rate, not the length: 2 * 48000 = 96000 is above 88200
    // even for 10 frames.
    const RefusedBuild cases[] = {
        {"same-name-once-and-looping",
         {{"sounds/se/Boom.wav", wav}, {"sounds/seloop/BOOM.wav", wav}},
         "sounds/seloop/BOOM.wav: the sound name \"BOOM\" is also the name of "},
        {"same-track-twice",
         {{"sounds/bgm/M03.wav", wav}, {"sounds/ogm/m03.ogg", BytesOf("OggS")}},
         "m03.ogg: the sound name \"m03\" is also the name of "},
        {"damaged-wav", {{"sounds/se/bad.wav", damaged}}, "bad.wav: the data chunk is cut short"},
        {"not-ogg", {{"voices/v1.ogg", BytesOf("RIFF")}}, "v1.ogg: not an Ogg file"},
        {"bad-loop",
         {{"sounds/bgm/M01.wav", wav}, {"sounds/bgm/M01.loop", BytesOf("soon")}},
         "M01.loop: the loop frame is not a frame number"},
        {"loop-past-the-end",
         {{"sounds/bgm/M01.wav", wav}, {"sounds/bgm/M01.loop", BytesOf("100")}},
         "M01.wav: the loop frame 100 is past the sound's 100 frames"},
        {"too-fast-to-stream",
         {{"sounds/bgm/M01.wav", WriteWav(Tone(2, 48000, 10, 300))}},
         "M01.wav: streamed music can have at most 88200 samples a second"},
    };
    ExpectBuildsRefused(cases);
}

TEST_F(VnktoolSoundBuildTest, BuildWarnsAboutMusicNamesNoTrackNumberReaches) {
    Write("src/scripts/main.txt", "a\n");
    // The names that pass fit a number written with at least two digits, in either case: 7 as M07,
    // 100 as m100. M1 lacks the zero, M012 has one too many and theme holds no number.
    for (const char* name : {"M1", "M012", "theme", "M07", "m100"})
        Write(std::string("src/sounds/ogm/") + name + ".ogg", BytesOf("OggS"));
    const ToolResult built = RunTool({"build", At("src"), "-o", At("game")});
    ASSERT_EQ(built.status, 0) << built.err;
    for (const char* never : {"\"M1\"", "\"M012\"", "\"theme\""})
        EXPECT_TRUE(Contains(built.err, std::string(never) + " is never played")) << never;
    EXPECT_FALSE(Contains(built.err, "\"M07\""));
    EXPECT_FALSE(Contains(built.err, "\"m100\""));
}

}  // namespace
}  // namespace varnok::testing

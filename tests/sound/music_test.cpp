#include <gtest/gtest.h>

#include <cstring>

#include "support/SoundGame.hpp"

namespace varnok {
namespace {

using test::Bytes;
using test::StartedNames;
using Names = std::vector<std::string>;
using Kind = SoundCall::Kind;

// Tracks at 1,000 Hz mono: one ring segment is 2,000 bytes, the first fill
// takes 4,000 bytes of data. Every byte is the step code 1, which adds 2, so
// sample i of the data is 2 (i + 1) counted from the last predictor value.
constexpr std::uint32_t kRate = 1000;

Bytes RisingTrack(std::size_t length, std::uint32_t loopStart = 0, std::int16_t loopLeft = 0) {
    return test::DeltaTrack(1, kRate, 1, Bytes(length, 0x01), loopStart, loopLeft);
}

const Bytes& VorbisTrack() {
    static const Bytes track =
        test::EncodeOggVorbis(1, 22050, test::Sine(1, 22050, 440, 11025, 8000));
    return track;
}

std::unique_ptr<test::TestGame> MusicGame(test::SoundGameOptions options = {}) {
    return test::StartSoundGame(":idle\n",
                                {{"vk_bgm.vnk",
                                  {{"M01", RisingTrack(6000)},
                                   {"M07", RisingTrack(5000)},
                                   {"M100", RisingTrack(4000)},
                                   {"M20", test::DeltaTrack(2, 48000, 1, Bytes(400000, 1))},
                                   {"M21", RisingTrack(3999)},
                                   {"M22", RisingTrack(5000, 5000)}}},
                                 {"vk_ogm.vnk", {{"M30", VorbisTrack()}, {"M07", VorbisTrack()}}}},
                                options);
}

int StartedCount(const test::TestGame& game) {
    return static_cast<int>(
        test::CallsOfKind(const_cast<test::TestGame&>(game).platform(), Kind::Started).size());
}

TEST(Music, TrackNumbersNameTheirEntriesAndTheSameTrackIsNotRestarted) {
    auto game = MusicGame();
    MusicStream& music = game->engine().music;
    music.Music(7);
    EXPECT_EQ(StartedNames(game->platform()), (Names{"3:M07"}));  // the streamed one wins
    EXPECT_EQ(game->S(3), 7);
    EXPECT_EQ(game->S(5), 7);
    game->RunFor(300);
    music.Music(7);
    EXPECT_EQ(StartedCount(*game), 1);
    music.Music(100);
    EXPECT_EQ(StartedNames(game->platform()), (Names{"3:M07", "3:M100"}));
    EXPECT_TRUE(game->engine().sound.slots.Loops(kMusicRingSlot));

    // A track found nowhere: the number is taken, the music goes on.
    music.Music(9);
    EXPECT_EQ(game->S(5), 9);
    EXPECT_EQ(game->engine().sound.slots.Name(kMusicRingSlot), "M100");
}

TEST(Music, StoppingOrFadingWithNothingPlayingDoesNothing) {
    auto game = MusicGame();
    game->engine().commands.Dispatch("@music 0");
    game->engine().commands.Dispatch("@music -100");
    EXPECT_TRUE(game->platform().soundCalls.empty());
    EXPECT_EQ(game->S(3), 0);
}

TEST(Music, AFadeOfOneHundredReachesSilenceInThirtyTicksThenStops) {
    auto game = MusicGame();
    Engine& engine = game->engine();
    engine.commands.Dispatch("@music 1");
    game->RunFor(200);
    engine.commands.Dispatch("@music -100");
    EXPECT_EQ(game->S(5), 0);  // from the moment of the request
    EXPECT_EQ(game->S(3), 0);
    for (int tick = 1; tick < 30; ++tick) {
        engine.Timer1Timer();
        ASSERT_TRUE(engine.sound.slots.Holds(kMusicRingSlot)) << tick;
        EXPECT_EQ(engine.sound.slots.mixer().Volume(kMusicRingSlot), -1 - 100 * tick);
    }
    engine.Timer1Timer();
    EXPECT_FALSE(engine.sound.slots.Holds(kMusicRingSlot));
    EXPECT_EQ(engine.music.source, MusicStream::Source::None);
}

TEST(Music, WithTheSwitchOffTheRequestIsKeptForWhenItComesOn) {
    auto game = MusicGame();
    Engine& engine = game->engine();
    engine.music.Music(1);
    engine.settings.musicEnabled = 0;
    engine.music.RestartMusic();  // the settings dialog does this on a change
    EXPECT_FALSE(engine.sound.slots.Holds(kMusicRingSlot));
    engine.music.Music(7);
    EXPECT_EQ(game->S(3), 7);
    EXPECT_EQ(game->S(5), 0);
    EXPECT_EQ(StartedCount(*game), 1);
    engine.settings.musicEnabled = 1;
    engine.music.RestartMusic();
    EXPECT_EQ(game->S(3), 7);
    EXPECT_EQ(game->S(5), 7);
    EXPECT_EQ(engine.sound.slots.Name(kMusicRingSlot), "M07");
}

TEST(Music, AStartInTheBackgroundIsRetriedEveryThirdTick) {
    auto game = MusicGame();
    Engine& engine = game->engine();
    game->platform().windowFocused = false;
    engine.music.Music(7);
    EXPECT_EQ(game->S(5), 7);
    for (int tick = 0; tick < 6; ++tick)
        engine.Timer1Timer();
    EXPECT_EQ(StartedCount(*game), 0);
    game->platform().windowFocused = true;
    engine.Timer1Timer();
    engine.Timer1Timer();
    EXPECT_EQ(StartedCount(*game), 0);
    engine.Timer1Timer();  // the retry finds the window active
    EXPECT_EQ(StartedNames(game->platform()), (Names{"3:M07"}));

    // A stop in between cancels a pending start.
    engine.music.Music(0);
    game->platform().windowFocused = false;
    engine.music.Music(1);
    game->platform().windowFocused = true;
    engine.music.Music(0);
    for (int tick = 0; tick < 10; ++tick)
        engine.Timer1Timer();
    EXPECT_EQ(StartedCount(*game), 1);
}

TEST(Music, TracksTheStreamCannotCarryAreRefusedWithAWarning) {
    struct Case {
        int track;
        const char* warning;
    } cases[] = {{20, "88200"}, {21, "four seconds"}, {22, "loop point"}};
    for (const Case& c : cases) {
        auto game = MusicGame();
        game->engine().music.Music(c.track);
        EXPECT_FALSE(game->engine().sound.slots.Holds(kMusicRingSlot)) << c.track;
        EXPECT_EQ(game->engine().music.source, MusicStream::Source::None);
        EXPECT_TRUE(game->diagnostics.Contains(c.warning)) << c.track;
    }
}

// The ring as heard, against the stream it should carry: the data from its
// start, then from the loop point over and over, the predictor taking the
// loop value at every wrap.
TEST(MusicStreaming, TheLoopSeamContinuesWithoutAGap) {
    struct Case {
        std::size_t length;
        std::uint32_t loopStart;
        std::int16_t loopValue;
    } cases[] = {
        {5500, 1500, 100},  // the wrap falls inside a refill
        {5000, 1000, -40},  // the data is a whole number of seconds
        {4000, 3999, 7},    // a loop of one sample, many wraps in each refill
    };
    for (const Case& c : cases) {
        test::SoundGameOptions options;
        options.deviceRate = kRate;  // no resampling: the ring is heard sample for sample
        options.capture = true;
        auto game = test::StartSoundGame(
            ":idle\n", {{"vk_bgm.vnk", {{"M02", RisingTrack(c.length, c.loopStart, c.loopValue)}}}},
            options);
        game->RunFor(123);
        const std::size_t first = game->platform().capturedAudio.size() / 2;
        game->engine().music.Music(2);
        game->RunFor(16000);
        const auto& heard = game->platform().capturedAudio;
        ASSERT_GE(heard.size() / 2, first + 15000);
        int mismatches = 0;
        for (std::size_t i = 0; i < 15000 && mismatches < 5; ++i) {
            int expected;
            if (i < c.length) {
                expected = 2 * static_cast<int>(i + 1);
            } else {
                const std::size_t k = (i - c.length) % (c.length - c.loopStart);
                expected = c.loopValue + 2 * static_cast<int>(k + 1);
            }
            const std::int16_t left = heard[(first + i) * 2], right = heard[(first + i) * 2 + 1];
            if (left != expected || right != expected) {
                ++mismatches;
                ADD_FAILURE() << "length " << c.length << ": sample " << i << " is " << left
                              << ", expected " << expected;
            }
        }
    }
}

TEST(MusicStreaming, PlayOnceFallsSilentAtTheWrapAndKeepsCycling) {
    test::SoundGameOptions options;
    options.deviceRate = kRate;
    options.capture = true;
    auto game = test::StartSoundGame(
        ":idle\n", {{"vk_bgm.vnk", {{"M03", RisingTrack(5500, 1500, 100)}}}}, options);
    game->engine().state.variables.S(57) = 1;
    const std::size_t first = game->platform().capturedAudio.size() / 2;
    game->engine().music.Music(3);
    game->RunFor(12000);
    EXPECT_EQ(game->S(57), 2);
    EXPECT_EQ(game->S(5), 3);  // it still counts as playing
    EXPECT_TRUE(game->engine().sound.slots.IsPlaying(kMusicRingSlot));
    const auto& heard = game->platform().capturedAudio;
    EXPECT_EQ(heard[(first + 5499) * 2], 11000);
    for (std::size_t i = 5500; i < 11000; ++i)
        ASSERT_EQ(heard[(first + i) * 2], 0) << i;
}

// Each segment of the ring is resampled to the device's rate as it is
// refilled: past the first pass the device's thread copies those frames
// nearly all the time (the mixer's tests prove them the same to the bit).
TEST(MusicStreaming, RefilledSegmentsPlayFromFramesResampledAsTheyWereWritten) {
    auto game = MusicGame();
    game->engine().music.Music(1);
    game->RunFor(4500);
    const Mixer& mixer = game->engine().sound.slots.mixer();
    int resampled = 0;
    for (int i = 0; i < 100; ++i) {
        game->RunFor(97);
        resampled += mixer.PlaysResampled(kMusicRingSlot) ? 1 : 0;
    }
    EXPECT_GE(resampled, 90);
}

TEST(Music, VorbisTracksLoopWholeInTheTrackSlot) {
    auto game = MusicGame();
    Engine& engine = game->engine();
    engine.music.Music(1);
    engine.music.Music(30);
    EXPECT_FALSE(engine.sound.slots.Holds(kMusicRingSlot));  // the streamed track stopped
    EXPECT_TRUE(engine.music.WholeTrackMusic());
    EXPECT_TRUE(engine.sound.slots.Loops(kTrackSlot));
    game->RunFor(2000);  // half a second long, and still playing
    EXPECT_TRUE(engine.sound.slots.IsPlaying(kTrackSlot));

    // Fades reach it too.
    engine.music.Music(-1000);
    for (int tick = 0; tick < 3; ++tick)
        engine.Timer1Timer();
    EXPECT_EQ(engine.sound.slots.mixer().Volume(kTrackSlot), -3001 + 1000);
    engine.Timer1Timer();
    EXPECT_FALSE(engine.sound.slots.Holds(kTrackSlot));

    // An animation's sound takes the slot over and ends the music.
    engine.music.Music(30);
    engine.sound.PlayAnimationSound(test::DeltaTrack(1, 1000, 1, Bytes(100, 0x81)));
    EXPECT_FALSE(engine.music.WholeTrackMusic());
    engine.music.StopMusic();
    EXPECT_TRUE(engine.sound.slots.Holds(kTrackSlot));  // not music: left alone
}

class MemoryStream final : public SoundStreamReader {
  public:
    explicit MemoryStream(Bytes bytes) : bytes_(std::move(bytes)) {}
    bool Seek(std::uint64_t position) override {
        if (position > bytes_.size()) return false;
        position_ = static_cast<std::size_t>(position);
        return true;
    }
    std::size_t Read(std::span<std::uint8_t> out) override {
        const std::size_t count = std::min(out.size(), bytes_.size() - position_);
        std::memcpy(out.data(), bytes_.data() + position_, count);
        position_ += count;
        return count;
    }

  private:
    Bytes bytes_;
    std::size_t position_ = 0;
};

TEST(Music, AnimationsStreamTheirTrackThroughTheRingAndLeaveTheNumber) {
    auto game = MusicGame();
    Engine& engine = game->engine();
    engine.music.Music(1);
    // The animation file: 10 bytes of something else, then the track.
    Bytes file(10, 0xEE);
    const Bytes track = RisingTrack(6000);
    file.insert(file.end(), track.begin(), track.end());
    MemoryStream stream(file);
    engine.music.StartAnimationMusic(stream, 10);
    EXPECT_EQ(engine.music.source, MusicStream::Source::Animation);
    EXPECT_EQ(engine.sound.slots.Name(kMusicRingSlot), "(animation)");
    EXPECT_EQ(game->S(5), 1);
    game->RunFor(3000);  // refills read through the stream
    EXPECT_TRUE(engine.sound.slots.IsPlaying(kMusicRingSlot));
    engine.music.StopAnimationMusic();
    EXPECT_FALSE(engine.sound.slots.Holds(kMusicRingSlot));
    EXPECT_EQ(game->S(5), 1);
    game->RunFor(200);
    EXPECT_FALSE(engine.sound.slots.Holds(kMusicRingSlot));  // nothing restarts it

    MemoryStream notWady(Bytes(100, 0));
    engine.music.StartAnimationMusic(notWady, 0);
    EXPECT_EQ(engine.music.source, MusicStream::Source::None);
}

TEST(Music, ClosingTheWindowStopsTheMusic) {
    auto game = MusicGame();
    game->engine().music.Music(7);
    ASSERT_TRUE(game->engine().Close());
    EXPECT_FALSE(game->engine().sound.slots.Holds(kMusicRingSlot));
    EXPECT_EQ(game->S(5), 0);
}

}  // namespace
}  // namespace varnok

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Files.hpp"
#include "graphics/movie/MovieDecoder.hpp"
#include "movie-encoder/MovieEncoder.hpp"
#include "sound/format/Wav.hpp"
#include "support/TempFolder.hpp"

namespace varnok {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kFrames = 25;
constexpr double kPi = 3.14159265358979323846;

// Frame i is grey at level 8 * i + 20, with a red square in the middle of the
// first half and a blue one in the second; the sound is a 440 Hz tone at half
// of full scale.
MovieRecipe OneSecond(int width = 320, int height = 240) {
    MovieRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.framesPerSecond = 25;
    recipe.frameCount = kFrames;
    recipe.drawFrame = [](int index, Surface& frame) {
        const auto grey = static_cast<std::uint8_t>(8 * index + 20);
        frame.Fill(grey, grey, grey);
        for (int y = frame.Height() / 4; y < frame.Height() * 3 / 4; ++y)
            for (int x = frame.Width() / 4; x < frame.Width() * 3 / 4; ++x) {
                std::uint8_t* p = frame.Row(y) + x * 3;
                p[0] = index < kFrames / 2 ? 0 : 230;
                p[1] = 0;
                p[2] = index < kFrames / 2 ? 230 : 0;
            }
    };
    recipe.sound = {2, 44100, {}};
    for (int i = 0; i < 44100; ++i) {
        const auto v = static_cast<std::int16_t>(16384 * std::sin(2 * kPi * 440 * i / 44100.0));
        recipe.sound.samples.push_back(v);
        recipe.sound.samples.push_back(v);
    }
    return recipe;
}

Bytes Encode(const MovieRecipe& recipe) {
    std::string error;
    auto movie = EncodeMovie(recipe, &error);
    EXPECT_TRUE(movie) << error;
    return movie.value_or(Bytes{});
}

const Bytes& OneSecondMovie() {
    static const Bytes movie = Encode(OneSecond());
    return movie;
}

struct Pixel {
    int blue, green, red;
};
Pixel At(const Surface& s, int x, int y) {
    const std::uint8_t* p = s.Row(y) + x * 3;
    return {p[0], p[1], p[2]};
}

struct Playback {
    std::vector<std::int64_t> frameTimes;
    std::vector<int> greyAtFrame;  // the level of a corner pixel of each frame
    std::vector<Surface> frames;
    std::vector<std::int16_t> sound;
};

// Plays the movie on a virtual clock in 10 ms steps, as the engine's loop
// would, taking the sound as it comes due.
Playback PlayToEnd(MovieDecoder& movie, int audioRate) {
    Playback played;
    Surface screen;
    std::vector<std::int16_t> chunk(static_cast<std::size_t>(audioRate / 100) * 2);
    for (std::int64_t t = 0; !movie.Finished() && t < 10000; t += 10) {
        if (movie.ShowFrameAt(t, screen)) {
            played.frameTimes.push_back(*movie.ShownFrameMs());
            played.greyAtFrame.push_back(At(screen, 20, 20).green);
            played.frames.push_back(screen);
        }
        const std::size_t got = movie.ReadAudio(chunk);
        played.sound.insert(played.sound.end(), chunk.begin(),
                            chunk.begin() + static_cast<std::ptrdiff_t>(got * 2));
    }
    return played;
}

TEST(MovieDecoder, PlaysAnEncodedSecondToItsEnd) {
    std::string error;
    auto movie = MovieDecoder::OpenMemory(OneSecondMovie(), "op.mpg", 48000, &error);
    ASSERT_TRUE(movie) << error;
    EXPECT_EQ(movie->FrameSize().width, 320);
    EXPECT_EQ(movie->FrameSize().height, 240);
    EXPECT_TRUE(movie->HasAudio());
    ASSERT_TRUE(movie->DurationMs());
    // Program streams tell their length from the times near their end.
    EXPECT_NEAR(static_cast<double>(*movie->DurationMs()), 1000, 100);

    const Playback played = PlayToEnd(*movie, 48000);
    ASSERT_EQ(played.frameTimes.size(), static_cast<std::size_t>(kFrames));
    // Times count from the movie's start, not from the stream's 0.5 s; the
    // movie starts with its sound, which the muxer places a little before
    // the first frame.
    const std::int64_t first = played.frameTimes[0];
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 40);
    for (int i = 0; i < kFrames; ++i) {
        EXPECT_EQ(played.frameTimes[i], first + 40 * i) << "frame " << i;
        EXPECT_NEAR(played.greyAtFrame[i], 8 * i + 20, 6) << "frame " << i;
    }
    EXPECT_TRUE(movie->VideoEnded());
    EXPECT_TRUE(movie->AudioEnded());
}

TEST(MovieDecoder, ScalesFramesToTheWholeScreenInTheirColours) {
    auto movie = MovieDecoder::OpenMemory(OneSecondMovie(), "op.mpg", 0, nullptr);
    ASSERT_TRUE(movie);
    const Playback played = PlayToEnd(*movie, 48000);
    ASSERT_EQ(played.frames.size(), static_cast<std::size_t>(kFrames));
    const Surface& first = played.frames.front();
    ASSERT_EQ(first.Width(), 800);
    ASSERT_EQ(first.Height(), 600);
    // The 4:3 frame fills the 4:3 screen: the middle is the red square, the
    // corners the grey around it.
    const Pixel red = At(first, 400, 300);
    EXPECT_NEAR(red.red, 230, 12);
    EXPECT_NEAR(red.green, 0, 12);
    EXPECT_NEAR(red.blue, 0, 12);
    EXPECT_NEAR(At(first, 2, 2).green, 20, 8);
    EXPECT_NEAR(At(first, 797, 597).green, 20, 8);
    const Pixel blue = At(played.frames.back(), 400, 300);
    EXPECT_NEAR(blue.blue, 230, 12);
    EXPECT_NEAR(blue.red, 0, 12);
    EXPECT_FALSE(movie->HasAudio());
    EXPECT_TRUE(played.sound.empty());
}

TEST(MovieDecoder, KeepsTheShapeOfAWideMovieWithBlackBars) {
    auto movie = MovieDecoder::OpenMemory(Encode(OneSecond(320, 180)), "wide.mpg", 0, nullptr);
    ASSERT_TRUE(movie);
    Surface screen;
    ASSERT_TRUE(movie->ShowFrameAt(0, screen));
    // 16:9 in 800 x 600: 800 x 450, from row 75 to row 524.
    for (const int y : {0, 74, 525, 599}) {
        const Pixel bar = At(screen, 400, y);
        EXPECT_EQ(bar.blue + bar.green + bar.red, 0) << "row " << y;
    }
    EXPECT_NEAR(At(screen, 2, 78).green, 20, 8);
    EXPECT_NEAR(At(screen, 400, 300).red, 230, 12);
}

TEST(MovieDecoder, ResamplesTheSoundToTheRateAsked) {
    auto movie = MovieDecoder::OpenMemory(OneSecondMovie(), "op.mpg", 48000, nullptr);
    ASSERT_TRUE(movie);
    const Playback played = PlayToEnd(*movie, 48000);
    const std::size_t frames = played.sound.size() / 2;
    // One second, plus at most the padding of the last MP2 frame and the
    // encoder's delay.
    EXPECT_GE(frames, 48000u);
    EXPECT_LE(frames, 48000u + 4000u);
    // The level of a sine at half of full scale, in the middle of the sound.
    double sum = 0;
    for (std::size_t i = 12000; i < 36000; ++i)
        sum += double(played.sound[2 * i]) * played.sound[2 * i];
    EXPECT_NEAR(std::sqrt(sum / 24000), 16384 / std::sqrt(2.0), 16384 * 0.08);
    // Both channels carry the tone.
    EXPECT_NEAR(played.sound[2 * 24000], played.sound[2 * 24000 + 1], 64);
}

TEST(MovieDecoder, OpensAMovieFile) {
    test::TempFolder folder;
    const auto file = folder / "op.mpg";
    ASSERT_EQ(WriteFileAtomically(file, OneSecondMovie()), "");
    std::string error;
    auto movie = MovieDecoder::OpenFile(file, 44100, &error);
    ASSERT_TRUE(movie) << error;
    EXPECT_EQ(PlayToEnd(*movie, 44100).frameTimes.size(), static_cast<std::size_t>(kFrames));
}

TEST(MovieDecoder, FramesPassedOverAreNotDrawn) {
    auto movie = MovieDecoder::OpenMemory(OneSecondMovie(), "op.mpg", 0, nullptr);
    ASSERT_TRUE(movie);
    Surface screen;
    // The first frame shows at once, even before its time.
    ASSERT_TRUE(movie->ShowFrameAt(0, screen));
    const std::int64_t first = *movie->ShownFrameMs();
    EXPECT_FALSE(movie->ShowFrameAt(first + 39, screen));
    ASSERT_TRUE(movie->ShowFrameAt(first + 12 * 40 + 20, screen));
    EXPECT_EQ(movie->ShownFrameMs(), first + 12 * 40);
    EXPECT_NEAR(At(screen, 20, 20).green, 8 * 12 + 20, 6);
    ASSERT_TRUE(movie->ShowFrameAt(5000, screen));
    EXPECT_EQ(movie->ShownFrameMs(), first + 24 * 40);
    EXPECT_TRUE(movie->VideoEnded());
}

struct RefusedCase {
    const char* label;
    Bytes bytes;
    const char* reason;
};

TEST(MovieDecoder, RefusesWhatIsNoMovieWithItsReason) {
    const Bytes movie = OneSecondMovie();
    const RefusedCase cases[] = {
        {"empty", {}, "not a movie FFmpeg can read"},
        {"text", Bytes(400, 'x'), "not a movie FFmpeg can read"},
        {"sound only", WriteWav({2, 44100, std::vector<std::int16_t>(8820, 100)}),
         "has no video stream"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(MovieDecoder::OpenMemory(c.bytes, "bad.mpg", 44100, &error)) << c.label;
        EXPECT_EQ(error.rfind("bad.mpg: ", 0), 0u) << c.label << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.label << ": " << error;
    }
}

TEST(MovieDecoder, AMissingFileIsRefusedWithItsName) {
    test::TempFolder folder;
    std::string error;
    EXPECT_FALSE(MovieDecoder::OpenFile(folder / "missing.mpg", 44100, &error));
    EXPECT_EQ(error.rfind((folder / "missing.mpg").string() + ": cannot be opened", 0), 0u)
        << error;
    EXPECT_FALSE(MovieDecoder::OpenFile(folder.Path(), 44100, &error)) << "a folder";
}

// Damage in the middle or a cut-off end costs frames, never the program.
TEST(MovieDecoder, PlaysDamagedMoviesAsFarAsTheyGo) {
    const Bytes movie = OneSecondMovie();
    Bytes scribbled = movie;
    std::uint32_t seed = 1;
    for (std::size_t i = scribbled.size() / 3; i < scribbled.size() / 2; ++i) {
        seed = seed * 22695477 + 1;
        scribbled[i] = static_cast<std::uint8_t>(seed >> 16);
    }
    const Bytes cut(movie.begin(), movie.begin() + static_cast<std::ptrdiff_t>(movie.size() / 2));
    for (const Bytes& damaged : {scribbled, cut}) {
        auto opened = MovieDecoder::OpenMemory(damaged, "damaged.mpg", 22050, nullptr);
        ASSERT_TRUE(opened);
        const Playback played = PlayToEnd(*opened, 22050);
        EXPECT_TRUE(opened->Finished());
        EXPECT_LE(played.frameTimes.size(), static_cast<std::size_t>(kFrames) + 2);
    }
}

TEST(MovieDecoder, TheDemoGameHasAnOpeningMovie) {
    std::string error;
    auto movie =
        MovieDecoder::OpenFile(std::filesystem::path(VARNOK_DEMO_GAME) / "op.mpg", 44100, &error);
    ASSERT_TRUE(movie) << error;
    EXPECT_TRUE(movie->HasAudio());
    const Playback played = PlayToEnd(*movie, 44100);
    EXPECT_EQ(played.frameTimes.size(), 75u);
    EXPECT_NEAR(static_cast<double>(played.sound.size() / 2), 3 * 44100, 4000);
    // It fades in from black to the cape.
    EXPECT_EQ(At(played.frames.front(), 400, 100).green, 0);
    EXPECT_GT(At(played.frames.back(), 400, 100).blue, 40);
}

}  // namespace
}  // namespace varnok

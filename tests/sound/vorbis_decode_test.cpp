#include <gtest/gtest.h>

#include <vector>

#include "sound/format/VorbisDecode.hpp"
#include "support/SoundFixtures.hpp"

namespace varnok {
namespace {

using Bytes = std::vector<std::uint8_t>;

// `size` bytes of 0x11 whose last `zeros` bytes are 0.
Bytes EndingInZeros(std::size_t size, std::size_t zeros) {
    Bytes bytes(size, 0x11);
    std::fill(bytes.end() - static_cast<long>(zeros), bytes.end(), 0);
    return bytes;
}

TEST(VorbisTrim, CutsTrailingSilenceInStepsOfFourButNeverBelowHalf) {
    struct Case {
        std::size_t size, zeros, length;
    } cases[] = {
        {30000, 1000, 30000},  // small sounds are played whole
        {30004, 0, 30000},     // above the threshold the last four bytes always go
        {30004, 3, 30000},     // a partly zero group of four stays
        {30004, 4, 29996},     {30004, 10, 29992},
        {40000, 12, 39984},    {40000, 30000, 20000},  // the cut stops once half is reached ...
        {40002, 30000, 19998},                         // ... checked before each step of four
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrimmedVorbisLength(EndingInZeros(c.size, c.zeros)), c.length)
            << c.size << " bytes, " << c.zeros << " zero";
}

TEST(VorbisDecode, DecodesAStreamFromMemoryWithItsFormatAndLength) {
    // A short stereo sound (under the trim threshold) keeps every frame.
    const auto samples = test::Sine(2, 22050, 440, 5000);
    const Bytes ogg = test::EncodeOggVorbis(2, 22050, samples);
    const auto sound = DecodeVorbis(ogg);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->rate, 22050u);
    EXPECT_EQ(sound->samples.size(), samples.size());
    // Lossy, but close: the middle of the tone is within a few percent.
    double error = 0, energy = 0;
    for (std::size_t i = 2000; i < 8000; ++i) {
        const double d = sound->samples[i] - samples[i];
        error += d * d;
        energy += static_cast<double>(samples[i]) * samples[i];
    }
    EXPECT_LT(error / energy, 0.01);
}

TEST(VorbisDecode, LongVoicesLoseTheirLastFourBytesAndTrailingSilence) {
    // 1 s of mono at 22,050 Hz: 44,100 bytes, above the threshold.
    const auto tone = test::Sine(1, 22050, 440, 22050, 20000);
    const auto loud = DecodeVorbis(test::EncodeOggVorbis(1, 22050, tone));
    ASSERT_TRUE(loud);
    EXPECT_EQ(loud->samples.size(), tone.size() - 2);

    // A short tone, then digital silence: the silence goes, down to about
    // half of the sound (the last step of four passes the half).
    auto toneThenSilence = test::Sine(1, 22050, 440, 22050, 20000);
    std::fill(toneThenSilence.begin() + 8000, toneThenSilence.end(), 0);
    const auto trimmed = DecodeVorbis(test::EncodeOggVorbis(1, 22050, toneThenSilence));
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->samples.size(), toneThenSilence.size() / 2 - 1);
}

TEST(VorbisDecode, DataThatIsNotVorbisIsRefused) {
    EXPECT_FALSE(DecodeVorbis(Bytes{}));
    EXPECT_FALSE(DecodeVorbis(Bytes(4000, 0x4F)));
    Bytes ogg = test::EncodeOggVorbis(1, 22050, test::Sine(1, 22050, 440, 3000));
    ogg.resize(60);  // the first page only
    EXPECT_FALSE(DecodeVorbis(ogg));
}

}  // namespace
}  // namespace varnok

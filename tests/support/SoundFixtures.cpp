/*
 * Makes small sound objects and sample runs in memory. The ramp and delta builders lay out header
 * and data themselves, and fill in the lengths before the header is turned into bytes, since those
 * bytes are not touched again. The Vorbis builder hands its samples to the encoder instead.
 */
#include "support/SoundFixtures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "sound/format/VorbisEncode.hpp"
#include "sound/format/Wady.hpp"
#include "sound/format/WadyEncoder.hpp"

namespace varnok::test {

namespace {

void AppendLe(Bytes& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

Bytes HeaderBytes(const WadyHeader& header) {
    const auto head = WriteWadyHeader(header);
    return Bytes(head.begin(), head.end());
}

}  // namespace

Bytes ConstantRampEffect(std::uint32_t rate, std::uint32_t frames, std::int16_t level) {
    WadyHeader header = MakeWadyHeader(1, rate);
    header.frameCount = frames;
    header.decodedLength = frames * 2;
    Bytes block = {0, 0, 0, 0};
    // The block's head already carries the first sample, so 5 frames need 4 codes. Testing for 0
    // keeps frames - 1 from wrapping to a huge count.
    const std::uint32_t codes = frames > 0 ? frames - 1 : 0;
    AppendLe(block, codes, 4);
    AppendLe(block, static_cast<std::uint16_t>(level), 2);
    block.insert(block.end(), codes, 0x01);  // step code 0: no change
    header.dataLength = static_cast<std::uint32_t>(block.size());
    Bytes object = HeaderBytes(header);
    object.insert(object.end(), block.begin(), block.end());
    return object;
}

Bytes DeltaTrack(std::uint16_t channels, std::uint32_t rate, std::uint8_t scale, const Bytes& data,
                 std::uint32_t loopStart, std::int16_t loopLeft, std::int16_t loopRight) {
    WadyHeader header = MakeWadyHeader(channels, rate);
    header.deltaScale = scale;
    header.dataLength = static_cast<std::uint32_t>(data.size());
    // One byte is one sample of one channel and decodes to two bytes: 1000 bytes in stereo make
    // 500 frames and a decoded length of 2000. channels must not be 0.
    header.frameCount = static_cast<std::uint32_t>(data.size() / channels);
    header.decodedLength = static_cast<std::uint32_t>(data.size() * 2);
    header.loopStart = loopStart;
    header.loopPredictorLeft = loopLeft;
    header.loopPredictorRight = loopRight;
    Bytes object = HeaderBytes(header);
    object.insert(object.end(), data.begin(), data.end());
    return object;
}

Bytes EncodeOggVorbis(std::uint16_t channels, std::uint32_t rate,
                      std::span<const std::int16_t> samples) {
    const PcmSound sound{channels, rate, {samples.begin(), samples.end()}};
    auto ogg = EncodeVorbis(sound);
    if (!ogg) throw std::runtime_error("vorbisenc refuses the format");
    return *ogg;
}

std::vector<std::int16_t> Sine(std::uint16_t channels, std::uint32_t rate, double frequency,
                               std::uint32_t frames, double amplitude) {
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(frames) * channels);
    const double pi = 3.14159265358979323846;
    for (std::uint32_t f = 0; f < frames; ++f) {
        // At 48000 Hz a 480 Hz tone repeats every 100 frames and reaches its peak at frame 25. The
        // amplitude must stay within 32767 to fit the 16-bit cast.
        const double value = amplitude * std::sin(2 * pi * frequency * f / rate);
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<std::int16_t>(std::lrint(value)));
    }
    return samples;
}

}  // namespace varnok::test

// The parts the two WADY encoders share: the header and the quality measure.
#include "sound/format/WadyEncoder.hpp"

#include <cmath>
#include <limits>

#include "core/ByteWriter.hpp"

namespace varnok {

// Fills in what follows from the format alone; the encoder sets scale, lengths and loop fields
// before WriteWadyHeader. The channel count is stored twice because DecodeWadyDelta reads the
// outer field and DecodeWadyRamp the one in `format`.
WadyHeader MakeWadyHeader(std::uint16_t channels, std::uint32_t sampleRate) {
    WadyHeader header;
    header.channels = channels;
    header.sampleRate = sampleRate;
    header.format.formatTag = 1;
    header.format.channels = channels;
    header.format.samplesPerSecond = sampleRate;
    header.format.blockAlign = static_cast<std::uint16_t>(2 * channels);
    // Needs blockAlign set first: 44,100 Hz stereo gives 4 and 176,400.
    header.format.averageBytesPerSecond = sampleRate * header.format.blockAlign;
    header.format.bitsPerSample = 16;
    return header;
}

// The order and widths must mirror ReadWadyHeader, and the fields must add up to exactly the 48
// bytes of the array copied into below.
std::array<std::uint8_t, kWadyHeaderSize> WriteWadyHeader(const WadyHeader& header) {
    ByteWriter out;
    const auto u16 = [&out](std::uint16_t value) {
        out.U8(static_cast<std::uint8_t>(value));
        out.U8(static_cast<std::uint8_t>(value >> 8));
    };
    out.FixedText("WADY", 4);
    // ReadWadyHeader skips this byte together with the magic.
    out.U8(0);
    out.U8(header.deltaScale);
    u16(header.channels);
    out.U32(header.sampleRate);
    out.U32(header.dataLength);
    out.U32(header.frameCount);
    out.U32(header.decodedLength);
    out.U32(header.loopStart);
    u16(static_cast<std::uint16_t>(header.loopPredictorLeft));
    u16(static_cast<std::uint16_t>(header.loopPredictorRight));
    const PcmFormat& format = header.format;
    u16(format.formatTag);
    u16(format.channels);
    out.U32(format.samplesPerSecond);
    out.U32(format.averageBytesPerSecond);
    u16(format.blockAlign);
    u16(format.bitsPerSample);
    std::array<std::uint8_t, kWadyHeaderSize> bytes{};
    std::copy(out.Data().begin(), out.Data().end(), bytes.begin());
    return bytes;
}

double SignalToNoiseDb(std::span<const std::int16_t> original,
                       std::span<const std::int16_t> decoded) {
    double signal = 0;
    double noise = 0;
    for (std::size_t i = 0; i < original.size(); ++i) {
        const double x = original[i];
        // Samples missing from `decoded` count as 0, so a short result lowers the ratio.
        const double error = x - (i < decoded.size() ? decoded[i] : 0);
        signal += x * x;
        noise += error * error;
    }
    // Tested before the signal, so an exact copy of silence, or empty input, gives plus infinity.
    // Otherwise a signal energy of 1,000,000 against noise of 100 gives 40 dB.
    if (noise == 0) return std::numeric_limits<double>::infinity();
    if (signal == 0) return -std::numeric_limits<double>::infinity();
    return 10 * std::log10(signal / noise);
}

}  // namespace varnok

#include "support/SoundFixtures.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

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
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, static_cast<long>(rate), 0.4f) != 0)
        throw std::runtime_error("vorbisenc refuses the format");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    Bytes out;
    ogg_page page;
    auto appendPage = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage();

    // Every finished block goes out as packets and pages at once.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    appendPage();
            }
        }
    };
    const std::size_t frames = samples.size() / channels;
    for (std::size_t done = 0; done < frames;) {
        const std::size_t count = std::min<std::size_t>(1024, frames - done);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (std::size_t f = 0; f < count; ++f)
            for (int c = 0; c < channels; ++c)
                buffer[c][f] =
                    samples[(done + f) * channels + static_cast<std::size_t>(c)] / 32768.0f;
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        done += count;
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
    drain();
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage();
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<std::int16_t> Sine(std::uint16_t channels, std::uint32_t rate, double frequency,
                               std::uint32_t frames, double amplitude) {
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(frames) * channels);
    const double pi = 3.14159265358979323846;
    for (std::uint32_t f = 0; f < frames; ++f) {
        const double value = amplitude * std::sin(2 * pi * frequency * f / rate);
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<std::int16_t>(std::lrint(value)));
    }
    return samples;
}

}  // namespace varnok::test

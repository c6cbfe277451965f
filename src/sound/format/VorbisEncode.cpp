/*
 * Compresses 16-bit PCM into an Ogg Vorbis stream in memory. EncodeVorbis writes the three header
 * packets first, then feeds the sound in chunks through libvorbis: samples become blocks, blocks
 * become packets, and packets are gathered into pages that AppendPage adds to the result. One
 * Encoder holds the library state for all these stages and frees it on each way out.
 */
#include "sound/format/VorbisEncode.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace varnok {

namespace {

void AppendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The library's encoder state, released whatever way encoding ends.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool started = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    // The info and comment are set up by the constructor and so are cleared in any case; the other
    // three only once `started` is set. The info goes last because clearing the dsp state still
    // reads it.
    ~Encoder() {
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeVorbis(const PcmSound& sound, float quality) {
    if (sound.channels < 1 || sound.channels > 2 || sound.sampleRate == 0) return std::nullopt;
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, sound.channels, static_cast<long>(sound.sampleRate),
                               quality) != 0)
        return std::nullopt;
    if (vorbis_analysis_init(&e.dsp, &e.info) != 0) return std::nullopt;
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, 1);
    e.started = true;

    // Any refusal of the libraries ends the encoding without a result: a
    // stream cut short must never pass for the whole sound.
    std::vector<std::uint8_t> out;
    ogg_packet header, commentHeader, codeHeader;
    if (vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentHeader, &codeHeader) != 0 ||
        ogg_stream_packetin(&e.stream, &header) != 0 ||
        ogg_stream_packetin(&e.stream, &commentHeader) != 0 ||
        ogg_stream_packetin(&e.stream, &codeHeader) != 0)
        return std::nullopt;
    ogg_page page;
    // Flushing forces the headers out even if their page is not full, so that audio starts on a
    // new page.
    while (ogg_stream_flush(&e.stream, &page))
        AppendPage(out, page);

    // Takes out every block the encoder has ready. A blockout result of 0 means it needs more
    // input, which is success; a negative one is an error. Pages not yet full stay in the stream
    // for the next call.
    const auto drain = [&] {
        ogg_packet packet;
        int blocks = 0;
        while ((blocks = vorbis_analysis_blockout(&e.dsp, &e.block)) == 1) {
            if (vorbis_analysis(&e.block, nullptr) != 0 || vorbis_bitrate_addblock(&e.block) != 0)
                return false;
            int packets = 0;
            while ((packets = vorbis_bitrate_flushpacket(&e.dsp, &packet)) == 1) {
                if (ogg_stream_packetin(&e.stream, &packet) != 0) return false;
                while (ogg_stream_pageout(&e.stream, &page))
                    AppendPage(out, page);
            }
            if (packets < 0) return false;
        }
        return blocks == 0;
    };
    const std::size_t frames = sound.FrameCount();
    for (std::size_t at = 0; at < frames; at += 4096) {
        const int count = static_cast<int>(std::min<std::size_t>(4096, frames - at));
        float** buffer = vorbis_analysis_buffer(&e.dsp, count);
        if (!buffer) return std::nullopt;
        // libvorbis wants one float array per channel, so the interleaved samples are split up and
        // scaled: -32768 becomes -1.0 and 16384 becomes 0.5.
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < sound.channels; ++c)
                buffer[c][i] =
                    static_cast<float>(sound.samples[(at + i) * sound.channels + c]) / 32768.0f;
        if (vorbis_analysis_wrote(&e.dsp, count) != 0 || !drain()) return std::nullopt;
    }
    // Writing 0 frames tells the encoder that the input has ended, so it releases the samples it
    // was holding back.
    if (vorbis_analysis_wrote(&e.dsp, 0) != 0 || !drain()) return std::nullopt;
    while (ogg_stream_flush(&e.stream, &page))
        AppendPage(out, page);
    return out;
}

}  // namespace varnok

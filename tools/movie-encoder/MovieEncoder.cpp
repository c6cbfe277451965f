/*
 * Turns a recipe of drawn frames and PCM sound into an MPEG program stream held in memory.
 * EncodeMovie checks the recipe, opens the encoders and the muxer, then feeds pictures and sound
 * in time order. Packets pass from the encoders through Encoding::Encode to the muxer, whose
 * output reaches a ByteSink by way of the write and seek callbacks. One Encoding object owns the
 * FFmpeg state, and its single frame and packet serve both tracks. The streams must exist before
 * the header is written, and the encoders must be drained before the trailer.
 */
#include "movie-encoder/MovieEncoder.hpp"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

namespace varnok {

namespace {

struct ByteSink {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
};

int WriteBytes(void* opaque, std::uint8_t* data, int size) {
    auto& sink = *static_cast<ByteSink*>(opaque);
    const std::size_t count = static_cast<std::size_t>(std::max(size, 0));
    // Grows only when the write passes the end, so a write after a seek back replaces bytes in
    // place. After a seek beyond the end, resize fills the gap with zeros: with 100 bytes and
    // position 120, writing 10 gives 130 bytes, of which 100 to 119 are zero.
    if (sink.bytes.size() < sink.position + count) sink.bytes.resize(sink.position + count);
    std::memcpy(sink.bytes.data() + sink.position, data, count);
    sink.position += count;
    return size;
}

std::int64_t SeekBytes(void* opaque, std::int64_t offset, int whence) {
    auto& sink = *static_cast<ByteSink*>(opaque);
    std::int64_t target = 0;
    // AVSEEK_FORCE is a flag added to whence and has to be masked off before the cases can match.
    // AVSEEK_SIZE asks for the total size and leaves the position alone.
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return static_cast<std::int64_t>(sink.bytes.size());
        case SEEK_SET:
            target = offset;
            break;
        case SEEK_CUR:
            target = static_cast<std::int64_t>(sink.position) + offset;
            break;
        case SEEK_END:
            target = static_cast<std::int64_t>(sink.bytes.size()) + offset;
            break;
        default:
            return AVERROR(EINVAL);
    }
    if (target < 0) return AVERROR(EINVAL);
    sink.position = static_cast<std::size_t>(target);
    return target;
}

std::string ErrorText(const char* what, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

// Everything one encoding run holds, released in one place.
struct Encoding {
    // The AVIO context keeps a pointer to this sink, so the Encoding must stay where it is once
    // `io` is made.
    ByteSink sink;
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* converter = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

    // The free functions accept null, so a run that stopped halfway is released the same way.
    // avformat_free_context takes the streams with it but not `io`. The I/O buffer is freed
    // through io->buffer, since libavformat may have replaced the first one, and before
    // avio_context_free, which leaves it alone.
    ~Encoding() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(converter);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        avformat_free_context(format);
        if (io != nullptr) av_freep(&io->buffer);
        avio_context_free(&io);
    }

    // Sends `input` (nullptr drains) and writes the packets that come out.
    int Encode(AVCodecContext* codec, AVStream* stream, const AVFrame* input) {
        int result = avcodec_send_frame(codec, input);
        if (result < 0) return result;
        while ((result = avcodec_receive_packet(codec, packet)) == 0) {
            // Packets carry times in the codec's time base, while avformat_write_header may have
            // chosen another one for the stream.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves the packet blank, so the next
            // round can fill it again.
            if ((result = av_interleaved_write_frame(format, packet)) < 0) return result;
        }
        // EAGAIN means the encoder wants more input, EOF that draining is complete; both end the
        // loop normally.
        return result == AVERROR(EAGAIN) || result == AVERROR_EOF ? 0 : result;
    }
};

bool OpenVideo(Encoding& e, const MovieRecipe& recipe, std::string* error) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG1VIDEO);
    if (codec == nullptr) return *error = "no MPEG-1 video encoder", false;
    e.video = avcodec_alloc_context3(codec);
    e.video->width = recipe.width;
    e.video->height = recipe.height;
    e.video->time_base = {1, recipe.framesPerSecond};
    e.video->framerate = {recipe.framesPerSecond, 1};
    e.video->pix_fmt = AV_PIX_FMT_YUV420P;
    e.video->bit_rate = recipe.bitRate;
    // The program stream muxer wants to know the decoder's buffer size, and
    // the encoder takes one only with a peak rate.
    e.video->rc_max_rate = recipe.bitRate * 2;
    // At the default 2000000 bits per second the floor of 2097152 applies; at 4000000 the bit rate
    // is larger and is taken.
    e.video->rc_buffer_size = std::max(recipe.bitRate, 1 << 21);
    e.video->gop_size = 12;
    e.video->max_b_frames = 0;
    e.video->thread_count = 1;
    if (const int opened = avcodec_open2(e.video, codec, nullptr); opened < 0)
        return *error = ErrorText("MPEG-1 video", opened), false;
    e.videoStream = avformat_new_stream(e.format, nullptr);
    if (e.videoStream == nullptr) return *error = "out of memory", false;
    e.videoStream->time_base = e.video->time_base;
    avcodec_parameters_from_context(e.videoStream->codecpar, e.video);
    // The muxer reads the buffer size from the stream's side data.
    for (int i = 0; i < e.video->nb_coded_side_data; ++i) {
        const AVPacketSideData& side = e.video->coded_side_data[i];
        if (std::uint8_t* copy = av_stream_new_side_data(e.videoStream, side.type, side.size))
            std::memcpy(copy, side.data, side.size);
    }
    return true;
}

bool OpenAudio(Encoding& e, const MovieRecipe& recipe, std::string* error) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MP2);
    if (codec == nullptr) return *error = "no MP2 encoder", false;
    e.audio = avcodec_alloc_context3(codec);
    e.audio->sample_fmt = AV_SAMPLE_FMT_S16;
    e.audio->sample_rate = static_cast<int>(recipe.sound.sampleRate);
    av_channel_layout_default(&e.audio->ch_layout, recipe.sound.channels);
    e.audio->bit_rate = 64000 * recipe.sound.channels;
    e.audio->time_base = {1, e.audio->sample_rate};
    // Opening the encoder also sets frame_size, on which EncodeSoundFrame and the main loop
    // depend.
    if (const int opened = avcodec_open2(e.audio, codec, nullptr); opened < 0)
        return *error = ErrorText("MP2 sound", opened), false;
    e.audioStream = avformat_new_stream(e.format, nullptr);
    if (e.audioStream == nullptr) return *error = "out of memory", false;
    e.audioStream->time_base = e.audio->time_base;
    avcodec_parameters_from_context(e.audioStream->codecpar, e.audio);
    return true;
}

int EncodeVideoFrame(Encoding& e, const MovieRecipe& recipe, int index, Surface& picture) {
    // One surface serves all frames, so without this the parts drawFrame leaves alone would still
    // show the previous picture.
    picture.Fill(0, 0, 0);
    recipe.drawFrame(index, picture);
    // The frame last held a picture or sound that the encoder may still refer to. Letting go of it
    // and getting a new buffer keeps that data from being overwritten.
    av_frame_unref(e.frame);
    e.frame->format = AV_PIX_FMT_YUV420P;
    e.frame->width = recipe.width;
    e.frame->height = recipe.height;
    if (const int got = av_frame_get_buffer(e.frame, 0); got < 0) return got;
    const std::uint8_t* source[4] = {picture.Bytes().data(), nullptr, nullptr, nullptr};
    const int sourceStride[4] = {static_cast<int>(picture.Stride()), 0, 0, 0};
    sws_scale(e.converter, source, sourceStride, 0, recipe.height, e.frame->data,
              e.frame->linesize);
    e.frame->pts = index;
    return e.Encode(e.video, e.videoStream, e.frame);
}

// `firstFrame` counts sample frames, one value per channel, and must lie inside the sound: the
// subtraction for `have` is unsigned and would wrap otherwise.
int EncodeSoundFrame(Encoding& e, const PcmSound& sound, std::size_t firstFrame) {
    av_frame_unref(e.frame);
    e.frame->format = AV_SAMPLE_FMT_S16;
    e.frame->sample_rate = e.audio->sample_rate;
    e.frame->nb_samples = e.audio->frame_size;
    av_channel_layout_copy(&e.frame->ch_layout, &e.audio->ch_layout);
    if (const int got = av_frame_get_buffer(e.frame, 0); got < 0) return got;
    // The encoder takes whole frames: the last one is filled up with silence.
    const std::size_t channels = sound.channels;
    const std::size_t wanted = static_cast<std::size_t>(e.audio->frame_size) * channels;
    const std::size_t start = firstFrame * channels;
    // With a frame_size of 1152, stereo and 1000 frames left, 2304 values are wanted, 2000 are
    // copied and 304 are set to zero.
    const std::size_t have = std::min(wanted, sound.samples.size() - start);
    auto* target = reinterpret_cast<std::int16_t*>(e.frame->data[0]);
    std::copy_n(sound.samples.data() + start, have, target);
    std::fill(target + have, target + wanted, std::int16_t{0});
    e.frame->pts = static_cast<std::int64_t>(firstFrame);
    return e.Encode(e.audio, e.audioStream, e.frame);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeMovie(const MovieRecipe& recipe,
                                                     std::string* error) {
    std::string ignored;
    if (error == nullptr) error = &ignored;
    // The size must be even because YUV 4:2:0 stores colour at half the width and half the height.
    if (recipe.width <= 0 || recipe.height <= 0 || recipe.width % 2 != 0 ||
        recipe.height % 2 != 0 || recipe.framesPerSecond <= 0 || recipe.frameCount <= 0 ||
        !recipe.drawFrame)
        return *error = "a movie needs an even size, a frame rate, frames and a way to draw them",
               std::nullopt;
    const bool withSound = recipe.sound.FrameCount() > 0;
    if (withSound && recipe.sound.channels != 1 && recipe.sound.channels != 2)
        return *error = "the sound track must be mono or stereo", std::nullopt;

    Encoding e;
    if (const int made = avformat_alloc_output_context2(&e.format, nullptr, "mpeg", nullptr);
        made < 0)
        return *error = ErrorText("MPEG program stream", made), std::nullopt;
    if (!OpenVideo(e, recipe, error) || (withSound && !OpenAudio(e, recipe, error)))
        return std::nullopt;
    e.converter =
        sws_getContext(recipe.width, recipe.height, AV_PIX_FMT_BGR24, recipe.width, recipe.height,
                       AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    constexpr int kBufferSize = 32768;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    e.io = buffer
               ? avio_alloc_context(buffer, kBufferSize, 1, &e.sink, nullptr, WriteBytes, SeekBytes)
               : nullptr;
    // The buffer belongs to this function until avio_alloc_context succeeds; from then on the
    // Encoding's destructor frees it.
    if (e.io == nullptr) av_free(buffer);
    if (e.converter == nullptr || e.frame == nullptr || e.packet == nullptr || e.io == nullptr)
        return *error = "out of memory", std::nullopt;
    e.format->pb = e.io;
    e.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (const int written = avformat_write_header(e.format, nullptr); written < 0)
        return *error = ErrorText("MPEG program stream", written), std::nullopt;

    // Frames and sound go in in the order of their times.
    Surface picture(recipe.width, recipe.height);
    int nextFrame = 0;
    std::size_t nextSound = withSound ? 0 : recipe.sound.FrameCount();
    const std::size_t soundFrames = withSound ? recipe.sound.FrameCount() : 0;
    while (nextFrame < recipe.frameCount || nextSound < soundFrames) {
        // Compares nextFrame / framesPerSecond with nextSound / sampleRate, multiplied out to stay
        // in whole numbers; a tie goes to the picture. At 25 pictures per second and 48000 Hz,
        // frame 0 goes first. Frame 1 then waits while 48000 exceeds nextSound * 25, so with 1152
        // samples per step two sound frames go in before it (2304 * 25 = 57600). When one track
        // has run out, the other is taken without comparing.
        const bool videoFirst = nextSound >= soundFrames ||
                                (nextFrame < recipe.frameCount &&
                                 static_cast<std::int64_t>(nextFrame) * recipe.sound.sampleRate <=
                                     static_cast<std::int64_t>(nextSound) * recipe.framesPerSecond);
        int result = 0;
        if (videoFirst) {
            result = EncodeVideoFrame(e, recipe, nextFrame++, picture);
        } else {
            result = EncodeSoundFrame(e, recipe.sound, nextSound);
            // Advances by a full encoder frame even if the last one was padded, so nextSound may
            // end up past soundFrames.
            nextSound += static_cast<std::size_t>(e.audio->frame_size);
        }
        if (result < 0) return *error = ErrorText("encoding", result), std::nullopt;
    }
    // The encoder may still hold frames; a null input makes it hand them over, and this has to
    // happen before the trailer closes the stream.
    if (const int drained = e.Encode(e.video, e.videoStream, nullptr); drained < 0)
        return *error = ErrorText("MPEG-1 video", drained), std::nullopt;
    if (withSound)
        if (const int drained = e.Encode(e.audio, e.audioStream, nullptr); drained < 0)
            return *error = ErrorText("MP2 sound", drained), std::nullopt;
    if (const int ended = av_write_trailer(e.format); ended < 0)
        return *error = ErrorText("MPEG program stream", ended), std::nullopt;
    // Pushes what is left in the I/O buffer through WriteBytes, so that the sink is complete
    // before its bytes are moved out.
    avio_flush(e.io);
    return std::move(e.sink.bytes);
}

}  // namespace varnok

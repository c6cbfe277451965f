#include "graphics/movie/ffmpeg/MovieStream.hpp"

extern "C" {
#include <libavutil/mathematics.h>
}

namespace varnok {

namespace {

// A stream nobody pulls (the caller reads only the sound, say) must not
// gather the whole movie in memory.
constexpr std::size_t kMaxQueuedBytes = 32u << 20;

}  // namespace

MovieStream::~MovieStream() {
    for (AVPacket* packet : packets_)
        av_packet_free(&packet);
    avcodec_free_context(&codec_);
}

bool MovieStream::Open(AVFormatContext& format, int streamIndex) {
    if (streamIndex < 0 || static_cast<unsigned>(streamIndex) >= format.nb_streams) return false;
    AVStream* stream = format.streams[streamIndex];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (decoder == nullptr) return false;
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    if (codec == nullptr) return false;
    codec->thread_count = 1;  // decoding is pulled on the caller's thread
    codec->pkt_timebase = stream->time_base;
    if (avcodec_parameters_to_context(codec, stream->codecpar) < 0 ||
        avcodec_open2(codec, decoder, nullptr) < 0) {
        avcodec_free_context(&codec);
        return false;
    }
    stream_ = stream;
    codec_ = codec;
    index_ = streamIndex;
    return true;
}

void MovieStream::Queue(AVPacket* packet) {
    queuedBytes_ += static_cast<std::size_t>(packet->size);
    packets_.push_back(packet);
    while (queuedBytes_ > kMaxQueuedBytes && packets_.size() > 1) {
        AVPacket* oldest = packets_.front();
        packets_.pop_front();
        queuedBytes_ -= static_cast<std::size_t>(oldest->size);
        av_packet_free(&oldest);
    }
}

void MovieStream::SendQueuedPacket() {
    AVPacket* packet = packets_.front();
    packets_.pop_front();
    queuedBytes_ -= static_cast<std::size_t>(packet->size);
    // A packet the decoder rejects is damaged data: it is left out, and the
    // decoder picks up again at the next one it can use.
    avcodec_send_packet(codec_, packet);
    av_packet_free(&packet);
}

std::optional<std::int64_t> MovieStream::TimeOf(const AVFrame& frame, std::int64_t startTime,
                                                int unitsPerSecond) const {
    std::int64_t stamp = frame.best_effort_timestamp;
    if (stamp == AV_NOPTS_VALUE) stamp = frame.pts;
    if (stamp == AV_NOPTS_VALUE) return std::nullopt;
    const AVRational base = stream_->time_base;
    if (base.num <= 0 || base.den <= 0) return std::nullopt;
    const std::int64_t start = av_rescale_q(startTime, AV_TIME_BASE_Q, base);
    std::int64_t sinceStart = 0;
    if (__builtin_sub_overflow(stamp, start, &sinceStart)) return std::nullopt;
    return av_rescale_q(sinceStart, base, AVRational{1, unitsPerSecond});
}

}  // namespace varnok

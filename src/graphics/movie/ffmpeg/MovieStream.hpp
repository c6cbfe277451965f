#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace varnok {

// One decoded stream of an open movie: its decoder and the packets the
// demuxer has read for it but it has not decoded yet. The demuxer reads the
// streams interleaved, so while one of them is pulled the other's packets
// wait here.
class MovieStream {
  public:
    MovieStream() = default;
    ~MovieStream();
    MovieStream(const MovieStream&) = delete;
    MovieStream& operator=(const MovieStream&) = delete;

    // Opens the decoder for `stream`, single-threaded; false when there is
    // none or it refuses the stream's parameters.
    bool Open(AVFormatContext& format, int streamIndex);
    bool IsOpen() const { return codec_ != nullptr; }
    int Index() const { return index_; }
    const AVStream& Stream() const { return *stream_; }
    const AVCodecContext& Codec() const { return *codec_; }

    // Takes a packet of this stream over. A stream that is never pulled
    // keeps only the newest packets, up to a bound.
    void Queue(AVPacket* packet);

    // Decodes the next frame into `frame`, asking `demux` to read more
    // packets as needed (it returns false at the end of the data). Packets
    // the decoder rejects are skipped. false once the stream has ended.
    template <typename Demux>
    bool NextFrame(AVFrame& frame, Demux&& demux) {
        while (!ended_) {
            const int received = avcodec_receive_frame(codec_, &frame);
            if (received == 0) return true;
            // The end after draining, a decoder that failed for good, or a
            // drained one that still wants input: nothing more comes.
            if (received != AVERROR(EAGAIN) || flushed_) break;
            while (packets_.empty() && !flushed_) {
                if (demux()) continue;
                avcodec_send_packet(codec_, nullptr);  // drain what the decoder holds
                flushed_ = true;
            }
            if (!packets_.empty()) SendQueuedPacket();
        }
        ended_ = true;
        return false;
    }
    bool Ended() const { return ended_; }

    // The time of a decoded frame in `unitsPerSecond` from the movie's
    // start, which the container places at `startTime` (AV_TIME_BASE units).
    // nullopt when the frame carries no time.
    std::optional<std::int64_t> TimeOf(const AVFrame& frame, std::int64_t startTime,
                                       int unitsPerSecond) const;

  private:
    void SendQueuedPacket();

    AVStream* stream_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    int index_ = -1;
    std::deque<AVPacket*> packets_;
    std::size_t queuedBytes_ = 0;
    bool flushed_ = false;
    bool ended_ = false;
};

}  // namespace varnok

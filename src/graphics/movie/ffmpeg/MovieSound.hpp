#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

struct SwrContext;

namespace varnok {

// Turns a movie's decoded sound frames, whatever their format, rate and
// channels, into 16-bit interleaved stereo at one rate, and holds it until it
// is read.
class MovieSound {
  public:
    explicit MovieSound(int rate) : rate_(rate) {}
    ~MovieSound();
    MovieSound(const MovieSound&) = delete;
    MovieSound& operator=(const MovieSound&) = delete;

    int Rate() const { return rate_; }
    // Adds `frames` stereo frames of silence.
    void AddSilence(std::int64_t frames);
    // Resamples a decoded frame onto the end; a frame whose format cannot be
    // converted is left out.
    void Add(const AVFrame& frame);
    // Adds what the resampler still holds, at the end of the sound.
    void Drain();

    std::size_t BufferedFrames() const { return (samples_.size() - head_) / 2; }
    // Moves up to `stereo.size() / 2` frames out; returns how many.
    std::size_t Take(std::span<std::int16_t> stereo);

  private:
    bool Configure(const AVFrame& frame);
    void Convert(const std::uint8_t** input, int inputFrames);

    int rate_;
    SwrContext* resampler_ = nullptr;
    int inputRate_ = 0, inputFormat_ = -1;
    AVChannelLayout inputLayout_{};
    std::vector<std::int16_t> samples_;
    std::size_t head_ = 0;
};

}  // namespace varnok

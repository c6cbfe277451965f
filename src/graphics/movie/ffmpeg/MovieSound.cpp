/*
 * Add passes each decoded frame through Configure, which rebuilds the resampler when the input
 * format changes, and Convert, which appends the result to samples_. Take reads from head_, the
 * index of the first unread sample. Samples are left and right in turn, so head_ and the size stay
 * even, and a frame is two samples.
 */
#include "graphics/movie/ffmpeg/MovieSound.hpp"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace varnok {

namespace {

// Ten minutes of sound at 48 kHz held unread is a caller that reads none of
// it; the oldest goes.
constexpr std::size_t kMaxBufferedSamples = 2u * 48000 * 600;

}  // namespace

MovieSound::~MovieSound() {
    swr_free(&resampler_);
    av_channel_layout_uninit(&inputLayout_);
}

void MovieSound::AddSilence(std::int64_t frames) {
    if (frames <= 0) return;
    // Bounds a single call to 28,800,000 frames, however large a gap is asked for.
    const auto count =
        static_cast<std::size_t>(std::min<std::int64_t>(frames, kMaxBufferedSamples / 2));
    samples_.insert(samples_.end(), count * 2, 0);
}

bool MovieSound::Configure(const AVFrame& frame) {
    const int channels = frame.ch_layout.nb_channels;
    if (frame.sample_rate <= 0 || channels <= 0 || channels > 64 || frame.format < 0 ||
        frame.format >= AV_SAMPLE_FMT_NB)
        return false;
    // A frame that gives only a channel count, or whose layout cannot be copied, gets FFmpeg's
    // default layout for that count, such as stereo for 2.
    AVChannelLayout layout{};
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC ||
        av_channel_layout_copy(&layout, &frame.ch_layout) < 0)
        av_channel_layout_default(&layout, channels);
    const bool same = resampler_ != nullptr && frame.sample_rate == inputRate_ &&
                      frame.format == inputFormat_ &&
                      av_channel_layout_compare(&layout, &inputLayout_) == 0;
    if (same) {
        av_channel_layout_uninit(&layout);
        return true;
    }
    // The format changed in the middle: what the old resampler holds belongs
    // before the new frames.
    if (resampler_ != nullptr) Drain();
    swr_free(&resampler_);
    av_channel_layout_uninit(&inputLayout_);
    // The plain assignment hands over whatever the layout has allocated, so the local one is not
    // released after this.
    inputLayout_ = layout;
    inputRate_ = frame.sample_rate;
    inputFormat_ = frame.format;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2(&resampler_, &stereo, AV_SAMPLE_FMT_S16, rate_, &inputLayout_,
                            static_cast<AVSampleFormat>(inputFormat_), inputRate_, 0,
                            nullptr) < 0 ||
        swr_init(resampler_) < 0) {
        // Leaves resampler_ null, so the next frame configures again and Drain does nothing
        // meanwhile.
        swr_free(&resampler_);
        return false;
    }
    return true;
}

void MovieSound::Convert(const std::uint8_t** input, int inputFrames) {
    // An upper bound that includes samples held back from earlier calls. The buffer grows by that
    // much and is cut to what was really made; a failed conversion adds nothing.
    const int room = swr_get_out_samples(resampler_, inputFrames);
    if (room <= 0) return;
    const std::size_t end = samples_.size();
    samples_.resize(end + static_cast<std::size_t>(room) * 2);
    std::uint8_t* output = reinterpret_cast<std::uint8_t*>(samples_.data() + end);
    const int made = swr_convert(resampler_, &output, room, input, inputFrames);
    samples_.resize(end + static_cast<std::size_t>(std::max(made, 0)) * 2);
    // Drops the oldest sound by moving head_ alone; the memory is given back when Take next
    // compacts the buffer.
    if (samples_.size() - head_ > kMaxBufferedSamples)
        head_ = samples_.size() - kMaxBufferedSamples;
}

void MovieSound::Add(const AVFrame& frame) {
    if (frame.nb_samples <= 0 || !Configure(frame)) return;
    // extended_data reaches every plane, while data has room for only eight, too few for planar
    // sound with more channels.
    Convert(const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
}

void MovieSound::Drain() {
    // Null input makes swresample give out its delayed samples.
    if (resampler_ != nullptr) Convert(nullptr, 0);
}

std::size_t MovieSound::Take(std::span<std::int16_t> stereo) {
    // An odd last slot stays unwritten: room for 7 samples takes at most 3 frames.
    const std::size_t frames = std::min(stereo.size() / 2, BufferedFrames());
    if (frames == 0) return 0;
    std::memcpy(stereo.data(), samples_.data() + head_, frames * 2 * sizeof(std::int16_t));
    head_ += frames * 2;
    // Keep the buffer from growing: move the unread rest to the front once
    // the read part is the larger one.
    if (head_ > samples_.size() / 2) {
        samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    return frames;
}

}  // namespace varnok

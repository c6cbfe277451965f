#pragma once

#include <memory>
#include <string>

#include "graphics/movie/MovieByteSource.hpp"
#include "graphics/movie/MovieDecoder.hpp"

namespace varnok {

// A movie decoded by FFmpeg: its demuxer over the movie's bytes, the video
// stream's decoder and scaler, and the sound track's decoder and resampler.
class FfmpegMovieDecoder final : public MovieDecoder {
  public:
    // nullptr when the movie cannot be opened or holds no video that can be
    // decoded; `error` then says why, beginning with `name`.
    static std::unique_ptr<FfmpegMovieDecoder> Open(std::unique_ptr<MovieByteSource> source,
                                                    const std::string& name, int audioRate,
                                                    std::string* error);
    ~FfmpegMovieDecoder() override;

    Size FrameSize() const override;
    std::optional<std::int64_t> DurationMs() const override;
    bool HasAudio() const override;
    std::optional<std::int64_t> ShownFrameMs() const override;
    bool VideoEnded() const override;
    std::size_t ReadAudio(std::span<std::int16_t> stereo) override;
    bool AudioEnded() const override;

  protected:
    bool TakeDueFrame(std::int64_t timeMs) override;
    bool DrawTakenFrame(Surface& screen) override;

  private:
    struct Streams;
    explicit FfmpegMovieDecoder(std::unique_ptr<Streams> streams);
    std::unique_ptr<Streams> streams_;
};

}  // namespace varnok

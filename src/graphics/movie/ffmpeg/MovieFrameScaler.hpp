#pragma once

#include <cstdint>
#include <vector>

#include "core/Surface.hpp"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/rational.h>
}

struct SwsContext;

namespace varnok {

// Converts decoded video frames to BGR and scales them into a screen surface,
// fitted with their shape kept and black bars around them.
class MovieFrameScaler {
  public:
    MovieFrameScaler() = default;
    ~MovieFrameScaler();
    MovieFrameScaler(const MovieFrameScaler&) = delete;
    MovieFrameScaler& operator=(const MovieFrameScaler&) = delete;

    // Draws `frame` over the whole of `screen`. `streamAspect` is the pixel
    // aspect the container gives, used when the frame carries none. false,
    // with `screen` unchanged, when the frame cannot be converted.
    bool Draw(const AVFrame& frame, AVRational streamAspect, Surface& screen);

  private:
    bool Prepare(const AVFrame& frame, AVRational aspect, Size screen);

    SwsContext* scaler_ = nullptr;
    int width_ = 0, height_ = 0, format_ = -1;
    AVRational aspect_{0, 1};
    Size screen_{};
    Rect target_{};
    // swscale may write a little past the end of an output row, so frames are
    // scaled into this padded buffer first and copied row by row.
    std::vector<std::uint8_t> scaled_;
    int scaledStride_ = 0;
};

}  // namespace varnok

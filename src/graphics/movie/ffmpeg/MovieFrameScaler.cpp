/*
 * Draw first makes sure the swscale context matches the frame, its pixel aspect and the screen
 * size, then scales into scaled_, and only then writes the screen row by row. The context, target_
 * and scaled_ are kept between calls, so frames of one format set them up once. A null scaler_
 * marks the setup as invalid.
 */
#include "graphics/movie/ffmpeg/MovieFrameScaler.hpp"

#include <cstring>

#include "graphics/movie/MovieFit.hpp"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace varnok {

MovieFrameScaler::~MovieFrameScaler() {
    sws_freeContext(scaler_);
}

bool MovieFrameScaler::Prepare(const AVFrame& frame, AVRational aspect, Size screen) {
    if (scaler_ != nullptr && frame.width == width_ && frame.height == height_ &&
        frame.format == format_ && av_cmp_q(aspect, aspect_) == 0 &&
        screen.width == screen_.width && screen.height == screen_.height)
        return true;
    // Dropped before the checks, so a failure further down leaves scaler_ null and the next frame
    // tries again instead of matching old settings.
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    if (frame.width <= 0 || frame.height <= 0 ||
        av_image_check_size(static_cast<unsigned>(frame.width), static_cast<unsigned>(frame.height),
                            0, nullptr) < 0 ||
        av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format)) == nullptr)
        return false;
    target_ = FitMovieFrame({frame.width, frame.height}, aspect.num, aspect.den, screen);
    scaler_ = sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                             target_.width, target_.height, AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr,
                             nullptr, nullptr);
    if (scaler_ == nullptr) return false;
    width_ = frame.width;
    height_ = frame.height;
    format_ = frame.format;
    aspect_ = aspect;
    screen_ = screen;
    // Rounds a row up to a multiple of 64 bytes: a width of 638 needs 1914 and gets 1920. The
    // extra row allocated below takes writes that run past the last one.
    scaledStride_ = (target_.width * 3 + 63) / 64 * 64;
    scaled_.assign(static_cast<std::size_t>(scaledStride_) * (target_.height + 1), 0);
    return true;
}

bool MovieFrameScaler::Draw(const AVFrame& frame, AVRational streamAspect, Surface& screen) {
    const AVRational aspect =
        frame.sample_aspect_ratio.num > 0 ? frame.sample_aspect_ratio : streamAspect;
    if (!Prepare(frame, aspect, {screen.Width(), screen.Height()})) return false;
    std::uint8_t* output[4] = {scaled_.data(), nullptr, nullptr, nullptr};
    const int outputStride[4] = {scaledStride_, 0, 0, 0};
    // A wrong row count gives up here, before the screen is touched.
    if (sws_scale(scaler_, frame.data, frame.linesize, 0, frame.height, output, outputStride) !=
        target_.height)
        return false;
    const std::size_t left = static_cast<std::size_t>(target_.x) * 3;
    const std::size_t rowBytes = static_cast<std::size_t>(target_.width) * 3;
    // Every screen row is written in full, so nothing of the previous picture remains. With
    // target_.y 75 and height 450, rows 0 to 74 and from 525 on turn black.
    for (int y = 0; y < screen.Height(); ++y) {
        std::uint8_t* row = screen.Row(y);
        const int sourceRow = y - target_.y;
        if (sourceRow < 0 || sourceRow >= target_.height) {
            std::memset(row, 0, screen.Stride());
            continue;
        }
        std::memset(row, 0, left);
        std::memcpy(row + left,
                    scaled_.data() + static_cast<std::size_t>(sourceRow) * scaledStride_, rowBytes);
        // Clears up to the stride, not just the visible width; the unsigned subtraction relies on
        // target_ fitting inside the row.
        std::memset(row + left + rowBytes, 0, screen.Stride() - left - rowBytes);
    }
    return true;
}

}  // namespace varnok

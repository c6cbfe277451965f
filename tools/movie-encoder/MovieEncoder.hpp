#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Surface.hpp"
#include "sound/format/PcmSound.hpp"

namespace varnok {

// What a generated movie shows and plays.
struct MovieRecipe {
    int width = 320, height = 240;  // even
    int framesPerSecond = 25;       // 24, 25, 30, 50 or 60: the rates MPEG-1 knows
    int frameCount = 25;
    int bitRate = 2000000;
    // Draws frame `index` into `frame` (width x height, BGR).
    std::function<void(int index, Surface& frame)> drawFrame;
    // The sound track at 32000, 44100 or 48000 Hz, mono or stereo; none when
    // it has no samples.
    PcmSound sound;
};

// Encodes a movie as MPEG-1 video with MP2 sound in an MPEG program stream,
// the pair every FFmpeg build carries encoders for. Made for tests and for
// the demo game's assets, so that no movie file needs to be kept. nullopt,
// with the reason in `error`, when the recipe is one FFmpeg refuses.
std::optional<std::vector<std::uint8_t>> EncodeMovie(const MovieRecipe& recipe, std::string* error);

}  // namespace varnok

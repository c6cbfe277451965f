#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Surface.hpp"
#include "graphics/movie/MovieDecoder.hpp"

extern "C" {
#include <libavutil/log.h>
}

// FFmpeg reports every damaged packet on stderr, which only slows the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    av_log_set_level(AV_LOG_QUIET);
    return 0;
}

namespace {

// Each run plays at most this much, so that the fuzzer keeps its speed: a
// longer stream is demuxed and decoded the same way.
constexpr std::size_t kMaxInputBytes = 64 << 10;
// Eight steps of 40 ms: every frame up to a step is decoded and the sound
// read. The first frame drawn costs several times the whole rest of a run
// (the scaler and its 800 x 600 buffer are made for each movie), so frames
// are drawn for one input in four, picked by its bytes, and there at two
// steps only.
constexpr int kSteps = 8;
constexpr int kStepMs = 40;
constexpr int kDrawEverySteps = 4;
constexpr unsigned kDrawOneIn = 4;

bool PickedForDrawing(const std::uint8_t* data, std::size_t size) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; ++i)
        sum += data[i];
    return sum % kDrawOneIn == 0;
}

}  // namespace

// Opens the input as a movie from memory and plays its first few frames and
// some of its sound. A refusal names a reason; what opens draws 800 x 600
// frames and never gives more sound than asked for.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    std::string error;
    auto movie = varnok::MovieDecoder::OpenMemory(std::vector<std::uint8_t>(data, data + size),
                                                  "fuzz.mpg", 22050, &error);
    if (!movie) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // Kept from run to run: a frame is drawn over the whole screen, and an
    // 800 x 600 surface a run costs more than opening the movie.
    static varnok::Surface screen;
    std::vector<std::int16_t> sound(2 * 882);
    const bool draw = PickedForDrawing(data, size);
    for (int step = 0; step < kSteps && !movie->Finished(); ++step) {
        if (draw && step % kDrawEverySteps == kDrawEverySteps - 1 &&
            movie->ShowFrameAt(step * kStepMs, screen) &&
            (screen.Width() != varnok::kMovieScreenSize.width ||
             screen.Height() != varnok::kMovieScreenSize.height))
            __builtin_trap();
        if (movie->ReadAudio(sound) > sound.size() / 2) __builtin_trap();
    }
    return 0;
}

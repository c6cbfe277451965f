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

// Opens the input as a movie from memory and plays its first few frames and
// some of its sound. A refusal names a reason; what opens draws 800 x 600
// frames and never gives more sound than asked for.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto movie = varnok::MovieDecoder::OpenMemory(std::vector<std::uint8_t>(data, data + size),
                                                  "fuzz.mpg", 22050, &error);
    if (!movie) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    varnok::Surface screen;
    std::vector<std::int16_t> sound(2 * 882);
    for (int step = 0; step < 8 && !movie->Finished(); ++step) {
        if (movie->ShowFrameAt(step * 40, screen) &&
            (screen.Width() != varnok::kMovieScreenSize.width ||
             screen.Height() != varnok::kMovieScreenSize.height))
            __builtin_trap();
        if (movie->ReadAudio(sound) > sound.size() / 2) __builtin_trap();
    }
    return 0;
}

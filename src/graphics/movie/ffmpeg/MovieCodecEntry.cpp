// The movie codec module's one exported function (see MovieCodec.hpp).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "graphics/movie/MovieCodec.hpp"
#include "graphics/movie/ffmpeg/FfmpegMovieDecoder.hpp"

namespace {

// The engine looks the entry point up by this name, so the two must agree.
constexpr std::string_view kExportedName = "varnok_open_movie_v1";
static_assert(kExportedName == varnok::kMovieCodecEntry);

}  // namespace

extern "C" __attribute__((visibility("default"))) varnok::MovieDecoder* varnok_open_movie_v1(
    varnok::MovieByteSource* source, const char* name, int audioRate, std::string* error) {
    std::unique_ptr<varnok::MovieByteSource> owned(source);
    return varnok::FfmpegMovieDecoder::Open(std::move(owned), name, audioRate, error).release();
}

// The function has the type the engine calls it through.
static_assert(std::is_same_v<decltype(&varnok_open_movie_v1), varnok::MovieCodecOpen>);

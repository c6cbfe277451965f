#pragma once

#include <string>

#include "graphics/movie/MovieByteSource.hpp"
#include "graphics/movie/MovieDecoder.hpp"

namespace varnok {

// Movies are decoded by FFmpeg in a module of their own, varnok_movie_codec.so
// beside the program, which the engine loads when the first movie is opened:
// FFmpeg's libraries, with the many they pull in, take several times longer to
// load than the whole rest of the start-up, and most runs show no movie.
//
// The module exports one function, named below, and shares only MovieDecoder,
// MovieByteSource and Surface with the engine. Its name carries the version of
// that contract: change any of the three in a way that moves their virtual
// functions or their members and the number goes up, so that a module built
// for another version is refused for lacking the name instead of being
// called.
inline constexpr char kMovieCodecFile[] = "varnok_movie_codec.so";
inline constexpr char kMovieCodecEntry[] = "varnok_open_movie_v1";

// Opens the movie `source` holds, taking it over (it is deleted with the
// decoder, or at once on failure). `name` begins each reason given in
// `error`, and hints at the container by its extension. The decoder is
// deleted through its virtual destructor.
using MovieCodecOpen = MovieDecoder* (*)(MovieByteSource* source, const char* name, int audioRate,
                                         std::string* error);

}  // namespace varnok

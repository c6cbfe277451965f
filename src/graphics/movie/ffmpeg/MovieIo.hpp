#pragma once

#include "graphics/movie/MovieByteSource.hpp"

struct AVIOContext;

namespace varnok {

// An AVIOContext reading from `source`, which must outlive it: FFmpeg reads a
// movie through this alone, never through a URL of its own. Freed with
// FreeMovieIo; nullptr when FFmpeg cannot allocate it.
AVIOContext* MakeMovieIo(MovieByteSource& source);
void FreeMovieIo(AVIOContext*& io);

}  // namespace varnok

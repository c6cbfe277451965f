#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "graphics/movie/MovieCodec.hpp"

namespace varnok {

// The files the movie codec module is looked for in, first to last. A file
// named by `overridePath` (the VARNOK_MOVIE_CODEC variable; empty when unset)
// is the only one. Otherwise the module is looked for beside the running
// program, then in `buildFolderModule`, where the build put it (so that
// programs of the build in other folders, the tests among them, find it).
std::vector<std::filesystem::path> MovieCodecPlaces(const std::string& overridePath,
                                                    const std::filesystem::path& programFolder,
                                                    const std::filesystem::path& buildFolderModule);
// The places for this process: its environment and its own file.
std::vector<std::filesystem::path> MovieCodecPlaces();

// The module's entry point, from the first of `places` it loads from; it stays
// loaded for the rest of the process, so that loading it again costs nothing.
// nullptr when it loads from none, with each place's reason in `error`.
MovieCodecOpen LoadMovieCodec(const std::vector<std::filesystem::path>& places, std::string* error);

}  // namespace varnok

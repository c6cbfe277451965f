/*
 * Finds and loads the movie codec module and returns its entry function. MovieCodecPlaces lists
 * the candidate files, and LoadMovieCodec tries them in that order, collecting a reason for each
 * failure until one works.
 */
#include "graphics/movie/MovieCodecLoader.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace varnok {

std::vector<std::filesystem::path> MovieCodecPlaces(
    const std::string& overridePath, const std::filesystem::path& programFolder,
    const std::filesystem::path& buildFolderModule) {
    if (!overridePath.empty()) return {overridePath};
    std::vector<std::filesystem::path> places;
    if (!programFolder.empty()) places.push_back(programFolder / kMovieCodecFile);
    // When the program runs from the folder the module was built in, both paths can be the same,
    // and listing it once avoids a second try and a doubled reason.
    if (!buildFolderModule.empty() &&
        std::find(places.begin(), places.end(), buildFolderModule) == places.end())
        places.push_back(buildFolderModule);
    return places;
}

std::vector<std::filesystem::path> MovieCodecPlaces() {
    const char* override = std::getenv("VARNOK_MOVIE_CODEC");
    std::error_code failed;
    // On Linux this link names the running program's file. If it cannot be read, an empty folder
    // is passed on, which the other overload leaves out.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", failed);
    return MovieCodecPlaces(override ? override : "",
                            failed ? std::filesystem::path{} : program.parent_path(),
#ifdef VARNOK_MOVIE_CODEC_BUILT
                            VARNOK_MOVIE_CODEC_BUILT
#else
                            std::filesystem::path{}
#endif
    );
}

MovieCodecOpen LoadMovieCodec(const std::vector<std::filesystem::path>& places,
                              std::string* error) {
    std::string reasons;
    for (const auto& place : places) {
        // Local, so that FFmpeg's names stay out of the program's sight; kept
        // loaded, since the decoders it made run its code until they go.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (module == nullptr) {
            // The loader names the file that failed, which is the module
            // itself or a library it needs.
            const char* why = dlerror();
            reasons += (reasons.empty() ? "" : "; ") +
                       (why ? std::string(why) : place.string() + ": cannot be loaded");
            // A message that names only a missing library would not tell which module wanted it,
            // so the module's path is added.
            if (why && std::string_view(why).find(place.string()) == std::string_view::npos)
                reasons += " (needed by " + place.string() + ")";
            continue;
        }
        void* entry = dlsym(module, kMovieCodecEntry);
        // Gives up the handle only: RTLD_NODELETE keeps the module mapped, so `entry` stays
        // callable.
        dlclose(module);
        if (entry != nullptr) return reinterpret_cast<MovieCodecOpen>(entry);
        reasons += (reasons.empty() ? "" : "; ") + place.string() + ": not a movie codec module" +
                   " of this version (no " + kMovieCodecEntry + ")";
    }
    if (error) *error = places.empty() ? std::string("no place to look for it") : reasons;
    return nullptr;
}

}  // namespace varnok

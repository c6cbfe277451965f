/*
 * Opens movies through the codec module and drives the drawing of due frames. OpenFile and
 * OpenMemory each wrap their data in a byte source and pass it to Open, which loads the module and
 * calls its entry function.
 */
#include "graphics/movie/MovieDecoder.hpp"

#include <utility>

#include "graphics/movie/MovieByteSource.hpp"
#include "graphics/movie/MovieCodecLoader.hpp"

namespace varnok {

namespace {

std::unique_ptr<MovieDecoder> Open(std::unique_ptr<MovieByteSource> source, const std::string& name,
                                   int audioRate, std::string* error) {
    std::string why;
    // If loading fails, `source` has not been released yet and is freed on return.
    const MovieCodecOpen open = LoadMovieCodec(MovieCodecPlaces(), &why);
    if (open == nullptr) {
        if (error)
            *error = name + ": movies cannot be decoded, the movie codec module " +
                     kMovieCodecFile + " does not load (" + why + ")";
        return nullptr;
    }
    std::string reason;
    // The entry function takes a raw pointer and deletes the source itself, even on failure, so
    // ownership must be released here or it would be deleted twice.
    std::unique_ptr<MovieDecoder> decoder(open(source.release(), name.c_str(), audioRate, &reason));
    if (!decoder && error) *error = reason;
    return decoder;
}

}  // namespace

std::unique_ptr<MovieDecoder> MovieDecoder::OpenFile(const std::filesystem::path& file,
                                                     int audioRate, std::string* error) {
    std::string why;
    // The file is opened before the codec is looked for, so a missing file is reported as such
    // even where the module does not load.
    auto source = FileMovieSource::Open(file, &why);
    if (!source) {
        if (error) *error = file.string() + ": cannot be opened (" + why + ")";
        return nullptr;
    }
    return Open(std::move(source), file.string(), audioRate, error);
}

std::unique_ptr<MovieDecoder> MovieDecoder::OpenMemory(std::vector<std::uint8_t> bytes,
                                                       std::string_view name, int audioRate,
                                                       std::string* error) {
    return Open(std::make_unique<MemoryMovieSource>(std::move(bytes)), std::string(name), audioRate,
                error);
}

bool MovieDecoder::ShowFrameAt(std::int64_t timeMs, Surface& screen) {
    if (!TakeDueFrame(timeMs)) return false;
    // Resizing waits until a frame is due, so `screen` stays untouched when there is nothing new
    // to draw.
    if (screen.Width() != kMovieScreenSize.width || screen.Height() != kMovieScreenSize.height)
        screen.Resize(kMovieScreenSize.width, kMovieScreenSize.height);
    return DrawTakenFrame(screen);
}

}  // namespace varnok

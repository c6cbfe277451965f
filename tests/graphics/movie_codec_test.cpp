/*
 * Checks how the movie codec module is looked for and loaded, and what the decoder reports when it
 * is absent. The candidate paths are computed first, in order, and the loader then tries them and
 * gathers a reason for each one that fails. The last test goes through MovieDecoder itself,
 * pointing the environment variable at a file that does not exist.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Files.hpp"
#include "graphics/movie/MovieCodecLoader.hpp"
#include "graphics/movie/MovieDecoder.hpp"
#include "support/TempFolder.hpp"

namespace varnok {
namespace {

namespace fs = std::filesystem;

// Inputs and the exact list they must give, order included. An empty input adds no place, and a
// path reached from both folders is listed once.
struct PlacesCase {
    const char* label;
    std::string overridePath;
    fs::path programFolder, buildModule;
    std::vector<fs::path> expected;
};

TEST(MovieCodecPlaces, TheOverrideAloneThenBesideTheProgramThenTheBuild) {
    const PlacesCase cases[] = {
        {"override", "/x/codec.so", "/bin", "/build/varnok_movie_codec.so", {"/x/codec.so"}},
        {"both",
         "",
         "/opt/varnok",
         "/build/varnok_movie_codec.so",
         {"/opt/varnok/varnok_movie_codec.so", "/build/varnok_movie_codec.so"}},
        {"the program in the build folder",
         "",
         "/build",
         "/build/varnok_movie_codec.so",
         {"/build/varnok_movie_codec.so"}},
        {"no build path", "", "/opt/varnok", "", {"/opt/varnok/varnok_movie_codec.so"}},
        {"nothing known", "", "", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MovieCodecPlaces(c.overridePath, c.programFolder, c.buildModule), c.expected)
            << c.label;
}

TEST(MovieCodecPlaces, ThisProcessFindsTheBuiltModule) {
    std::string error;
    EXPECT_NE(LoadMovieCodec(MovieCodecPlaces(), &error), nullptr) << error;
}

// The file of a shared library this process has loaded.
fs::path LibraryOf(void* symbol) {
    // dladdr returns 0 when the address belongs to no loaded object. The empty path then stands
    // for "unknown", which the caller has to check before using it.
    Dl_info info{};
    if (dladdr(symbol, &info) == 0 || info.dli_fname == nullptr) return {};
    return info.dli_fname;
}

TEST(LoadMovieCodec, NamesEveryPlaceThatFailed) {
    test::TempFolder folder;
    const fs::path notALibrary = folder / "varnok_movie_codec.so";
    ASSERT_EQ(WriteFileAtomically(notALibrary, std::string_view("not a library")), "");
    // A real shared library that loads but is no codec module, found through a math function this
    // process already uses. With the missing file and the text file it gives three different ways
    // to fail.
    const fs::path otherLibrary = LibraryOf(reinterpret_cast<void*>(&::cbrt));
    ASSERT_FALSE(otherLibrary.empty());
    const fs::path missing = folder / "missing.so";

    std::string error;
    // All three places must be named in one message, so the loader may not stop at the first
    // failure or keep only the last reason.
    EXPECT_EQ(LoadMovieCodec({missing, notALibrary, otherLibrary}, &error), nullptr);
    for (const auto& place : {missing, notALibrary, otherLibrary})
        EXPECT_NE(error.find(place.string()), std::string::npos) << place << " in " << error;
    EXPECT_NE(error.find("not a movie codec module of this version"), std::string::npos) << error;

    EXPECT_EQ(LoadMovieCodec({}, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

// Sets an environment variable for one scope.
class ScopedEnvironment {
  public:
    // Keeps the pointer to the name, not a copy, so the name must outlive the object; a string
    // literal does. The environment belongs to the whole process, so other threads see the change
    // too.
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        // Copies the old value before setenv, which may invalidate the pointer from getenv. An
        // empty optional means the variable was not set, which differs from set to an empty text.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Without its module the engine still runs: every movie is refused with the
// reason, which the movie player shows as its warning.
TEST(MovieDecoder, WithoutTheCodecModuleEveryMovieIsRefusedWithTheReason) {
    test::TempFolder folder;
    // Never created, so the override leads to a place where loading must fail.
    const fs::path module = folder / "varnok_movie_codec.so";
    const ScopedEnvironment override("VARNOK_MOVIE_CODEC", module.string());
    std::string error;
    EXPECT_FALSE(
        MovieDecoder::OpenMemory(std::vector<std::uint8_t>(4096, 0), "op.mpg", 44100, &error));
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind("op.mpg: movies cannot be decoded", 0), 0u) << error;
    EXPECT_NE(error.find(module.string()), std::string::npos) << error;

    // A missing file is still named as missing first.
    EXPECT_FALSE(MovieDecoder::OpenFile(folder / "gone.mpg", 44100, &error));
    EXPECT_EQ(error.rfind((folder / "gone.mpg").string() + ": cannot be opened", 0), 0u) << error;
}

}  // namespace
}  // namespace varnok

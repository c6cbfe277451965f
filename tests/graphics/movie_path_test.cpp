/*
 * Builds a small game folder in a temporary place and resolves movie names against it as a script
 * would write them. Accepted names are compared by the file they lead to, refused ones by a part
 * of the reason. The links and the file beside the game folder are there to check that no name
 * leads out of it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "graphics/movie/MoviePath.hpp"
#include "support/TempFolder.hpp"

namespace varnok {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders as well, so the first call also makes the game folder.
void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "movie";
}

// Either `found` or `because` is set, never both; a null `found` selects the check for a refusal.
struct PathCase {
    const char* name;     // as a script gives it (Shift-JIS)
    const char* found;    // relative to the game folder; nullptr when refused
    const char* because;  // a part of the reason when refused
};

TEST(ResolveMoviePath, FindsFilesInsideTheGameFolderOnly) {
    test::TempFolder root;
    const fs::path game = root / "game";
    Touch(game / "op.mpg");
    Touch(game / "MOVIE" / "Ed.MPG");
    Touch(game / "ムービー.mpg");
    Touch(game / "ソ" / "a.mpg");  // "ソ" is 83 5C in Shift-JIS: its second byte is "\"
    Touch(root / "outside.mpg");
    // A folder with a movie's name, which must count as no file.
    fs::create_directories(game / "folder.mpg");
    fs::create_symlink(root / "outside.mpg", game / "away.mpg");
    // Leads out of the game folder without any ".." in the name, so checking the text of the name
    // alone would not catch it.
    fs::create_symlink(root.Path(), game / "up");
    fs::create_symlink(game / "op.mpg", game / "again.mpg");

    // The name with "\x83\\\\" holds two 5C bytes: the first completes the character and only the
    // second separates folders. "movie\\..\\op.mpg" is refused although it would end inside the
    // game folder.
    const PathCase cases[] = {
        {"op.mpg", "op.mpg", nullptr},
        {"OP.MPG", "op.mpg", nullptr},
        {"movie\\ed.mpg", "MOVIE/Ed.MPG", nullptr},
        {"movie/ED.mpg", "MOVIE/Ed.MPG", nullptr},
        {".\\op.mpg", "op.mpg", nullptr},
        {"\x83\x80\x81[\x83r\x81[.mpg", "ムービー.mpg", nullptr},
        {"\x83\\\\a.mpg", "ソ/a.mpg", nullptr},
        {"again.mpg", "again.mpg", nullptr},
        {"missing.mpg", nullptr, "no such file"},
        {"movie", nullptr, "no such file"},
        {"folder.mpg", nullptr, "no such file"},
        {"", nullptr, "no movie file"},
        {"..\\outside.mpg", nullptr, "\"..\" leaves"},
        {"movie\\..\\op.mpg", nullptr, "\"..\" leaves"},
        {"\\op.mpg", nullptr, "absolute path"},
        {"/etc/passwd", nullptr, "absolute path"},
        {"C:\\op.mpg", nullptr, "absolute path"},
        {"away.mpg", nullptr, "outside the game folder"},
        {"up\\outside.mpg", nullptr, "outside the game folder"},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto path = ResolveMoviePath(game, c.name, &why);
        if (c.found) {
            // Stops the test on failure, because the next line dereferences the path.
            ASSERT_TRUE(path) << c.name << ": " << why;
            // Compares with links resolved on both sides, so "again.mpg" may come back as the link
            // or as its target.
            EXPECT_EQ(fs::canonical(*path), fs::canonical(game / c.found)) << c.name;
        } else {
            EXPECT_FALSE(path) << c.name;
            EXPECT_NE(why.find(c.because), std::string::npos) << c.name << ": " << why;
        }
    }
}

}  // namespace
}  // namespace varnok

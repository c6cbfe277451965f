/*
 * Checks cursor loading and animation through a running test game whose ICON folder is filled
 * before the game starts. File 1 is intact, file 2 is cut in half and file 3 does not exist, so
 * the tests cover the animated, the damaged and the missing case. The platform's cursor pointer is
 * the result they look at, and null there stands for the system arrow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Files.hpp"
#include "graphics/cursors/AnimatedCursors.hpp"
#include "graphics/format/AniCursor.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

CursorImage Square(std::uint8_t red) {
    CursorImage image;
    image.width = image.height = 16;
    image.hotspotX = 3;
    image.hotspotY = 4;
    for (int i = 0; i < 16 * 16; ++i)
        image.rgba.insert(image.rgba.end(), {red, 0, 0, 255});
    return image;
}

// Two frames of 6 jiffies (100 ms) each.
std::vector<std::uint8_t> TwoFrameCursor() {
    AniCursor cursor;
    cursor.frames = {Square(200), Square(50)};
    cursor.sequence = {{0, 6, 100}, {1, 6, 100}};
    std::string error;
    auto file = EncodeAniCursor(cursor, &error);
    EXPECT_TRUE(file) << error;
    return file.value_or(std::vector<std::uint8_t>{});
}

struct CursorsTest : ::testing::Test {
    test::TestGame game{{{"main", "!V001=1\n"}}};
    void SetUp() override {
        std::filesystem::create_directories(game.folder / "ICON");
        // One name is in lower case and the other in upper, so the lookup has to accept both.
        ASSERT_TRUE(
            WriteFileAtomically(game.folder / "ICON" / "mscur01.ani", TwoFrameCursor()).empty());
        std::vector<std::uint8_t> damaged = TwoFrameCursor();
        // Half the bytes keep the start of the file but not all of the content it announces.
        damaged.resize(damaged.size() / 2);
        ASSERT_TRUE(WriteFileAtomically(game.folder / "ICON" / "MSCUR02.ANI", damaged).empty());
        game.Start();
    }
    AnimatedCursors& cursors() { return game.engine().cursors; }
};

TEST_F(CursorsTest, ACursorAnimatesThroughItsFramesOnTheTimer) {
    EXPECT_TRUE(cursors().Loaded(1));
    cursors().Select(1, game.platform().NowMs());
    ASSERT_NE(game.platform().cursor, nullptr);
    EXPECT_EQ(game.platform().cursor->rgba[0], 200);
    EXPECT_EQ(game.platform().cursor->hotspotX, 3);
    // 120 ms is past the first frame's 100 ms, so red is 50; 100 ms more makes 220, past both
    // frames, and the cycle is back at red 200.
    game.RunFor(120);
    ASSERT_NE(game.platform().cursor, nullptr);
    EXPECT_EQ(game.platform().cursor->rgba[0], 50);
    game.RunFor(100);
    EXPECT_EQ(game.platform().cursor->rgba[0], 200);
    cursors().Select(0, game.platform().NowMs());
    EXPECT_EQ(game.platform().cursor, nullptr);
}

TEST_F(CursorsTest, ADamagedFileLeavesTheSystemArrowWithOneWarning) {
    EXPECT_FALSE(cursors().Loaded(2));
    int warnings = 0;
    for (const std::string& m : game.diagnostics.messages)
        warnings += m.find("MSCUR02") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    // Selecting the good cursor first makes the null below a real change and not just the state
    // the game started in.
    cursors().Select(1, game.platform().NowMs());
    cursors().Select(2, game.platform().NowMs());
    EXPECT_EQ(game.platform().cursor, nullptr);
    EXPECT_EQ(cursors().Selected(), 0);
}

TEST_F(CursorsTest, MissingFilesAreSilent) {
    EXPECT_FALSE(cursors().Loaded(3));
    for (const std::string& m : game.diagnostics.messages)
        EXPECT_EQ(m.find("MSCUR03"), std::string::npos);
}

}  // namespace
}  // namespace varnok

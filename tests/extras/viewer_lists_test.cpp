/*
 * Checks how the view script becomes a numbered list of gallery pictures and a list of scene
 * flags, and how a running game uses both to set its seen bits. The first tests hand text to the
 * parser through Lines; the last runs scripts and reads the variables.
 */
#include <gtest/gtest.h>

#include <string>

#include "extras/ViewerLists.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

// Header corner lines ("1:40,60") are not items, GRA lines are not items,
// and only VIEW_1 numbers pictures; VIEW_2 of TYPE 1 lists scene scripts.
const std::string kView =
    ":VIEW_0\nM1:0,0,10,10\n}\n"
    ":VIEW_1\nTYPE:0\nSET:2\n1:40,60\n2:240,60\n}\n"
    "{\nGRA:G_P1,G_P1H\n1:ev01a,ev01b\n2:EV02\n}\n"
    "{\n1:ev03\n}\n"
    ":VIEW_2\nTYPE:1\n}\n{\n1:101,s_rain:mid,雨の日\n2:102,S_SEA,海\n}\n"
    ":VIEW_3\nTYPE:0\n}\n{\n1:ev99\n}\n";

// The parser takes lines that end in a zero byte, so the newlines of the readable text are
// replaced.
std::vector<std::uint8_t> Lines(const std::string& text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    for (auto& b : bytes)
        if (b == '\n') b = 0;
    return bytes;
}

TEST(ViewerLists, NumbersTheGalleryPicturesAndListsTheScenes) {
    const ViewerLists lists = ParseViewerLists(Lines(kView));
    // Numbers start at 0 and run on through the blocks of VIEW_1: a line with two names takes two
    // numbers, and ev03 in the next block becomes 3. Names are stored in upper case.
    EXPECT_EQ(lists.pictures, (std::vector<std::string>{"EV01A", "EV01B", "EV02", "EV03"}));
    EXPECT_EQ(lists.PictureNumber("EV02"), 2);
    EXPECT_FALSE(lists.PictureNumber("EV99"));
    ASSERT_EQ(lists.sceneFlags.size(), 2u);
    EXPECT_EQ(lists.sceneFlags[0].script, "S_RAIN");
    EXPECT_EQ(lists.sceneFlags[0].flag, 101);
    EXPECT_EQ(lists.sceneFlags[1].script, "S_SEA");
}

TEST(ViewerLists, DamagedOrMissingSectionsGiveShortLists) {
    // The texts break off at different points: nothing at all, a header alone, items without
    // names, and a scene line without its script. None may yield an entry.
    for (const char* text :
         {"", ":VIEW_1\n", ":VIEW_1\n}\n{\n1:\n:\n", "{\n}\n}\n:VIEW_2\n}\n{\n1:5\n"}) {
        SCOPED_TRACE(text);
        const ViewerLists lists = ParseViewerLists(Lines(text));
        EXPECT_TRUE(lists.pictures.empty());
        EXPECT_TRUE(lists.sceneFlags.empty());
    }
}

TEST(ViewerLists, ShownBackgroundsCgFullAndEnteredScenesSetTheirBits) {
    test::TestGame game({{"main", "@gra ev02\n@chain s_rain\n"},
                         {"s_rain", "@gra A_NONE\n@cgfull\n!V001=1\n"},
                         {"view", kView}});
    game.Start();
    Variables& v = game.engine().state.variables;
    // By now ev02 has been shown and s_rain entered by chain, which sets its flag 101; the other
    // scene's flag must stay clear.
    game.RunFor(100);
    EXPECT_TRUE(v.cgSeen.Test(2));
    EXPECT_TRUE(v.e.Test(101));
    EXPECT_FALSE(v.e.Test(102));
    game.RunFor(500);
    EXPECT_EQ(game.V(1), 1);
    // The cgfull command marks the four listed pictures, 0 to 3, and must stop there.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(v.cgSeen.Test(i)) << i;
    EXPECT_FALSE(v.cgSeen.Test(4));
}

}  // namespace
}  // namespace varnok

/*
 * Checks how a picture is chosen for a scene, from filtering names and picking a grid, through
 * drawing the matches into cells, to turning a picked name into a script command. Choosing a match
 * word in the panel builds the list of names and leaves the drawing to be done by DrawNext or
 * DrawAll. The panel's filters are kept as comma-separated lines whose numbers are checked on
 * loading, so a broken line can sit in the list until then.
 */
#include <gtest/gtest.h>

#include "devtools/PictureBrowser.hpp"
#include "devtools/PictureBrowserPanel.hpp"
#include "devtools/ScenePlacement.hpp"

namespace varnok {
namespace {

namespace pb = picture_browser;

// AYA appears under both ST_ and BG_, so And, Or and Not each give a different list. Results keep
// this order.
const std::vector<std::string> kNames = {"BG_SEA", "ST_AYA_A", "ST_AYA_B", "ST_MIO_A", "BG_AYA"};

TEST(PictureBrowser, AHashTrimsAndNotLeavesOutTheSearchWord) {
    // The # is taken off and remembered as the trim flag, and the rest is turned to upper case.
    // The search word "aya" also matches in spite of its case.
    const pb::MatchWord match = pb::ParseMatchWord("#st_");
    EXPECT_TRUE(match.trim);
    EXPECT_EQ(match.word, "ST_");
    EXPECT_EQ(pb::FilterNames(kNames, match.word, "aya", pb::Combination::Not),
              (std::vector<std::string>{"ST_MIO_A"}));
    EXPECT_EQ(pb::FilterNames(kNames, match.word, "aya", pb::Combination::And),
              (std::vector<std::string>{"ST_AYA_A", "ST_AYA_B"}));
    EXPECT_EQ(pb::FilterNames(kNames, match.word, "aya", pb::Combination::Or),
              (std::vector<std::string>{"ST_AYA_A", "ST_AYA_B", "ST_MIO_A", "BG_AYA"}));
    // An empty search word leaves nothing out, so all three ST_ names stay.
    EXPECT_EQ(pb::FilterNames(kNames, match.word, "", pb::Combination::Not).size(), 3u);
    // The start and size become the top and height, and the width of 399 is centred in 640: 241 /
    // 2 gives x = 120 in whole numbers.
    const pb::TrimRect rect = pb::BustUp(640, 40, 300);
    EXPECT_EQ(rect.width, 399);
    EXPECT_EQ(rect.x, (640 - 399) / 2);
    EXPECT_EQ(rect.y, 40);
    EXPECT_EQ(rect.height, 300);
}

TEST(PictureBrowser, TakesAtMost61AndPicksTheGridByCount) {
    std::vector<std::string> many(100, "ST_X");
    // One more than the 60 names that the grid for 61 has room for.
    EXPECT_EQ(pb::FilterNames(many, "ST", "", pb::Combination::And).size(), 61u);
    // Eight names still fit the grid of five columns; the ninth changes it to eight columns.
    EXPECT_EQ(pb::GridFor(8).columns, 5);
    EXPECT_EQ(pb::GridFor(9).columns, 8);
    EXPECT_EQ(pb::GridFor(40).cellWidth, 96);
    EXPECT_EQ(pb::GridFor(61).maxNames, 60);
}

// Pictures 400 x 300 whose left half is red and right half (the mask, when
// sprites carry it) white, with a green band in rows 100 to 149.
bool HalfAndHalf(std::string_view, Surface& target) {
    target.Resize(400, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            // Three bytes a pixel, with red in the third: 0,0,255 on the left, 255,255,255 on the
            // right and 255,255,0 in the band.
            std::uint8_t* pixel = target.Row(y) + x * 3;
            const bool band = y >= 100 && y < 150;
            pixel[0] = x < 200 && !band ? 0 : 255;
            pixel[1] = band || x >= 200 ? 255 : 0;
            pixel[2] = band ? 0 : 255;
        }
    return true;
}

TEST(PictureBrowserPanel, DrawsEachNameIntoItsCellKeepingTheLeftHalfOfSprites) {
    PictureBrowserPanel panel({"AB01", "B01", "B02"}, HalfAndHalf, true);
    // The word has to be in place before ChooseMatchWord reads it. It matches anywhere in a name,
    // which is why AB01 is found as well.
    panel.matchWords[2] = "b";
    panel.ChooseMatchWord(2);
    ASSERT_EQ(panel.Names().size(), 3u);
    EXPECT_EQ(panel.CurrentGrid().columns, 5);
    EXPECT_TRUE(panel.Drawing());
    panel.DrawNext();
    EXPECT_EQ(panel.Drawn(), 1u);
    panel.DrawAll();
    EXPECT_FALSE(panel.Drawing());
    // Reads the middle byte, which alone tells the three cases apart in row 10: 0 for red, 255 for
    // white and 128 for the grey ground.
    const auto pixel = [&](int x, int y) { return panel.Image().Row(y)[x * 3 + 1]; };
    // "AB01" is a background ("B" names sprites): all of it, the white right
    // half at the cell's right.
    EXPECT_EQ(pixel(180, 10), 255);
    // "B01" shows only its red left half across its whole cell.
    EXPECT_EQ(pixel(192 + 180, 10), 0);
    // Past the names the image stays grey.
    EXPECT_EQ(pixel(192 * 4 + 10, 10), 128);
    // Cells are 192 wide and 150 high, so x = 197, y = 149 is the last row of the second cell. The
    // fourth cell and the row starting at y = 150 hold no name and give nullopt.
    EXPECT_EQ(panel.NameAt(192 + 5, 149), "B01");
    EXPECT_EQ(panel.NameAt(192 * 3 + 5, 5), std::nullopt);
    EXPECT_EQ(panel.NameAt(5, 150), std::nullopt);
}

TEST(PictureBrowserPanel, AHashTrimsEachPictureToTheBustUp) {
    PictureBrowserPanel panel({"B01"}, HalfAndHalf, false);
    panel.matchWords[0] = "#b";
    // Rows 100 to 149 are exactly the band. An untrimmed picture would show red at the top of the
    // cell.
    panel.trimStart = 100;
    panel.trimSize = 50;
    panel.ChooseMatchWord(0);
    panel.DrawAll();
    EXPECT_TRUE(panel.Trimming());
    // The band fills the cell: red 0, green 255 in every row.
    for (int y : {0, 75, 149})
        EXPECT_EQ(panel.Image().Row(y)[96 * 3 + 2], 0) << y;
}

TEST(PictureBrowserPanel, FiltersAreStoredByNameLoadedAndDeleted) {
    PictureBrowserPanel panel({}, nullptr, false);
    panel.SetFilters({"old,A,,,,,,,,,0,0,0", "broken,A,,,,,,,,,x,0,0"});
    EXPECT_EQ(panel.StoreFilter(), "A filter needs a name.");
    panel.filterName = "old";
    panel.matchWords[1] = "S,T";  // the separator cannot enter a field
    panel.searchText = "AYA";
    panel.combination = pb::Combination::Not;
    panel.trimStart = 12;
    panel.trimSize = 300;
    EXPECT_EQ(panel.StoreFilter(), "");
    ASSERT_EQ(panel.Filters().size(), 2u);
    // The name already exists, so its line is replaced in place. The fields are the name, eight
    // match words, the search text, the combination as a number (Not is 2), then trim start and
    // size. "S,T" loses its comma, which would otherwise shift the fields after it.
    EXPECT_EQ(panel.Filters()[0], "old,,ST,,,,,,,AYA,2,12,300");
    panel.filterName = "new";
    EXPECT_EQ(panel.StoreFilter(), "");
    EXPECT_EQ(panel.Filters().size(), 3u);

    PictureBrowserPanel fresh({}, nullptr, false);
    fresh.SetFilters(panel.Filters());
    EXPECT_EQ(fresh.LoadFilter(0), "");
    EXPECT_EQ(fresh.matchWords[1], "ST");
    EXPECT_EQ(fresh.combination, pb::Combination::Not);
    EXPECT_EQ(fresh.trimSize, 300);
    // The x stands in the combination's field. The refused load leaves filterName as it was.
    EXPECT_EQ(fresh.LoadFilter(1), "'x' is not a valid integer value");
    EXPECT_EQ(fresh.filterName, "old");
    // The delete does not go by filterName, which still says "old": that filter is the one still
    // first in the list.
    fresh.DeleteFilter();
    EXPECT_EQ(fresh.Filters().size(), 2u);
    EXPECT_EQ(pb::FilterName(fresh.Filters()[0]), "old");

    // A hundred filters is the limit. Storing under an unused name then gives an error and leaves
    // the list as it was.
    std::vector<std::string> full(100, "f,A,,,,,,,,,0,0,0");
    fresh.SetFilters(full);
    fresh.filterName = "one more";
    EXPECT_NE(fresh.StoreFilter(), "");
    EXPECT_EQ(fresh.Filters().size(), 100u);
}

TEST(ScenePlacement, TheSceneFillsTheGroupOfItsSpriteCount) {
    // The number of sprites picks the group, and the first slot of that group is chosen. A fourth
    // sprite is dropped, since the largest group has three slots.
    const struct {
        const char* sprites;
        Placement chosen;
        const char* list;
    } cases[] = {{"", Placement::Background, ""},
                 {"B1", Placement::One, "B1"},
                 {"B1,B2", Placement::Left, "B1,B2"},
                 {"B1,B2,B3", Placement::ThreeLeft, "B1,B2,B3"},
                 {"B1,B2,B3,B4", Placement::ThreeLeft, "B1,B2,B3"}};
    for (const auto& c : cases) {
        ScenePlacement placement;
        placement.FillFromScene("BG", c.sprites);
        EXPECT_EQ(placement.Chosen(), c.chosen) << c.sprites;
        EXPECT_EQ(placement.SpriteList(), c.list) << c.sprites;
        EXPECT_EQ(placement.Background(), "BG");
    }
    ScenePlacement placement;
    placement.FillFromScene("BG", "B1,B2");
    // The scene filled the group of two, so the group of three is still empty. Taking C for its
    // centre gives ",C,": empty slots keep their commas, because position decides where a sprite
    // stands.
    placement.Choose(Placement::ThreeCentre);
    placement.Take("C");
    EXPECT_EQ(placement.command, "@spr ,C,");
    placement.Choose(Placement::Background);
    placement.Take("SEA");
    EXPECT_EQ(placement.command, "@bg SEA");
    // The preview keeps the sprite group last chosen.
    EXPECT_EQ(placement.SpriteList(), ",C,");
}

}  // namespace
}  // namespace varnok

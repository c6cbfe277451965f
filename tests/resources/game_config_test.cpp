/*
 * Checks how configuration text becomes a GameConfig: which lines count as keys, when parsing
 * stops, and how names, colours, lists and bad numbers are read. Each test writes its lines as
 * UTF-8, and Parse turns them into the bytes the parser takes.
 */
#include <gtest/gtest.h>

#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "resources/format/GameConfig.hpp"

namespace varnok {
namespace {

GameConfig Parse(const std::string& utf8Lines, CollectingDiagnostics& diagnostics) {
    std::string text = *sjis::FromUtf8(utf8Lines);
    // The parser expects lines that end in a zero byte; newlines only keep the tests readable.
    // Replacing them after the conversion is sound, as no second byte of a Shift JIS character is
    // a newline.
    for (auto& c : text)
        if (c == '\n') c = '\0';
    return ParseGameConfig(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), diagnostics);
}

TEST(GameConfig, KeysAreUpperCasedButNothingIsTrimmed) {
    CollectingDiagnostics d;
    const auto config = Parse(
        "title:最初\nTITLE: 後\nFONT_SIZE :30\nTXW_OFS_X:12\nend\nMOJI_MAX_X:40\n;TXW_OFS_Y:9\n"
        "*TXW_SIZE_X:9\nno colon here\n",
        d);
    EXPECT_EQ(config.title, *sjis::FromUtf8(" 後"));  // the later line wins, its blank kept
    EXPECT_EQ(config.fontSize, 0);                    // "FONT_SIZE " is no key
    EXPECT_EQ(config.textWindowX, 12);
    EXPECT_EQ(config.textLayouts[0].columns, 40);  // "end" is not the end marker
    EXPECT_EQ(config.textWindowY, 0);
    EXPECT_EQ(config.textWindowWidth, 0);
    EXPECT_TRUE(d.messages.empty());
}

TEST(GameConfig, EndStopsParsingAndDefaultsStay) {
    CollectingDiagnostics d;
    const auto config = Parse("END\nTITLE:x\n", d);
    EXPECT_TRUE(config.title.empty());
    // Defaults set before parsing remain for keys that were not read.
    EXPECT_EQ(config.spriteCentres[0], 400);
    EXPECT_EQ(config.spriteCentres[9], 700);
}

TEST(GameConfig, SpeakerNamesAndColours) {
    CollectingDiagnostics d;
    const auto config = Parse("NAME:3,太郎,G80\nNAME:4,花子,\nNAME:5,x,f00\nNAME:60,y,GGG\n", d);
    EXPECT_TRUE(config.speakerNames[3].defined);
    EXPECT_EQ(config.speakerNames[3].text, *sjis::FromUtf8("太郎"));
    // Each digit gives one channel, 16 times its value, with G as the full 255. Red is the lowest
    // byte, so "f00" gives 15 * 16 = 0xF0.
    EXPECT_EQ(config.speakerNames[3].colour, 0x0080FFu);  // red 255, green 128, blue 0
    EXPECT_EQ(config.speakerNames[4].colour, 0xFFFFFFu);  // empty: white
    EXPECT_EQ(config.speakerNames[5].colour, 0x0000F0u);  // lower case reads as upper
    // A number outside the table is reported, not stored.
    EXPECT_TRUE(d.Contains("NAME number 60"));
    EXPECT_EQ(ParseSpeakerColour("A"), 0xA0u);  // short items: missing channels are 0
}

TEST(GameConfig, ListsAndBadNumbers) {
    CollectingDiagnostics d;
    const auto config = Parse("TACHI_DEFAULT:1,2,,4\nCFG_VOL1:5\nTXW_SIZE_Y:abc\nCFG_GRA:a,b\n", d);
    EXPECT_EQ(config.spriteCentres[0], 1);
    EXPECT_EQ(config.spriteCentres[2], 0);  // empty item
    // A list replaces all the defaults, so this centre drops from 700 to 0.
    EXPECT_EQ(config.spriteCentres[9], 0);  // missing item
    // Keys count from 1 and the array from 0, so CFG_VOL1 fills row 0.
    EXPECT_EQ(config.configVolumes[0][0], 5);
    EXPECT_EQ(config.textWindowHeight, 0);
    EXPECT_TRUE(d.Contains("TXW_SIZE_Y"));
    EXPECT_EQ(config.configPictures[1], "b");
}

}  // namespace
}  // namespace varnok

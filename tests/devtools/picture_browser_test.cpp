#include <gtest/gtest.h>

#include "devtools/PictureBrowser.hpp"

namespace varnok {
namespace {

namespace pb = picture_browser;

const std::vector<std::string> kNames = {"BG_SEA", "ST_AYA_A", "ST_AYA_B", "ST_MIO_A", "BG_AYA"};

TEST(PictureBrowser, AHashTrimsAndNotLeavesOutTheSearchWord) {
    const pb::MatchWord match = pb::ParseMatchWord("#st_");
    EXPECT_TRUE(match.trim);
    EXPECT_EQ(match.word, "ST_");
    EXPECT_EQ(pb::FilterNames(kNames, match.word, "aya", pb::Combination::Not),
              (std::vector<std::string>{"ST_MIO_A"}));
    EXPECT_EQ(pb::FilterNames(kNames, match.word, "aya", pb::Combination::And),
              (std::vector<std::string>{"ST_AYA_A", "ST_AYA_B"}));
    EXPECT_EQ(pb::FilterNames(kNames, match.word, "aya", pb::Combination::Or),
              (std::vector<std::string>{"ST_AYA_A", "ST_AYA_B", "ST_MIO_A", "BG_AYA"}));
    EXPECT_EQ(pb::FilterNames(kNames, match.word, "", pb::Combination::Not).size(), 3u);
    const pb::TrimRect rect = pb::BustUp(640, 40, 300);
    EXPECT_EQ(rect.width, 399);
    EXPECT_EQ(rect.x, (640 - 399) / 2);
    EXPECT_EQ(rect.y, 40);
    EXPECT_EQ(rect.height, 300);
}

TEST(PictureBrowser, TakesAtMost61AndPicksTheGridByCount) {
    std::vector<std::string> many(100, "ST_X");
    EXPECT_EQ(pb::FilterNames(many, "ST", "", pb::Combination::And).size(), 61u);
    EXPECT_EQ(pb::GridFor(8).columns, 5);
    EXPECT_EQ(pb::GridFor(9).columns, 8);
    EXPECT_EQ(pb::GridFor(40).cellWidth, 96);
    EXPECT_EQ(pb::GridFor(61).maxNames, 60);
}

}  // namespace
}  // namespace varnok

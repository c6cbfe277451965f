/*
 * Checks the band behind a question by its pixel values at chosen rows, and the edges of the box
 * that counts as "yes".
 */
#include <gtest/gtest.h>

#include "text/QuestionBand.hpp"

namespace varnok {
namespace {

TEST(QuestionBand, TheBandDarkensMostInItsMiddleAndFadesAtItsEdges) {
    Surface band(800, QuestionBand::kHeight);
    band.Fill(200, 200, 200);
    QuestionBand::Darken(band);
    const struct {
        int row, value;
    } cases[] = {
        {0, 200 * 255 / 256}, {15, 200 * 75 / 256}, {16, 200 * 63 / 256},  {44, 200 * 63 / 256},
        {71, 200 * 63 / 256}, {72, 200 * 75 / 256}, {87, 200 * 255 / 256},
    };
    // Integer division rounds down: 200 * 63 / 256 gives 49. The first and last channels of a row
    // must match, so the darkening spans the full width.
    for (const auto& c : cases) {
        EXPECT_EQ(band.Row(c.row)[0], c.value) << "row " << c.row;
        EXPECT_EQ(band.Row(c.row)[799 * 3 + 2], c.value) << "row " << c.row;
    }
}

TEST(QuestionBand, YesIsUnderTheMouseOnlyOverItsBox) {
    EXPECT_TRUE(QuestionBand::OnYes(300, 194));
    EXPECT_TRUE(QuestionBand::OnYes(369, 223));
    // The right and bottom edges are exclusive: 369 and 223 are the last positions inside.
    EXPECT_FALSE(QuestionBand::OnYes(370, 200));
    EXPECT_FALSE(QuestionBand::OnYes(320, 224));
    EXPECT_FALSE(QuestionBand::OnYes(299, 200));
}

}  // namespace
}  // namespace varnok

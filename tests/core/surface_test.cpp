/*
 * Checks how a surface of three bytes a pixel is sized, copied and moved, and when writing black
 * may be skipped. A new surface is known to be black until a writable view of it is handed out,
 * and fills and copies can rely on that. The tests therefore mix writes through rows and bytes
 * with later fills, copies and resizes, and look for old bytes that were wrongly left standing.
 */
#include "core/Surface.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace varnok {
namespace {

// An empty surface passes for any value, so sizes are checked separately.
bool AllBytesAre(const Surface& surface, std::uint8_t value) {
    for (const std::uint8_t byte : surface.Bytes())
        if (byte != value) return false;
    return true;
}

TEST(Surface, NewAndResizedSurfacesAreBlack) {
    Surface surface(800, 600);
    EXPECT_EQ(surface.ByteSize(), 800u * 600 * 3);
    EXPECT_TRUE(AllBytesAre(surface, 0));
    surface.Fill(9, 9, 9);
    surface.Resize(800, 600);  // the same size: black again
    EXPECT_TRUE(AllBytesAre(surface, 0));
    surface.Fill(9, 9, 9);
    surface.Resize(30, 20);
    EXPECT_EQ(surface.Width(), 30);
    EXPECT_EQ(surface.ByteSize(), 30u * 20 * 3);
    EXPECT_TRUE(AllBytesAre(surface, 0));
    // A negative width gives no bytes at all, not a huge size from a wrapped product.
    surface.Resize(-5, 10);
    EXPECT_EQ(surface.ByteSize(), 0u);
}

TEST(Surface, CopiesAreIndependentAndMovesLeaveAnEmptySurface) {
    Surface original(40, 30);
    original.Fill(1, 2, 3);
    Surface copy(original);
    ASSERT_EQ(copy.ByteSize(), original.ByteSize());
    EXPECT_EQ(std::memcmp(copy.Bytes().data(), original.Bytes().data(), copy.ByteSize()), 0);
    // Writing to the copy shows that the two do not share their bytes.
    copy.Row(0)[0] = 200;
    EXPECT_EQ(original.Row(0)[0], 1);

    Surface assigned(5, 5);
    assigned = original;
    EXPECT_EQ(assigned.Width(), 40);
    // The last byte of the last row: 40 pixels of 3 bytes end at index 119, the third channel of
    // the fill.
    EXPECT_EQ(assigned.Row(29)[119], 3);
    assigned = assigned;  // NOLINT: self-assignment keeps the picture
    EXPECT_EQ(assigned.Row(29)[119], 3);

    Surface moved(std::move(copy));
    EXPECT_EQ(moved.Row(0)[0], 200);
    EXPECT_EQ(copy.ByteSize(), 0u);  // NOLINT: checking the moved-from state
    EXPECT_EQ(copy.Width(), 0);
    Surface target;
    target = std::move(moved);
    EXPECT_EQ(target.Height(), 30);
    EXPECT_EQ(moved.ByteSize(), 0u);  // NOLINT
}

// Black that was never written is not written again; every way of writing
// a surface ends that, so a fill or copy after it is done in full.
TEST(Surface, UntouchedBlackIsSkippedOnlyUntilARowIsHandedOut) {
    Surface surface(8, 4);
    EXPECT_TRUE(surface.FreshBlack());
    surface.Fill(0, 0, 0);
    EXPECT_TRUE(surface.FreshBlack());

    std::uint8_t* kept = surface.Row(1);  // held across the fill below
    // This fill must not mark the surface as untouched again, because the pointer is still held.
    // If it did, the 7 written next would survive the following fill.
    surface.Fill(0, 0, 0);
    kept[5] = 7;
    surface.Fill(0, 0, 0);
    EXPECT_TRUE(AllBytesAre(surface, 0));
    EXPECT_FALSE(surface.FreshBlack());

    const Surface black(8, 4);
    surface.Fill(5, 5, 5);
    // Copies 3 by 2 pixels to column 2, row 1. In that row, byte 6 (pixel 2) turns black, while
    // byte 3 (pixel 1) lies outside and stays 5.
    CopyRect(black, 0, 0, surface, 2, 1, 3, 2);
    EXPECT_EQ(surface.Row(1)[2 * 3], 0);
    EXPECT_EQ(surface.Row(1)[1 * 3], 5);
    surface.CopyFrom(black);
    EXPECT_TRUE(AllBytesAre(surface, 0));

    Surface drawn(8, 4);
    // A write through Bytes() counts like one through Row(), so a resize to the same size must
    // clear it.
    drawn.Bytes()[0] = 1;
    drawn.Resize(8, 4);
    EXPECT_TRUE(AllBytesAre(drawn, 0));
    const Surface copied(black);
    EXPECT_TRUE(copied.FreshBlack());
    EXPECT_TRUE(AllBytesAre(copied, 0));
    Surface onto(8, 4);
    // Untouched black copied onto untouched black changes nothing, so the target keeps its mark.
    CopyRect(black, 0, 0, onto, 0, 0, 8, 4);
    EXPECT_TRUE(onto.FreshBlack());
}

}  // namespace
}  // namespace varnok

/*
 * Checks the byte rules of the pixel kernels on worked examples, then compares the SSE2 and AVX2
 * sets with the portable one on random input. The examples run through the public functions and
 * again through the function table of each available set. Row kernels count in groups of 8 bytes,
 * so 3 groups cover 8 pixels of 3 bytes. The drawing tests use sizes that do not divide evenly,
 * because the drawers differ in what they do with bytes left over after the last whole group.
 */
#include "graphics/kernels/Kernels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/Surface.hpp"

namespace varnok::kernels {
namespace {

using Group = std::array<std::uint8_t, 8>;

// ---------------------------------------------------------------------------
// The byte rules on single values.

enum class Rule { Crossfade, MaskedBlend, MaskRaise, MaskLower };

// One row of the table below. `a` is the first source, which is the base under a masked blend, and
// `b` is the second; raise and lower read only `a`.
struct Example {
    const char* what;
    Rule rule;
    std::uint8_t a, b;
    int parameter;  // weight or level
    Group mask;     // masked blend only; byte 0 is the one checked
    std::uint8_t expected;
};

// The blends shift right by 8 instead of dividing by 255, which explains the odd results. An
// opaque byte gives (10 * 0 + 250 * 255) >> 8 = 249, and a zero mask byte in a visible group gives
// (10 * 255) >> 8 = 9. Crossfade weights run to 256, so a full weight does reach the source: (200
// * 256) >> 8 = 200.
const Example kExamples[] = {
    {"crossfade at half weight", Rule::Crossfade, 100, 200, 128, {}, 150},
    {"crossfade at full weight is the weighted source", Rule::Crossfade, 100, 200, 256, {}, 200},
    {"crossfade at zero weight is the other source", Rule::Crossfade, 100, 200, 0, {}, 100},
    {"opaque mask never reaches the picture",
     Rule::MaskedBlend,
     10,
     250,
     0,
     {255, 255, 255, 255, 255, 255, 255, 255},
     249},
    {"all-zero group keeps the base", Rule::MaskedBlend, 10, 250, 0, {}, 10},
    {"zero mask byte in a visible group still darkens",
     Rule::MaskedBlend,
     10,
     250,
     0,
     {0, 0, 0, 0, 0, 0, 0, 1},
     9},
    {"raise saturates", Rule::MaskRaise, 200, 0, 100, {}, 255},
    {"lower saturates", Rule::MaskLower, 50, 0, 100, {}, 0},
};

// Runs one example through the public functions (`set` null) or through one
// set's row table, and returns the first byte.
std::uint8_t RunExample(const Example& example, const RowKernels* set) {
    // The destination starts at 0x5A, a value no example expects, so a kernel that leaves the
    // first byte unwritten fails. This also means that a masked blend has to copy the base for an
    // all-zero group; skipping the group would leave 0x5A.
    std::vector<std::uint8_t> a(24, example.a), b(24, example.b), mask(24), d(24, 0x5A);
    // Repeats the 8-byte mask for all three groups, so each group meets the same case whichever
    // step width handles it.
    for (std::size_t i = 0; i < mask.size(); ++i)
        mask[i] = example.mask[i % 8];
    switch (example.rule) {
        case Rule::Crossfade:
            if (set)
                set->crossfade(a.data(), b.data(), 3, example.parameter, d.data());
            else
                CrossfadeRow(a.data(), b.data(), 3, example.parameter, d.data());
            return d[0];
        case Rule::MaskedBlend:
            if (set)
                set->maskedBlend(a.data(), b.data(), 3, mask.data(), d.data());
            else
                MaskedBlendRow(a.data(), b.data(), 3, mask.data(), d.data());
            return d[0];
        case Rule::MaskRaise:
        case Rule::MaskLower: {
            if (set) {
                // Both table entries have the same signature, so one call serves raise and lower.
                auto row = example.rule == Rule::MaskRaise ? set->maskRaise : set->maskLower;
                row(a.data(), 3, example.parameter, d.data());
                return d[0];
            }
            // The public raise and lower take whole surfaces instead of rows. 8 x 1 pixels are the
            // same 24 bytes as the three groups used above.
            Surface pattern(8, 1), dst(8, 1);
            pattern.Fill(example.a, example.a, example.a);
            if (example.rule == Rule::MaskRaise)
                MaskRaise(pattern, dst, example.parameter);
            else
                MaskLower(pattern, dst, example.parameter);
            return dst.Row(0)[0];
        }
    }
    // Each enumerator returns inside the switch, so this is reached only with a value outside the
    // enum.
    return 0;
}

TEST(PixelKernels, DescribedExamplesThroughThePublicFunctions) {
    for (const Example& example : kExamples)
        EXPECT_EQ(RunExample(example, nullptr), example.expected) << example.what;
}

// Calls the tables directly, so the slower sets are checked too, although the public functions
// would not pick them on a processor with a faster one.
TEST(PixelKernels, DescribedExamplesInEverySet) {
    for (const RowKernels* set : {&PortableKernels(), Sse2Kernels(), Avx2Kernels()}) {
        // A null set means that this build or processor cannot run it. The portable set is a
        // reference and is always present, so the loop checks at least one set.
        if (!set) continue;
        for (const Example& example : kExamples)
            EXPECT_EQ(RunExample(example, set), example.expected)
                << set->name << ": " << example.what;
    }
}

TEST(PixelKernels, TheFastestSetThisProcessorRunsIsActive) {
#if defined(__x86_64__)
    ASSERT_NE(Sse2Kernels(), nullptr);  // part of every x86-64 processor
    EXPECT_STREQ(ActiveKernels().name, Avx2Kernels() ? "avx2" : "sse2");
#else
    EXPECT_STREQ(ActiveKernels().name, "portable");
#endif
}

// ---------------------------------------------------------------------------
// Every vector set against the portable one, byte for byte.

// Inputs end exactly where the kernel has to stop, so that reading past
// groups * 8 bytes is a heap overflow under the address sanitizer; they start
// at an odd address, as rows from an odd pixel column do.
class InputRow {
  public:
    // The one extra byte sits in front: the allocation starts at an even address, so the data
    // begins at an odd one and still ends with the allocation.
    explicit InputRow(std::vector<std::uint8_t> bytes) : storage_(bytes.size() + 1) {
        std::copy(bytes.begin(), bytes.end(), storage_.begin() + 1);
    }
    const std::uint8_t* data() const { return storage_.data() + 1; }

  private:
    std::vector<std::uint8_t> storage_;
};

// Longer than a 32-byte AVX2 register, so a full store starting right behind the row stays inside
// the vector and shows up as a changed guard instead of damaging the heap.
constexpr std::size_t kGuardBytes = 40;
constexpr std::uint8_t kGuard = 0xA7;

// A destination with guard bytes behind its groups * 8 bytes.
class OutputRow {
  public:
    // Fills everything with the guard value first and then copies the row in at offset 1, which
    // leaves the guard behind it in place. `size_` keeps the row length, since the storage is
    // longer than that.
    OutputRow(const std::vector<std::uint8_t>& initial)
        : size_(initial.size()), storage_(initial.size() + kGuardBytes + 1, kGuard) {
        std::copy(initial.begin(), initial.end(), storage_.begin() + 1);
    }
    std::uint8_t* data() { return storage_.data() + 1; }
    // Copies out the row alone, without the leading byte or the guard, so that two rows can be
    // compared directly.
    std::vector<std::uint8_t> Bytes() const {
        return {storage_.begin() + 1, storage_.begin() + 1 + static_cast<std::ptrdiff_t>(size_)};
    }
    bool GuardIntact() const {
        return std::all_of(storage_.begin() + 1 + static_cast<std::ptrdiff_t>(size_),
                           storage_.end(), [](std::uint8_t b) { return b == kGuard; });
    }

  private:
    std::size_t size_;
    std::vector<std::uint8_t> storage_;
};

std::vector<std::uint8_t> RandomBytes(std::size_t size, std::mt19937& random) {
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

// A mask of runs of transparent groups, opaque groups, groups with a single
// visible byte and random groups, so that the steps of every width (two,
// four and eight groups) meet wholly transparent, mixed and visible masks.
std::vector<std::uint8_t> RandomMask(std::size_t groups, std::mt19937& random) {
    // Starts wholly transparent; the cases below write only what differs from that.
    std::vector<std::uint8_t> mask(groups * 8, 0);
    for (std::size_t g = 0; g < groups;) {
        const unsigned kind = random() % 4;
        // Runs last 1 to 12 groups, so some are longer than the widest step of eight and others
        // end in the middle of one. The check on `g` cuts the last run off at the end of the mask.
        for (std::size_t run = 1 + random() % 12; run > 0 && g < groups; --run, ++g) {
            std::uint8_t* group = mask.data() + g * 8;
            switch (kind) {
                case 0:
                    break;
                case 1:
                    std::fill(group, group + 8, 255);
                    break;
                case 2:
                    // 1 + random() % 255 lies in 1 .. 255 and so is never 0, which would make the
                    // group transparent again.
                    group[random() % 8] = static_cast<std::uint8_t>(1 + random() % 255);
                    break;
                default:
                    for (int i = 0; i < 8; ++i)
                        group[i] = static_cast<std::uint8_t>(random());
            }
        }
    }
    return mask;
}

// Sources of one call. The pointers are borrowed, so the buffers behind them must outlive the
// call; kernels without a mask or second source ignore those fields.
struct Rows {
    const std::uint8_t* a;
    const std::uint8_t* b;
    const std::uint8_t* mask;
};

// Gives kernels with different signatures one common form, so a single loop can drive them all.
// The wrappers capture nothing and therefore convert to plain function pointers.
struct KernelCase {
    const char* name;
    void (*call)(const RowKernels&, const Rows&, std::size_t groups, int parameter,
                 std::uint8_t* d);
    std::vector<int> parameters;  // besides random ones in 0 .. randomLimit
    // Inclusive; 0 means that no random parameters are added, as for kernels that take none.
    int randomLimit;
};

// Out-of-range values included: the vector forms must follow the portable
// arithmetic (16-bit products, clamped levels) for every input.
const KernelCase kKernelCases[] = {
    {"crossfade",
     [](const RowKernels& k, const Rows& r, std::size_t n, int w, std::uint8_t* d) {
         // 65539 is 65536 + 3, so its low 16 bits alone look like a valid weight. A set that cuts
         // the weight to 16 bits has to do so with the same result as the portable code.
         k.crossfade(r.a, r.b, n, w, d);
     },
     {0, 1, 127, 128, 255, 256, -1, 257, 300, 1000, -256, 65539, INT_MIN, INT_MAX},
     256},
    {"masked blend",
     [](const RowKernels& k, const Rows& r, std::size_t n, int, std::uint8_t* d) {
         // The unnamed int is the parameter, which this kernel does not have. The single 0 in the
         // list below makes the case run once for each group count and placement.
         k.maskedBlend(r.a, r.b, n, r.mask, d);
     },
     {0},
     0},
    {"mask raise",
     [](const RowKernels& k, const Rows& r, std::size_t n, int level, std::uint8_t* d) {
         k.maskRaise(r.a, n, level, d);
     },
     {0, 1, 100, 254, 255, 256, -1, -100, 1000, INT_MIN, INT_MAX},
     255},
    {"mask lower",
     [](const RowKernels& k, const Rows& r, std::size_t n, int level, std::uint8_t* d) {
         k.maskLower(r.a, n, level, d);
     },
     {0, 1, 100, 254, 255, 256, -1, -100, 1000, INT_MIN, INT_MAX},
     255},
    {"scale",
     [](const RowKernels& k, const Rows& r, std::size_t n, int v, std::uint8_t* d) {
         // 65736 is 65536 + 200, the same kind of value as 65539 for the crossfade.
         k.scale(r.a, n, v, d);
     },
     {0, 1, 128, 255, 256, 257, 300, 1000, 65535, 65736, -1, -300, INT_MIN},
     256},
    {"saturating add",
     [](const RowKernels& k, const Rows& r, std::size_t n, int, std::uint8_t* d) {
         k.saturatingAdd(r.a, r.b, n, d);
     },
     {0},
     0},
};

// Group counts around every step width (1, 2, 4 and 8 groups) and row-sized
// ones.
const std::size_t kGroupCounts[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15, 16, 33, 99, 100, 300, 301};

// Reports the first differing byte with both values, which tells more than a failed comparison of
// whole vectors. `actual` must be at least as long as `expected`; the caller builds both from the
// same initial row.
testing::AssertionResult SameBytes(const std::vector<std::uint8_t>& expected,
                                   const std::vector<std::uint8_t>& actual) {
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != actual[i])
            return testing::AssertionFailure()
                   << "byte " << i << ": " << int(actual[i]) << ", portable " << int(expected[i]);
    return testing::AssertionSuccess();
}

// Runs each TEST_P below once for each set name. A set that is not available is reported as
// skipped, and because the skip happens in SetUp the test body does not run, so the bodies may use
// `set_` without a null check.
class VectorSet : public testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        // Any name other than "sse2" selects AVX2, so a new set needs its own branch here as well
        // as a value in the instantiation.
        set_ = GetParam() == "sse2" ? Sse2Kernels() : Avx2Kernels();
        if (!set_) GTEST_SKIP() << "this processor has no " << GetParam();
    }
    const RowKernels* set_ = nullptr;
};

TEST_P(VectorSet, MatchesThePortableSetByteForByte) {
    EXPECT_EQ(set_->name, GetParam());
    // The fixed seed repeats the same inputs on each run, so a failure can be reproduced. A new
    // case or group count shifts the random data of everything after it.
    std::mt19937 random(20240501);
    for (const KernelCase& kernel : kKernelCases) {
        for (std::size_t groups : kGroupCounts) {
            std::vector<int> parameters = kernel.parameters;
            // Adds four values in 0 .. randomLimit; the + 1 makes the limit itself possible, for
            // example 256 as a full crossfade weight.
            for (int i = 0; i < 4 && kernel.randomLimit > 0; ++i)
                parameters.push_back(static_cast<int>(random() % (kernel.randomLimit + 1)));
            for (int parameter : parameters) {
                for (bool inPlace : {false, true}) {
                    const std::size_t bytes = groups * 8;
                    const auto aBytes = RandomBytes(bytes, random);
                    const InputRow a(aBytes), b(RandomBytes(bytes, random)),
                        mask(RandomMask(groups, random));
                    // In place, the destination must start as the first source, since the kernel
                    // will read it from there.
                    const auto initial = inPlace ? aBytes : RandomBytes(bytes, random);

                    // Both start with the same bytes, so a byte that neither kernel writes
                    // compares equal and one that only one of them writes is likely to differ.
                    OutputRow expected(initial), actual(initial);
                    // The portable run reads the separate copy of `a` even for the in-place case.
                    // Its result is thus what the vector set must reach although it overwrites its
                    // own source, which fails if a step stores before it has loaded what it needs.
                    kernel.call(PortableKernels(), {a.data(), b.data(), mask.data()}, groups,
                                parameter, expected.data());
                    // In place the destination is also the first source.
                    const Rows rows{inPlace ? actual.data() : a.data(), b.data(), mask.data()};
                    kernel.call(*set_, rows, groups, parameter, actual.data());

                    const auto where = testing::Message()
                                       << kernel.name << ", " << groups << " groups, parameter "
                                       << parameter << (inPlace ? ", in place" : "");
                    EXPECT_TRUE(SameBytes(expected.Bytes(), actual.Bytes())) << where;
                    EXPECT_TRUE(actual.GuardIntact()) << where << ": wrote past the groups";
                }
            }
        }
    }
}

// A loop that runs its body before testing the count would show here. One processed group would
// turn the first byte, 1, into (1 * 255) >> 8 = 0 in the masked blend, 10 in the raise and 2 in
// the add.
TEST_P(VectorSet, NoGroupsTouchNothing) {
    std::uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const Group mask{255, 255, 255, 255, 255, 255, 255, 255};
    set_->crossfade(bytes, bytes, 0, 100, bytes);
    set_->maskedBlend(bytes, bytes, 0, mask.data(), bytes);
    set_->maskRaise(bytes, 0, 9, bytes);
    set_->scale(bytes, 0, 9, bytes);
    set_->saturatingAdd(bytes, bytes, 0, bytes);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[7], 8);
}

INSTANTIATE_TEST_SUITE_P(Kernels, VectorSet, testing::Values("sse2", "avx2"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // Becomes the suffix of the test name, which may hold only letters,
                             // digits and underscores, so a set name with a dash would not work
                             // here.
                             return info.param;
                         });

// ---------------------------------------------------------------------------
// The drawing kernels.

Surface Filled(int width, int height, std::uint8_t value) {
    Surface surface(width, height);
    // Equal channels make all picture bytes the same, so tests can check single bytes without
    // regard to channel order.
    surface.Fill(value, value, value);
    return surface;
}

// The two clipped drawers: a separate mask, or the mask as the right half of
// the picture. Both must give the same result.
struct Drawer {
    const char* name;
    // Takes y before x, as DrawWithMask does. DrawRightHalfMask takes x first with the picture in
    // between, so its wrapper reorders them.
    void (*draw)(Surface& dst, const Surface& picture, const Surface& mask, int y, int x);
};

const Drawer kDrawers[] = {
    {"separate mask", [](Surface& dst, const Surface& picture, const Surface& mask, int y,
                         int x) { DrawWithMask(dst, picture, mask, y, x); }},
    {"right-half mask",
     [](Surface& dst, const Surface& picture, const Surface& mask, int y, int x) {
         // Joins picture and mask row by row into one surface of double width, the mask starting
         // where the picture's row ends. Both must have the same size.
         Surface both(picture.Width() * 2, picture.Height());
         for (int r = 0; r < picture.Height(); ++r) {
             std::copy_n(picture.Row(r), picture.Stride(), both.Row(r));
             std::copy_n(mask.Row(r), mask.Stride(), both.Row(r) + picture.Stride());
         }
         DrawRightHalfMask(dst, x, both, y);
     }},
};

TEST(DrawWithMask, SpriteOf203PixelsBlendsItsLastThreePixelsByteByByte) {
    // 203 pixels: 25 runs of 8 pixels (600 bytes, 75 groups) and 9 more bytes.
    const Surface picture = Filled(203, 2, 250);
    // Only row 0 is filled in below; row 1 relies on a new surface being zeroed.
    Surface mask(203, 2);
    std::uint8_t* row0 = mask.Row(0);
    std::fill_n(row0, 8, 255);  // group 0 opaque
    row0[17] = 255;             // group 2 visible, byte 16 left 0
    const std::uint8_t rest[9] = {128, 64, 255, 0, 0, 0, 0, 0, 1};
    std::copy_n(rest, 9, row0 + 600);  // each remaining byte its own weight
    // Row 1 is wholly transparent.
    for (const Drawer& drawer : kDrawers) {
        // Wider than the sprite, so that byte 609, the first one behind it, exists and can be
        // checked.
        Surface dst = Filled(240, 2, 10);
        drawer.draw(dst, picture, mask, 0, 0);
        const std::uint8_t* out = dst.Row(0);
        EXPECT_EQ(out[0], 249) << drawer.name;
        EXPECT_EQ(out[8], 10) << drawer.name << ": all-zero group keeps the base";
        EXPECT_EQ(out[16], 9) << drawer.name;
        EXPECT_EQ(out[17], 249) << drawer.name;
        EXPECT_EQ(out[600], 129) << drawer.name;  // (10 * 127 + 250 * 128) >> 8
        EXPECT_EQ(out[601], 69) << drawer.name;   // (10 * 191 + 250 * 64) >> 8
        EXPECT_EQ(out[602], 249) << drawer.name;
        EXPECT_EQ(out[603], 9) << drawer.name;
        EXPECT_EQ(out[608], 10) << drawer.name;  // (10 * 254 + 250) >> 8
        EXPECT_EQ(out[609], 10) << drawer.name << ": past the sprite";
        // The remaining bytes have no all-zero shortcut: 0 still darkens.
        EXPECT_EQ(dst.Row(1)[600], 9) << drawer.name;
        EXPECT_EQ(dst.Row(1)[608], 9) << drawer.name;
        EXPECT_EQ(dst.Row(1)[599], 10) << drawer.name;
    }
}

TEST(DrawWithMask, LeftEdgeAtMinus50ShowsFromThe51stColumn) {
    // Column c of the picture holds c + 100 in every byte.
    Surface picture(120, 1);
    // The highest value is 119 + 100 = 219, so each column keeps its own value within a byte and a
    // shift by one column changes the result.
    for (int c = 0; c < 120; ++c)
        std::fill_n(picture.Row(0) + c * 3, 3, static_cast<std::uint8_t>(c + 100));
    const Surface mask = Filled(120, 1, 255);
    for (const Drawer& drawer : kDrawers) {
        // 70 columns remain visible, 50 to 119: 64 in eight whole runs of 8 pixels and 6 in the
        // remainder. Over a black base the result depends on the picture alone.
        Surface dst = Filled(100, 1, 0);
        drawer.draw(dst, picture, mask, 0, -50);
        const std::uint8_t* out = dst.Row(0);
        EXPECT_EQ(out[0], 149) << drawer.name;           // column 50: (150 * 255) >> 8
        EXPECT_EQ(out[63 * 3 + 2], 212) << drawer.name;  // last pixel of the whole runs
        EXPECT_EQ(out[69 * 3 + 2], 218) << drawer.name;  // column 119, in the remainder
        EXPECT_EQ(out[70 * 3], 0) << drawer.name << ": past the picture";
    }
}

TEST(DrawWithMask, TopAtTheDestinationHeightDrawsNothing) {
    const Surface picture = Filled(16, 4, 250);
    const Surface mask = Filled(16, 4, 255);
    for (const Drawer& drawer : kDrawers) {
        Surface dst = Filled(16, 600, 10);
        const Surface before = dst;
        drawer.draw(dst, picture, mask, 600, 0);
        EXPECT_TRUE(std::equal(dst.Bytes().begin(), dst.Bytes().end(), before.Bytes().begin()))
            << drawer.name;
        // Only the picture's first row fits; the other three would fall below the destination and
        // must be clipped.
        drawer.draw(dst, picture, mask, 599, 0);  // one row left to draw
        EXPECT_EQ(dst.Row(599)[0], 249) << drawer.name;
        EXPECT_EQ(dst.Row(598)[0], 10) << drawer.name;
    }
}

// Unlike the clipped drawers above, this one draws all or nothing. 701 + 100 is one pixel too wide
// and 581 + 20 one row too low, while 700 + 100 = 800 and 580 + 20 = 600 just fit.
TEST(DrawLowerHalfMask, PictureReachingPastTheDestinationDrawsNothing) {
    // 100 x 20 pixels of colour over 20 rows of opaque mask.
    Surface picture = Filled(100, 40, 250);
    for (int r = 20; r < 40; ++r)
        std::fill_n(picture.Row(r), picture.Stride(), 255);
    const struct {
        int x, y;
        bool drawn;
    } kPlaces[] = {{701, 0, false}, {0, 581, false}, {-1, 0, false}, {700, 580, true}};
    for (const auto& place : kPlaces) {
        Surface dst = Filled(800, 600, 10);
        const Surface before = dst;
        DrawLowerHalfMask(dst, place.x, picture, place.y);
        const bool changed =
            !std::equal(dst.Bytes().begin(), dst.Bytes().end(), before.Bytes().begin());
        EXPECT_EQ(changed, place.drawn) << place.x << ", " << place.y;
        if (place.drawn) {
            // 300 bytes a row make 37 groups; the last 4 bytes are not drawn.
            EXPECT_EQ(dst.Row(599)[798 * 3 + 1], 249);
            EXPECT_EQ(dst.Row(599)[798 * 3 + 2], 10);
            EXPECT_EQ(dst.Row(579)[700 * 3], 10);
        }
    }
}

// Takes a count of pixels, not groups: 801 * 3 = 2403 bytes make 300 groups and leave 3 bytes,
// which must keep the 7 they started with.
TEST(CrossfadeRowPixels, RowOf801PixelsLeavesItsLast3BytesUnblended) {
    const std::vector<std::uint8_t> a(801 * 3, 100), b(801 * 3, 200);
    std::vector<std::uint8_t> d(801 * 3, 7);
    CrossfadeRowPixels(a.data(), b.data(), 801, 128, d.data());
    EXPECT_EQ(d[2399], 150);  // 300 groups
    EXPECT_EQ(d[2400], 7);
    EXPECT_EQ(d[2402], 7);
}

}  // namespace
}  // namespace varnok::kernels

/*
 * Writes small archives into a temporary folder and checks which of them LoadPicture takes a
 * picture from. A test calls Write for its archives, then Open, then loads by name. The grey
 * value, and sometimes the size, is different in each archive that holds the same name, so the
 * result tells which copy was used. Diagnostics are collected to tell a missing picture, which is
 * silent, from a damaged one, which gives a warning.
 */
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/format/PackedPicture.hpp"
#include "resources/ArchiveSet.hpp"
#include "resources/format/ArchiveIndex.hpp"
#include "resources/format/GameConfig.hpp"
#include "support/TempFolder.hpp"

namespace varnok {
namespace {

using Bytes = std::vector<std::uint8_t>;

Surface Flat(int width, int height, std::uint8_t value) {
    Surface surface(width, height);
    surface.Fill(value, value, value);
    return surface;
}

Bytes Packed(std::uint8_t value) {
    return EncodePackedPicture(Flat(4, 2, value));
}

// A pitch of 0 tells tjCompress2 that rows follow each other without gaps.
Bytes Jpeg(const Surface& picture) {
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(handle, picture.Bytes().data(), picture.Width(), 0, picture.Height(), TJPF_BGR,
                &jpeg, &size, TJSAMP_444, 95, 0);
    Bytes bytes(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

struct PictureLoaderTest : ::testing::Test {
    // Returns void because the ASSERT macros leave the function with a plain return.
    void Write(const std::string& file, std::vector<ArchiveInput> entries) {
        std::string error;
        auto bytes = BuildArchive(IndexLayout::Media, 16, entries, &error);
        ASSERT_TRUE(bytes) << error;
        ASSERT_EQ(WriteFileAtomically(game / file, *bytes), "");
    }
    // Call this after the Write calls, so that the archives are in the folder when it is opened.
    void Open() { archives.OpenMediaArchives(game.Path(), "NULL", config, diagnostics); }
    // The first byte of the picture `name` loads as; -1 when it does not load.
    int Load(std::string_view name) {
        // A target of one pixel with value 99: a failed load must leave both its size and its
        // content as they were, which is checked here for every -1.
        Surface target = Flat(1, 1, 99);
        if (!LoadPicture(archives, diagnostics, name, target)) {
            EXPECT_EQ(target.Width(), 1);
            EXPECT_EQ(target.Row(0)[0], 99);
            return -1;
        }
        return target.Row(0)[0];
    }

    // Declared first, so it is destroyed last, after the archive set opened from it.
    test::TempFolder game;
    CollectingDiagnostics diagnostics;
    ArchiveSet archives;
    GameConfig config;
};

TEST_F(PictureLoaderTest, TheJpegArchiveComesFirstThenPackedArchivesThreeTwoOne) {
    // The JPEG holds 200 and the packed copy 1, so the value shows that the JPEG won.
    Write("vk_gjp.vnk", {{"bg01", Jpeg(Flat(8, 8, 200))}});
    Write("vk_gra.vnk", {{"bg01", Packed(1)}, {"ch01", Packed(1)}, {"only1", Packed(5)}});
    Write("vk_gra2.vnk", {{"ch01", Packed(2)}, {"ch02", Packed(2)}});
    Write("vk_gra3.vnk", {{"Ch01", Packed(3)}});
    Open();

    Surface background;
    ASSERT_TRUE(LoadPicture(archives, diagnostics, "bg01", background));
    EXPECT_EQ(background.Width(), 8);
    // Byte 21 of row 7 is the last pixel of the 8 x 8 picture. JPEG is lossy, hence the tolerance;
    // packed values are compared exactly.
    EXPECT_NEAR(background.Row(7)[21], 200, 2);
    // Packed archives 1, 2 and 3 all hold this name, with their own number as the value. Lookups
    // ignore case, both in the request and in the index.
    EXPECT_EQ(Load("ch01"), 3);
    EXPECT_EQ(Load("CH01"), 3);
    EXPECT_EQ(Load("cH02"), 2);
    EXPECT_EQ(Load("ONLY1"), 5);
    EXPECT_EQ(Load("missing"), -1);
    // Not even "missing" gives a message: a name found nowhere is not reported as damage.
    EXPECT_TRUE(diagnostics.messages.empty());

    Surface sprite;
    ASSERT_TRUE(LoadPicture(archives, diagnostics, "only1", sprite));
    EXPECT_EQ(sprite.Width(), 4);
    EXPECT_EQ(sprite.Height(), 2);
}

TEST_F(PictureLoaderTest, DamagedPicturesFailWithOneWarningNamingThem) {
    Bytes cut = Packed(7);
    cut.resize(cut.size() - 1);
    // The header claims more token data than the index records for the entry.
    Bytes overlong = Packed(7);
    // The packed size starts at offset 4 with its lowest byte, so this asks for one byte more than
    // the entry has.
    overlong[4] = static_cast<std::uint8_t>(overlong[4] + 1);
    Write("vk_gjp.vnk", {{"broken", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0}}});
    Write("vk_gra.vnk", {{"broken", Packed(7)}, {"cut", cut}, {"overlong", overlong}});
    Open();
    const std::string jpegArchive = (game / "vk_gjp.vnk").string();
    const std::string packedArchive = (game / "vk_gra.vnk").string();
    struct Case {
        const char* name;
        std::string archive;
    };
    const Case cases[] = {
        {"broken", jpegArchive},  // the packed copy behind it is not tried
        {"cut", packedArchive},
        {"Overlong", packedArchive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the count below proves exactly one warning per load.
        diagnostics.messages.clear();
        EXPECT_EQ(Load(c.name), -1);
        ASSERT_EQ(diagnostics.messages.size(), 1u);
        // The name is reported in upper case whatever the request used, so "Overlong" appears as
        // OVERLONG.
        const std::string expected =
            "picture " + sjis::UpperCase(c.name) + " in " + c.archive + " is damaged: ";
        // Compares the start only and leaves the wording of the reason open.
        EXPECT_EQ(diagnostics.messages[0].substr(0, expected.size()), expected);
    }
}

}  // namespace
}  // namespace varnok

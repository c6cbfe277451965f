// vnktool save show, run in-process on hand-made save files.
#include <cstdio>

#include "graphics/format/Png.hpp"
#include "save/SaveFixtures.hpp"
#include "save/format/RecollectionFile.hpp"
#include "tools/VnktoolTestSupport.hpp"

namespace varnok::testing {
namespace {

bool Contains(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

// Compares the listing with the values of the shared sample slot, so a change to that fixture has
// to be carried over into the lines below.
TEST_F(VnktoolTest, SaveShowListsEverySlotFieldAndWritesTheThumbnail) {
    const auto slot = SampleSlot();
    const std::string file = Write("save/save03.dat", SerializeSlotFile(*slot));
    const ToolResult result = RunTool({"save", "show", file, "--thumbnail", At("thumb.png")});
    ASSERT_EQ(result.status, 0) << result.err;
    // The newline at the end of each expected line pins down the end of the value: a further flag
    // after "10-12" would fail the match. Neighbouring numbers are joined into a range, while 0
    // and 3 stand alone. The lines are looked up one by one, so their order is not tested.
    for (const std::string line : {
             "file: save slot\n",
             "header.date: 2024/05/06 07:08:09\n",
             "header.detail: 第一章(Map)\n",
             "header.comment: Quick Save\n",
             "fFlags: 0 3 10-12\n",
             "reserved: 3=7\n",
             "values: V000=1 V999=-5\n",
             "systemValues: S000=3 S199=250\n",
             "readMarks: 1 81919\n",
             "tFlags: 9999\n",
             "state.callDepth: 2\n",
             "state.returnPositions: 120 340 0 0 0 0 0 0 0\n",
             "state.waitKind: 1\n",
             "state.resumePosition: 520\n",
             "state.unused33: zero\n",
             "backlog[001]: 「こんにちは」\n",
             "currentLine: 「こんにちは」\\\n",
             "names.returnScripts[1]: CHAP1\n",
             "names.spriteSet: CH01A,0,CH02B\n",
             "names.speaker: 美咲\n",
             "names.unused: zero\n",
             "strings[0]: 山田\n",
             "strings[1]: \n",
             "page[00]: \n",
             "page[01]:   「こんにちは」\n",
             "pageColours[01]: 004\n",
             "pageHistory[00]: empty\n",
             "pageHistory[01].scene: BG01,CH01A\n",
             "pageHistory[01].spriteX: 0 0 0 0 0 0 0 0 0 300\n",
             "pageHistory[01].voices: V0001 V0002 \n",
             "pageHistory[01].page[00]: A\n",
             "thumbnail: 160 x 120\n",
         })
        EXPECT_TRUE(Contains(result.out, line)) << line << "\n" << result.out;

    Surface thumbnail;
    std::string error;
    ASSERT_TRUE(DecodePng(Read(At("thumb.png")), thumbnail, &error)) << error;
    ASSERT_EQ(thumbnail.Width(), 160);
    ASSERT_EQ(thumbnail.Height(), 120);
    // The first byte of the top left pixel and the last byte of the bottom right one, at offset
    // 159 * 3 + 2 = 479 of its row. The two values differ, so a picture that is turned upside down
    // or mirrored would be noticed.
    EXPECT_EQ(thumbnail.Row(0)[0], 0x10);
    EXPECT_EQ(thumbnail.Row(119)[159 * 3 + 2], 0xEE);
}

TEST_F(VnktoolTest, SaveShowListsSystemDataAndRecollectionSlots) {
    SystemDataFile data;
    // Flags are packed eight to a byte from the lowest bit up: bit 7 of byte 124 is flag 124 * 8 +
    // 7 = 999.
    data.eFlags[124] = 0x80;
    // 0x0E has bits 1, 2 and 3 set, which the listing shows as "1-3".
    data.sceneSeen[0] = 0x0E;
    StoreDisplayCounter(data, 42);
    const ToolResult system =
        RunTool({"save", "show", Write("save0.dat", SerializeSystemData(data))});
    ASSERT_EQ(system.status, 0) << system.err;
    char crc[32];
    // The expected value comes from the same function that the save code offers, so this checks
    // how the checksum is shown, not how it is computed. The cast matches the argument to %X, and
    // the text with its NUL takes 17 of the 32 bytes.
    std::snprintf(crc, sizeof crc, "crc: 0x%08X\n", static_cast<unsigned>(SystemDataCrc(data)));
    EXPECT_TRUE(Contains(system.out, crc)) << system.out;
    for (const std::string line :
         {"file: system data\n", "eFlags: 999\n", "pictureSeen: none\n", "displayCounter: 42\n",
          "sceneSeen: 1-3\n", "sceneSeen.spare: zero\n", "readMarks: none\n"})
        EXPECT_TRUE(Contains(system.out, line)) << line << "\n" << system.out;

    RecollectionFile slots;
    slots.slots[2].name.Assign(Sjis("お気に入り"));
    // Scenes are listed as index=value and zeros are left out, so these two entries give "0=5 3=9"
    // and an untouched slot gives "none".
    slots.slots[2].scenes[0] = 5;
    slots.slots[2].scenes[3] = 9;
    const ToolResult kaiso =
        RunTool({"save", "show", Write("kaiso.dat", SerializeRecollectionFile(slots))});
    ASSERT_EQ(kaiso.status, 0) << kaiso.err;
    for (const std::string line : {"file: recollection slots\n", "slot[0].scenes: none\n",
                                   "slot[2].name: お気に入り\n", "slot[2].scenes: 0=5 3=9\n"})
        EXPECT_TRUE(Contains(kaiso.out, line)) << line << "\n" << kaiso.out;
}

TEST_F(VnktoolTest, SaveShowRefusesFilesLargerThanAnySaveBeforeReadingThem) {
    // Sparse files: no disk space, but far more bytes than memory holds, so
    // that reading one whole could not end well.
    constexpr std::uintmax_t kHuge = std::uintmax_t{1} << 40;
    // A slot name, the two special names and an unrelated one must all meet the same size check,
    // before the name decides how the file is read.
    for (const std::string name : {"save07.dat", "save0.dat", "kaiso.dat", "movie.mpg"}) {
        SCOPED_TRACE(name);
        const std::string path = Write("huge/" + name, Bytes{});
        std::error_code ec;
        std::filesystem::resize_file(path, kHuge, ec);
        // Not every file system can hold such a file. The skip ends the whole test, not just this
        // round.
        if (ec) GTEST_SKIP() << "no sparse file of 1 TiB here: " << ec.message();
        const ToolResult result = RunTool({"save", "show", path});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, path +
                                  ": 1099511627776 bytes: not a save slot (220738), "
                                  "\"save0.dat\" (10884) or \"kaiso.dat\" (2640)\n");
        EXPECT_EQ(result.out, "");
    }
    // One byte more than a slot is the smallest size refused so.
    const std::string slot = Write("save08.dat", Bytes(220739));
    // A slot has 220738 bytes, so this file is too long by one. It is small enough to be written
    // in full.
    EXPECT_TRUE(Contains(RunTool({"save", "show", slot}).err, ": 220739 bytes: not a save slot"));
}

TEST_F(VnktoolTest, SaveShowRefusesDamagedFilesAndWrongUsage) {
    auto badDepth = SampleSlot();
    // Two fields of one slot are made invalid. The first two rows below store the same bytes and
    // look for one message each, so the command must report both problems in one run instead of
    // stopping at the first.
    badDepth->state.callDepth = 12;
    badDepth->state.waitKind = 3;
    Bytes damagedSystem = SerializeSystemData(SystemDataFile{});
    // Changes a byte after the checksum was stored, so the two no longer agree.
    damagedSystem[7] = 1;
    Bytes unterminated = SerializeSlotFile(*SampleSlot());
    // Overwrites 30 bytes so that the script name has no NUL left to end it. The offsets are tied
    // to the slot layout and must move with it.
    std::fill(unterminated.begin() + 34174, unterminated.begin() + 34204, 'x');
    // The file name decides what a file is measured against: 1000 bytes under a slot name are a
    // slot of the wrong size, while "notes.txt" is not taken for a save at all.
    const struct {
        std::string name;
        Bytes bytes;
        std::string fragment;
    } refused[] = {
        {"save01.dat", SerializeSlotFile(*badDepth), "state.callDepth: 12 is outside 0 to 9"},
        {"save02.dat", SerializeSlotFile(*badDepth), "state.waitKind: 3"},
        {"save03.dat", unterminated, "names.loadedScript"},
        {"save04.dat", Bytes(1000), "1000 bytes: a save slot file has 220738"},
        {"save0.dat", damagedSystem, "checksum"},
        {"save0.dat", Bytes(10880), "10880 bytes: the system data has 10884"},
        {"kaiso.dat", Bytes(2641), "the recollection slots file has 2640"},
        {"notes.txt", Bytes(5), "5 bytes: not a save slot"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name + ": " + c.fragment);
        const std::string path = Write("bad/" + c.name, c.bytes);
        const ToolResult result = RunTool({"save", "show", path, "--thumbnail", At("t.png")});
        // System data and recollection slots have no thumbnail, so asking for one is wrong usage
        // and gives 2 even though the file is damaged as well. For the other names the damage
        // decides, which gives 1.
        EXPECT_EQ(result.status, c.name == "save0.dat" || c.name == "kaiso.dat" ? 2 : 1);
        // Run again without the option, so that the message about the damage itself can be checked
        // for those two kinds as well.
        const ToolResult plain = RunTool({"save", "show", path});
        EXPECT_EQ(plain.status, 1);
        EXPECT_TRUE(Contains(plain.err, c.fragment)) << plain.err;
        // The file is checked in full before anything is printed, so a damaged one gives no
        // partial listing.
        EXPECT_EQ(plain.out, "");
        EXPECT_FALSE(std::filesystem::exists(At("t.png")));
    }

    EXPECT_EQ(RunTool({"save"}).status, 2);
    EXPECT_EQ(RunTool({"save", "list", At("x")}).status, 2);
    EXPECT_EQ(RunTool({"save", "show", At("a"), At("b")}).status, 2);
    EXPECT_EQ(RunTool({"save", "show", At("missing.dat")}).status, 1);
    const std::string system = Write("save0.dat", SerializeSystemData(SystemDataFile{}));
    // Here the system data is intact, which leaves the option as the only thing to refuse.
    const ToolResult thumbnail = RunTool({"save", "show", system, "--thumbnail", At("t.png")});
    EXPECT_EQ(thumbnail.status, 2);
    EXPECT_TRUE(Contains(thumbnail.err, "--thumbnail")) << thumbnail.err;
}

}  // namespace
}  // namespace varnok::testing

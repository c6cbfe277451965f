/*
 * Pins the byte layout of a slot file through SerializeSlotFile and ParseSlotFile. One test looks
 * up known sample values at fixed offsets, another cuts long texts, a third sends random bytes
 * through parsing and writing, and the last damages good files and reads the error text. The
 * helpers read the raw bytes without the library's own types, so an error shared by writer and
 * parser still shows. TextFields drives both the random and the damage test, and must follow the
 * layout.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "save/SaveFixtures.hpp"
#include "save/format/SlotFile.hpp"

namespace varnok::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a little-endian number, starting at its highest byte. The shifts are done unsigned and the
// sign comes from the final cast: FB FF FF FF becomes -5.
std::int32_t IntAt(const Bytes& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | bytes[offset + static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(value);
}

// Reads up to the first NUL and knows no field size, so a NUL must follow somewhere after the
// offset.
std::string TextAt(const Bytes& bytes, std::size_t offset) {
    return std::string(reinterpret_cast<const char*>(bytes.data() + offset));
}

// Every text field of the layout that must hold a NUL: offset, size and the
// name a refusal gives.
struct TextField {
    std::size_t offset, size;
    std::string name;
};

// The speaker's name at 34414 is left out on purpose, as it may fill its field without a NUL.
std::vector<TextField> TextFields() {
    std::vector<TextField> fields = {
        {21, 75, "header.detail"}, {96, 32, "header.comment"}, {31826, 2048, "currentLine"}};
    // Nine names of 30 bytes run from 33874 to 34144, where the next field starts.
    for (int i = 0; i < 9; ++i)
        fields.push_back({33874 + 30 * static_cast<std::size_t>(i), 30,
                          "names.returnScripts[" + std::to_string(i) + "]"});
    fields.push_back({34144, 30, "names.runningScript"});
    fields.push_back({34174, 30, "names.loadedScript"});
    fields.push_back({34204, 30, "names.background"});
    fields.push_back({34234, 60, "names.spriteSet"});
    fields.push_back({34294, 30, "names.wipePicture"});
    fields.push_back({34324, 30, "names.recollectionReturn"});
    fields.push_back({34354, 30, "names.loopingEffect"});
    fields.push_back({34384, 30, "names.lastVoice"});
    for (int i = 0; i < 10; ++i)
        fields.push_back(
            {34898 + 64 * static_cast<std::size_t>(i), 64, "strings[" + std::to_string(i) + "]"});
    // The scene texts of all 50 records come first and the voice texts after them: 143738 + 50 *
    // 128 = 150138.
    for (int i = 0; i < 50; ++i) {
        const auto k = static_cast<std::size_t>(i);
        fields.push_back({143738 + 128 * k, 128, "pageHistory.scene[" + std::to_string(i) + "]"});
        fields.push_back({150138 + 256 * k, 256, "pageHistory.voices[" + std::to_string(i) + "]"});
    }
    return fields;
}

TEST(SlotFile, HandMadeSlotPutsEveryBlockAtItsOffset) {
    const auto slot = SampleSlot();
    const Bytes bytes = SerializeSlotFile(*slot);
    ASSERT_EQ(bytes.size(), 220738u);

    // The date takes 19 bytes and two spaces follow, which puts the detail at offset 21. No NUL
    // lies between them, so reading from offset 0 gives date and detail as one text.
    char header[97] = {};
    std::snprintf(header, sizeof header, "%04d/%02d/%02d %02d:%02d:%02d  %s", 2024, 5, 6, 7, 8, 9,
                  (Sjis("第一章") + "(Map)").c_str());
    EXPECT_EQ(TextAt(bytes, 0), header);
    EXPECT_EQ(TextAt(bytes, 21), Sjis("第一章") + "(Map)");
    EXPECT_EQ(bytes[21 + 11], 0);  // "第一章(Map)" is 11 bytes, then zero
    EXPECT_EQ(bytes[95], 0);
    EXPECT_EQ(TextAt(bytes, 96), "Quick Save");

    EXPECT_EQ(bytes[128], 0x09);
    EXPECT_EQ(bytes[129], 0x1C);
    EXPECT_EQ(bytes[256 + 3], 7);
    // For several blocks both the first and the last element are checked, which fixes their length
    // too: 1000 numbers of 4 bytes lead from 1280 to 5280, and 200 more lead to 6080.
    EXPECT_EQ(IntAt(bytes, 1280), 1);
    EXPECT_EQ(IntAt(bytes, 1280 + 999 * 4), -5);
    EXPECT_EQ(IntAt(bytes, 5280), 3);
    EXPECT_EQ(IntAt(bytes, 5280 + 199 * 4), 250);
    EXPECT_EQ(bytes[6080], 0x02);
    EXPECT_EQ(bytes[6080 + 10239], 0x80);
    // Flags are packed with the lowest bit first: flag 9999 is 1249 * 8 + 7, so it is the top bit
    // of byte 1249.
    EXPECT_EQ(bytes[16320 + 1249], 0x80);

    // The state is a row of 4-byte numbers, addressed here by index. The 256 bytes up to 17826
    // have room for 64 of them.
    const std::size_t state = 17570;
    EXPECT_EQ(IntAt(bytes, state + 0 * 4), 2);     // call depth
    EXPECT_EQ(IntAt(bytes, state + 2 * 4), 340);   // second return position
    EXPECT_EQ(IntAt(bytes, state + 13 * 4), 1);    // WaitKind
    EXPECT_EQ(IntAt(bytes, state + 17 * 4), 14);   // Column
    EXPECT_EQ(IntAt(bytes, state + 22 * 4), 214);  // backlog write position
    EXPECT_EQ(IntAt(bytes, state + 26 * 4), 520);  // resume position
    EXPECT_EQ(IntAt(bytes, state + 28 * 4), 6);    // position inside the line
    EXPECT_EQ(IntAt(bytes, state + 30 * 4), 2);    // page history counter

    EXPECT_EQ(TextAt(bytes, 17826 + 70), Sjis("「こんにちは」"));
    EXPECT_EQ(TextAt(bytes, 31826), Sjis("「こんにちは」") + "\\");
    EXPECT_EQ(TextAt(bytes, 33874 + 30), "CHAP1");
    EXPECT_EQ(TextAt(bytes, 34174), "CHAP1_A");
    EXPECT_EQ(TextAt(bytes, 34234), "CH01A,0,CH02B");
    EXPECT_EQ(TextAt(bytes, 34354), "SEH1RAIN");
    EXPECT_EQ(TextAt(bytes, 34414), Sjis("美咲"));
    EXPECT_EQ(TextAt(bytes, 34898), Sjis("山田"));
    EXPECT_EQ(TextAt(bytes, 34898 + 9 * 64), "nine");
    // Page rows are 100 bytes wide, so this is row 1, column 2. The block at 37538 has the same
    // shape and holds one byte per text byte.
    EXPECT_EQ(TextAt(bytes, 35538 + 100 + 2), Sjis("「こんにちは」"));
    EXPECT_EQ(bytes[37538 + 100 + 2], 4);

    // The page history is stored by attribute, not by record: the texts of all 50 records, then
    // all filters, then all sprite positions. The parts of record 1 are therefore far apart, each
    // at its block's start plus one element, and sprite numbers come ten to a record.
    EXPECT_EQ(bytes[39538 + 2000], 'A');                  // record 1, row 0
    EXPECT_EQ(IntAt(bytes, 139538 + 4), 2);               // its filter
    EXPECT_EQ(IntAt(bytes, 139738 + (10 + 9) * 4), 300);  // its sprite x 9
    EXPECT_EQ(IntAt(bytes, 141738 + 10 * 4), -20);        // its sprite y 0
    EXPECT_EQ(TextAt(bytes, 143738 + 128), "BG01,CH01A");
    EXPECT_EQ(TextAt(bytes, 150138 + 256), "V0001 V0002 ");
    EXPECT_EQ(IntAt(bytes, 162938 + 4), 1);
    EXPECT_EQ(bytes[163138], 0x10);
    // The last byte of the file: 120 rows of 160 pixels with 3 bytes each end at 220738.
    EXPECT_EQ(bytes[163138 + 119 * 480 + 159 * 3 + 2], 0xEE);

    std::string error;
    const auto back = ParseSlotFile(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->header.detail.View(), Sjis("第一章") + "(Map)");
    EXPECT_EQ(back->state.resumePosition, 520);
    EXPECT_EQ(back->names.Speaker(), Sjis("美咲"));
    EXPECT_EQ(back->pageHistory[1].voices.View(), "V0001 V0002 ");
    EXPECT_EQ(back->BacklogLine(1), Sjis("「こんにちは」"));
}

TEST(SlotFile, LongTextsAreCutAtACharacterBoundary) {
    std::string title;
    for (int i = 0; i < 40; ++i)
        title += Sjis("あ");  // 80 bytes
    // The title is cut to at most 63 bytes and the comment to 30.
    const SlotHeader header =
        MakeSlotHeader({2001, 12, 31, 23, 59, 58}, title, false, std::string(40, 'c'));
    EXPECT_EQ(std::string(header.date.data(), 19), "2001/12/31 23:59:58");
    EXPECT_EQ(header.detail.View().size(), 62u);  // 63 would split a character
    EXPECT_EQ(header.comment.View(), std::string(30, 'c'));
    // The suffix is added after the cut, so a long title cannot push it out; 62 + 5 bytes still
    // fit the 75 of the field.
    const SlotHeader onMap = MakeSlotHeader({2001, 1, 1, 0, 0, 0}, title, true, "");
    EXPECT_EQ(onMap.detail.View(), title.substr(0, 62) + "(Map)");

    SlotNames names;
    // The odd first byte shifts the characters: 1 + 9 * 2 = 19 bytes fit, and a tenth character
    // would need 21 of the 20.
    names.SetSpeaker("a" + title);
    EXPECT_EQ(names.Speaker(), "a" + title.substr(0, 18));
    names.SetSpeaker(title);
    EXPECT_EQ(names.Speaker(), title.substr(0, 20));
    // A field of 30 bytes keeps one for the NUL, so 1 + 14 * 2 = 29 bytes is the longest text.
    names.loadedScript.Assign("b" + title);
    EXPECT_EQ(names.loadedScript.View(), "b" + title.substr(0, 28));
}

// The seed is fixed, so a failure repeats with the same bytes. Numbers are random too and must
// still be accepted: parsing looks at size and NULs, while value ranges are left to
// ValidateSlotFile.
TEST(SlotFile, AnyValidFileComesBackByteForByte) {
    // Random bytes everywhere, also after the NUL of each text field, as a
    // game that never clears its buffers leaves them.
    std::mt19937 random(7);
    for (int round = 0; round < 3; ++round) {
        Bytes bytes(220738);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        // Puts one NUL at a random place in each field, which is what parsing asks for.
        for (const TextField& field : TextFields())
            bytes[field.offset + random() % field.size] = 0;
        std::string error;
        const auto slot = ParseSlotFile(bytes, &error);
        ASSERT_TRUE(slot) << error;
        EXPECT_EQ(SerializeSlotFile(*slot), bytes);
    }
}

TEST(SlotFile, RefusesWrongSizesAndTextFieldsWithoutTheirNul) {
    const Bytes good = SerializeSlotFile(*SampleSlot());
    std::string error;
    // 163138 is a file that stops right before the thumbnail; the last two sizes miss the right
    // one by a single byte.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{163138}, std::size_t{220737}, std::size_t{220739}}) {
        Bytes bytes = good;
        bytes.resize(size);
        EXPECT_FALSE(ParseSlotFile(bytes, &error)) << size;
        EXPECT_NE(error.find(std::to_string(size) + " bytes"), std::string::npos) << error;
    }
    for (const TextField& field : TextFields()) {
        Bytes bytes = good;
        // Overwrites the whole field, so no NUL is left inside it. The error must give both the
        // field's name and its offset.
        std::memset(bytes.data() + field.offset, 'x', field.size);
        EXPECT_FALSE(ParseSlotFile(bytes, &error)) << field.name;
        EXPECT_NE(error.find(field.name), std::string::npos) << error;
        EXPECT_NE(error.find(std::to_string(field.offset)), std::string::npos) << error;
    }
    // The speaker keeps only the first 20 bytes of a name: a long one fills
    // the field.
    Bytes bytes = good;
    std::memset(bytes.data() + 34414, 'x', 20);
    const auto slot = ParseSlotFile(bytes, &error);
    ASSERT_TRUE(slot) << error;
    EXPECT_EQ(slot->names.Speaker(), std::string(20, 'x'));
}

}  // namespace
}  // namespace varnok::testing

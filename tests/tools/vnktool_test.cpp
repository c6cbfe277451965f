// Archive commands of vnktool and its command line, run in-process.
#include <algorithm>
#include <set>

#include "resources/format/ArchiveIndex.hpp"
#include "tools/VnktoolTestSupport.hpp"

namespace varnok::testing {
namespace {

namespace fs = std::filesystem;

// Writes the low byte first, so 28 becomes 1C 00 00 00. The cast to unsigned keeps the shift of a
// negative value well defined: -1 gives four FF bytes.
void AppendI32(Bytes& bytes, std::int32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes I32s(std::initializer_list<std::int32_t> values) {
    Bytes bytes;
    for (auto value : values)
        AppendI32(bytes, value);
    return bytes;
}

Bytes NameField(std::string_view name, std::size_t width) {
    Bytes field = BytesOf(name);
    // Pads with zero bytes up to the fixed field width. A name longer than the width would be cut
    // without notice, so callers pass names that fit.
    field.resize(width, 0);
    return field;
}

// A set, because a directory iterator gives entries in no fixed order. Subfolders are not entered,
// and a folder that does not exist throws.
std::set<std::string> FilesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

struct PackedFile {
    std::string fileName;   // as given to pack and as written back by extract
    std::string entryName;  // as listed
    Bytes data;
};

struct RoundTripCase {
    std::string layout;
    std::string archiveName;
    std::size_t headerSize;
    std::size_t recordSize;
    std::vector<PackedFile> files;
};

TEST_F(VnktoolTest, PackListExtractPackReproducesTheArchive) {
    // Pack drops just the last extension, so notes.v2.bin is stored as notes.v2. The index keeps
    // no extension, so extract has to choose .jpg, .ogg, .wady or .bin from the data.
    const std::vector<PackedFile> common = {
        {"bg01.jpg", "bg01", {0xFF, 0xD8, 0xFF, 0xE0, 0x10}},
        {"voice.ogg", "voice", BytesOf("OggS\0\x02")},
        {"se01.wady", "se01", BytesOf("WADY\x01\x02")},
        {"日本語.bin", "日本語", {0x00, 0x9A, 0xFF}},
        {"empty.bin", "empty", {}},
        {"notes.v2.bin", "notes.v2", BytesOf("plain")},
    };
    std::vector<PackedFile> media = common;
    // 12 characters, 24 bytes in Shift-JIS: the name field widens to 25.
    media.push_back({"とても長いエントリの名前.bin", "とても長いエントリの名前", {7}});
    // An S record is a 16-byte name plus two 32-bit numbers, 24 bytes in all, after a 4-byte
    // count. M also keeps the name width in its header, which makes that 8 bytes.
    const RoundTripCase cases[] = {
        {"S", "vk_data.vnk", 4, 24, common},
        {"M", "vk_gra.vnk", 8, 25 + 8, media},
    };

    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE("layout " + c.layout);
        const std::string work = c.layout + "/";
        std::vector<std::string> sources;
        for (const PackedFile& file : c.files)
            sources.push_back(Write(work + "in/" + file.fileName, file.data));

        const std::string archive = At(work + c.archiveName);
        std::vector<std::string> packWords = {"pack", archive, "--layout", c.layout};
        packWords.insert(packWords.end(), sources.begin(), sources.end());
        // The views point into packWords, so the word list has to be complete before they are made
        // and must outlive the call.
        std::vector<std::string_view> packArgs(packWords.begin(), packWords.end());
        std::ostringstream out, err;
        ASSERT_EQ(RunVnktool(packArgs, out, err), 0) << err.str();

        // Without --layout the layout is found from the index itself.
        std::string expectedList;
        // With six files in layout S the first data byte is at 4 + 24 * 6 = 148; with seven in
        // layout M it is at 8 + 33 * 7 = 239.
        std::size_t offset = c.headerSize + c.recordSize * c.files.size();
        for (const PackedFile& file : c.files) {
            expectedList += file.entryName + "\t" + std::to_string(offset) + "\t" +
                            std::to_string(file.data.size()) + "\n";
            // Data is packed without gaps, so the empty entry leaves the offset unchanged and
            // notes.v2 is listed at the same one. After the loop the value is the expected archive
            // size.
            offset += file.data.size();
        }
        const ToolResult listed = RunTool({"list", archive});
        ASSERT_EQ(listed.status, 0) << listed.err;
        EXPECT_EQ(listed.out, expectedList);
        EXPECT_EQ(Read(archive).size(), offset);

        const std::string extracted = At(work + "out");
        const ToolResult extractAll = RunTool({"extract", archive, "-o", extracted});
        ASSERT_EQ(extractAll.status, 0) << extractAll.err;
        EXPECT_EQ(extractAll.err, "");
        std::set<std::string> expectedFiles;
        std::vector<std::string> repackWords = {"pack", At(work + "again.vnk"), "--layout",
                                                c.layout};
        for (const PackedFile& file : c.files) {
            expectedFiles.insert(file.fileName);
            EXPECT_EQ(Read(extracted + "/" + file.fileName), file.data) << file.fileName;
            // Files are packed again in the order of c.files, not in folder order, since the order
            // of the arguments decides the entry order and so the bytes compared below.
            repackWords.push_back(extracted + "/" + file.fileName);
        }
        EXPECT_EQ(FilesIn(extracted), expectedFiles);

        std::vector<std::string_view> repackArgs(repackWords.begin(), repackWords.end());
        ASSERT_EQ(RunVnktool(repackArgs, out, err), 0) << err.str();
        EXPECT_EQ(Read(At(work + "again.vnk")), Read(archive));

        // Names are matched without regard to case; only those are written.
        const std::string some = At(work + "some");
        const ToolResult extractSome = RunTool({"extract", archive, "-o", some, "VOICE", "日本語"});
        ASSERT_EQ(extractSome.status, 0) << extractSome.err;
        EXPECT_EQ(FilesIn(some), (std::set<std::string>{"voice.ogg", "日本語.bin"}));

        // One unknown name is enough for status 1, even next to a name that exists, and the
        // message has to give both the archive and the quoted name.
        const ToolResult missing = RunTool({"extract", archive, "-o", some, "voice", "nothere"});
        EXPECT_EQ(missing.status, 1);
        EXPECT_NE(missing.err.find(archive), std::string::npos) << missing.err;
        EXPECT_NE(missing.err.find("\"nothere\""), std::string::npos) << missing.err;
    }
}

// An index that reads as valid in both layouts: as S one entry "\x04", as M
// (name width 4) one entry "x". Only the file name can decide.
TEST_F(VnktoolTest, AmbiguousIndexIsReadByFileNameUnlessTheLayoutIsGiven) {
    // The file is 28 bytes long. As S, the 16 name bytes start with 4 and a zero, and the last
    // pair is offset 28, size 0. As M, the 4 is the name width, "x" the name, and the first pair
    // is offset and size. An empty entry at the very end is valid in both.
    const Bytes ambiguous =
        Concat({I32s({1}), Bytes{4, 0, 0, 0, 'x', 0, 0, 0}, I32s({28, 0}), I32s({28, 0})});
    struct Case {
        std::string fileName;
        std::string layoutOption;
        std::string expected;
    };
    // VK_DATA2.VNK reads as S too, so neither upper case nor the extra digit turns it into M. In
    // the last two cases --layout wins over the file name.
    const Case cases[] = {
        {"vk_data.vnk", "", "\x04\t28\t0\n"}, {"VK_DATA2.VNK", "", "\x04\t28\t0\n"},
        {"vk_gra.vnk", "", "x\t28\t0\n"},     {"vk_gra.vnk", "S", "\x04\t28\t0\n"},
        {"vk_data.vnk", "M", "x\t28\t0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName + " " + c.layoutOption);
        const std::string archive = Write(c.fileName, ambiguous);
        const ToolResult result = c.layoutOption.empty()
                                      ? RunTool({"list", archive})
                                      : RunTool({"list", archive, "--layout", c.layoutOption});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.expected);
    }
}

TEST_F(VnktoolTest, DamagedIndexIsBadInputNamingTheFile) {
    struct Case {
        std::string label;
        std::string layout;
        Bytes bytes;
    };
    // A count of 1000 in S needs 4 + 24 * 1000 = 24004 bytes of index, but the file has 28. Offset
    // 28 plus size 1 ends at 29, one byte too far; in M, offset 40 is past the 32 bytes even with
    // size 0.
    const Case cases[] = {
        {"too-short", "M", Bytes{1, 0}},
        {"negative-count-S", "S", I32s({-1})},
        {"negative-count-M", "M", I32s({-1, 16})},
        {"negative-width-M", "M", I32s({1, -8})},
        {"count-too-large-S", "S", Concat({I32s({1000}), NameField("a", 16), I32s({28, 0})})},
        {"count-too-large-M", "M", Concat({I32s({1000, 16}), NameField("a", 16), I32s({32, 0})})},
        {"entry-past-end-S", "S", Concat({I32s({1}), NameField("a", 16), I32s({28, 1})})},
        {"entry-past-end-M", "M", Concat({I32s({1, 16}), NameField("a", 16), I32s({40, 0})})},
        {"negative-offset-S", "S", Concat({I32s({1}), NameField("a", 16), I32s({-4, 0})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string archive = Write(c.label + ".vnk", c.bytes);
        // The last two runs leave the layout to be found, so the damaged bytes may not pass as the
        // other layout either.
        const ToolResult results[] = {
            RunTool({"list", archive, "--layout", c.layout}),
            RunTool({"list", archive}),
            RunTool({"extract", archive, "-o", At(c.label)}),
        };
        for (const ToolResult& result : results) {
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.out, "");
            EXPECT_NE(result.err.find(archive + ": "), std::string::npos) << result.err;
        }
    }
}

TEST_F(VnktoolTest, ExtractKeepsEveryEntryInsideTheFolder) {
    // Order matters here: the second dup takes the name dup~2, so the entry really stored as dup~2
    // has to move on to dup~2~2. One byte of data matches no known format, hence .bin throughout.
    const ArchiveInput inputs[] = {
        {"../evil", {1}}, {"a/b", {2}},   {"", {3}},     {"dup", {4}},
        {"dup", {5}},     {"dup~2", {6}}, {"\xFF", {7}},
    };
    std::string error;
    // The archive is built directly, since pack takes entry names from file names and those cannot
    // hold a slash.
    const auto archive = BuildArchive(IndexLayout::Media, 16, inputs, &error);
    ASSERT_TRUE(archive) << error;
    const std::string path = Write("odd.vnk", *archive);

    const std::string folder = At("deep/out");
    const ToolResult result = RunTool({"extract", path, "-o", folder});
    ASSERT_EQ(result.status, 0) << result.err;
    // Slashes turn into underscores, an empty name becomes a single underscore, and a byte that is
    // no Shift-JIS character shows up as U+FFFD.
    EXPECT_EQ(FilesIn(folder), (std::set<std::string>{".._evil.bin", "a_b.bin", "_.bin", "dup.bin",
                                                      "dup~2.bin", "dup~2~2.bin", "\uFFFD.bin"}));
    EXPECT_EQ(Read(folder + "/dup.bin"), Bytes{4});
    EXPECT_EQ(Read(folder + "/dup~2.bin"), Bytes{5});
    EXPECT_EQ(Read(folder + "/dup~2~2.bin"), Bytes{6});
    // Taken as a path from deep/out, "../evil" would land here.
    EXPECT_FALSE(fs::exists(At("deep/evil.bin")));
    // Changed names are reported on the error stream while the status stays 0.
    EXPECT_NE(result.err.find("\"dup~2.bin\""), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("\".._evil.bin\""), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("\"\uFFFD\": the stored name is not plain Shift-JIS"),
              std::string::npos)
        << result.err;
}

TEST_F(VnktoolTest, PackRejectsNamesThatDoNotFitAndWritesNothing) {
    struct Case {
        std::string label;
        std::vector<std::string> options;
        std::string fileName;
    };
    // Shift-JIS has no Hangul and no emoji. The other names miss by the closing zero byte: 16
    // letters, or eight kana of two bytes each, in a 16-byte field, and abcd in a width of 4.
    const Case cases[] = {
        {"no-shift-jis", {"--layout", "M"}, "한글.bin"},
        {"emoji", {"--layout", "S"}, "face😀.ogg"},
        {"longer-than-15", {"--layout", "S"}, "sixteen_bytes_xx.bin"},
        {"japanese-16-bytes", {"--layout", "S"}, "あいうえおかきく.bin"},
        {"longer-than-width", {"--layout", "M", "--name-width", "4"}, "abcd.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The good file comes first, so an archive written entry by entry would already exist when
        // the bad name is met.
        const std::string good = Write(c.label + "/ok.bin", "ok");
        const std::string bad = Write(c.label + "/" + c.fileName, "data");
        const std::string archive = At(c.label + "/out.vnk");
        std::vector<std::string> words = {"pack", archive};
        words.insert(words.end(), c.options.begin(), c.options.end());
        words.push_back(good);
        words.push_back(bad);
        const std::vector<std::string_view> args(words.begin(), words.end());
        std::ostringstream out, err;
        EXPECT_EQ(RunVnktool(args, out, err), 1);
        EXPECT_NE(err.str().find(bad + ": "), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(archive));
    }
}

TEST_F(VnktoolTest, InputThatIsNotAFileIsBadInputNamingIt) {
    const std::string folder = At("folder");
    fs::create_directories(folder);
    const std::string missing = At("absent.bin");
    struct Case {
        std::vector<std::string> words;
        std::string named;
    };
    const Case cases[] = {
        {{"list", folder}, folder},
        {{"list", missing, "--layout", "M"}, missing},
        {{"extract", missing, "-o", At("out")}, missing},
        {{"pack", At("x.vnk"), "--layout", "M", folder}, folder},
        {{"pack", At("x.vnk"), "--layout", "M", missing}, missing},
        {{"script", "decode", folder, At("x.txt")}, folder},
        {{"script", "encode", missing, At("x.bin")}, missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        const std::vector<std::string_view> args(c.words.begin(), c.words.end());
        std::ostringstream out, err;
        EXPECT_EQ(RunVnktool(args, out, err), 1);
        EXPECT_TRUE(err.str().starts_with(c.named + ": ")) << err.str();
    }
}

// The standard output of a full disk or a closed pipe: every write fails.
class RefusingBuffer final : public std::streambuf {
  protected:
    // This buffer has no put area, so each character written reaches overflow. The eof it returns
    // makes the ostream set badbit, which is how the writer can notice the failure.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST_F(VnktoolTest, OutputThatCannotBeWrittenIsNotReportedAsDone) {
    const std::string file = Write("a.bin", "data");
    const std::string archive = At("a.vnk");
    ASSERT_EQ(RunTool({"pack", archive, "--layout", "M", file}).status, 0);
    constexpr std::string_view kNotice = "vnktool: cannot write to the standard output";
    struct Case {
        std::vector<std::string> words;
        int status;
        bool noticed;
    };
    // A missing archive fails with 1 for its own reason and a bare list with 2, its usage text
    // going to the error stream. Neither touches the output, so the notice must not appear.
    const Case cases[] = {
        {{"list", archive}, 1, true},
        {{"help"}, 1, true},
        {{"list", "--help"}, 1, true},
        // Nothing to show: the output is never written to.
        {{"extract", archive, "-o", At("out")}, 0, false},
        {{"list", At("missing.vnk")}, 1, false},
        {{"list"}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        const std::vector<std::string_view> args(c.words.begin(), c.words.end());
        RefusingBuffer refusing;
        std::ostream out(&refusing);
        std::ostringstream err;
        EXPECT_EQ(RunVnktool(args, out, err), c.status);
        EXPECT_EQ(err.str().find(kNotice) != std::string::npos, c.noticed) << err.str();
    }
}

TEST(VnktoolCommandLine, WrongUsageIsStatus2WithAUsageText) {
    // The test creates none of these files, so status 2 rather than 1 shows that the words are
    // judged first. Extract takes -o exactly once, pack needs a layout and at least one file, and
    // --name-width belongs to M, has to be above 0 and may not end in letters.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"list"},
        {"list", "a.vnk", "b.vnk"},
        {"list", "a.vnk", "--layout", "X"},
        {"list", "a.vnk", "--layout"},
        {"list", "--verbose", "a.vnk"},
        {"extract", "a.vnk"},
        {"extract", "a.vnk", "-o", "d", "-o", "e"},
        {"pack", "a.vnk", "f.bin"},
        {"pack", "a.vnk", "--layout", "M"},
        {"pack", "a.vnk", "--layout", "S", "--name-width", "20", "f.bin"},
        {"pack", "a.vnk", "--layout", "M", "--name-width", "0", "f.bin"},
        {"pack", "a.vnk", "--layout", "M", "--name-width", "12x", "f.bin"},
        {"script", "a", "b"},
        {"script", "compile", "a", "b"},
        {"build", "src"},
        {"build", "src", "more", "-o", "game"},
    };
    for (const auto& words : cases) {
        const std::vector<std::string_view> args(words.begin(), words.end());
        std::ostringstream out, err;
        EXPECT_EQ(RunVnktool(args, out, err), 2) << ::testing::PrintToString(words);
        EXPECT_NE(err.str().find("usage: vnktool"), std::string::npos) << err.str();
        // A usage text caused by a mistake goes to the error stream alone, so it cannot end up in
        // piped output.
        EXPECT_EQ(out.str(), "");
    }
    for (const auto& help : {"help", "--help"}) {
        const ToolResult result = RunTool({help});
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(result.out.starts_with("usage: vnktool")) << result.out;
    }
}

}  // namespace
}  // namespace varnok::testing

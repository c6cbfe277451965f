// Script encoding and the build command of vnktool, run in-process.
#include "tools/VnktoolTestSupport.hpp"

namespace varnok::testing {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

// A stored byte is 256 minus the Shift-JIS byte, so "f" (0x66) becomes 0x9A and "E" (0x45) becomes
// 0xBB. A newline becomes 0x00, and a final line without one is stored without a NUL.
TEST_F(VnktoolTest, ScriptEncodeNegatesShiftJisBytesAndEndsLinesWithNul) {
    struct Case {
        std::string text;
        Bytes stored;
    };
    const Case cases[] = {
        {"fE\n", {0x9A, 0xBB, 0x00}},
        {"あ", {0x7E, 0x60}},                       // 82 A0, no final newline
        {"\xEF\xBB\xBF\\~\n", {0xA4, 0x82, 0x00}},  // BOM dropped; 5C and 7E stay ASCII
        {"表\n\n", {0x6B, 0xA4, 0x00, 0x00}},       // 95 5C: a trail byte equal to "\"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string in = Write("in.txt", c.text);
        const ToolResult result = RunTool({"script", "encode", in, At("out.bin")});
        // Fatal on purpose: the rows share one output file, and after a failed run the next check
        // would read the bytes of the row before.
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Read(At("out.bin")), c.stored);
    }
}

TEST_F(VnktoolTest, ScriptDecodeThenEncodeGivesBackTheStoredBytes) {
    // Gathers characters that are easily lost on the way: circled and bracketed signs from vendor
    // extensions, half-width katakana, a tab, and "ソ" and "表", whose second byte equals a
    // backslash. The last line has no newline on purpose.
    const std::string text =
        "@gra bg01,1\n"
        "【葵】「こんにちは、世界。」\n"
        "\n"
        "①㈱髙～ソ表\\~\n"
        "ｶﾀｶﾅ and ASCII\t!\n"
        "最後の行には改行がない";
    const std::string source = Write("source.txt", text);
    ASSERT_EQ(RunTool({"script", "encode", source, At("stored.bin")}).status, 0);
    const Bytes stored = Read(At("stored.bin"));
    // The missing newline must survive as a missing NUL, or the round trip would add a line end.
    EXPECT_NE(stored.back(), 0x00);

    const ToolResult decoded = RunTool({"script", "decode", At("stored.bin"), At("decoded.txt")});
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    // A text that comes back unchanged must not cause a warning.
    EXPECT_EQ(decoded.err, "");
    EXPECT_EQ(ReadText(At("decoded.txt")), text);

    ASSERT_EQ(RunTool({"script", "encode", At("decoded.txt"), At("again.bin")}).status, 0);
    EXPECT_EQ(Read(At("again.bin")), stored);
}

TEST_F(VnktoolTest, ScriptEncodeNamesTheLineAndColumnOfWhatCannotBeEncoded) {
    struct Case {
        std::string text;
        std::string where;
        std::string what;
    };
    // Columns count characters from 1, not bytes, and a byte order mark is not counted. Malformed
    // UTF-8 is named by its first bad byte and is reported ahead of the "é" in front of it, which
    // Shift-JIS cannot hold either. A NUL is refused because it would end the line once stored.
    // One literal is split after \xFF since the "c" would otherwise be read as part of the escape,
    // and the last one gives its length to keep the NUL inside.
    const Case cases[] = {
        {"abc\nde한f\n", ":2:3: ", "\"한\" (U+D55C)"},
        {"😀", ":1:1: ", "\"😀\" (U+1F600)"},
        {"一\n\n二三😀\n", ":3:3: ", "U+1F600"},
        {"\xEF\xBB\xBFx한", ":1:2: ", "U+D55C"},
        {"ab\xFF"
         "c\n",
         ":1:3: ", "0xFF"},
        {"é\xE3\x81\n", ":1:2: ", "0xE3"},
        {std::string("a\nb\0c", 5), ":2:2: ", "NUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where + c.what);
        const std::string in = Write("bad.txt", c.text);
        const ToolResult result = RunTool({"script", "encode", in, At("never.bin")});
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(Contains(result.err, in + c.where)) << result.err;
        EXPECT_TRUE(Contains(result.err, c.what)) << result.err;
        // The output must not even be created when the input is refused.
        EXPECT_FALSE(fs::exists(At("never.bin")));
    }
}

// Decoding does not fail on such lines: it writes the text, returns 0 and names each line that
// would encode to other bytes.
TEST_F(VnktoolTest, ScriptDecodeWarnsAboutLinesThatWouldNotComeBack) {
    auto stored = [](std::string_view sjis) {
        Bytes bytes = BytesOf(sjis);
        // The same negation that encoding uses. A zero gives 256, which the cast turns back into
        // 0, so line ends stay line ends.
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(256 - b);
        return bytes;
    };
    struct Case {
        std::string label;
        Bytes data;
        std::string line;
    };
    // The explicit lengths keep the NULs inside the literals, which would otherwise cut them
    // short. In the second row 0x20 cannot follow 0x81 in Shift-JIS. In the third, the line feed
    // inside a stored line would turn into a line break in the text and come back as two lines.
    const Case cases[] = {
        // ED 40 is the NEC-selected copy of an IBM extension; it encodes as FA 5C.
        {"nec-ibm-duplicate", stored(std::string("ok\0\xED\x40\0", 6)), ":2: "},
        {"not-shift-jis", stored("\x81\x20zz"), ":1: "},
        {"line-feed-byte", stored(std::string("a\0b\nc\0", 6)), ":2: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string in = Write(c.label + ".bin", c.data);
        const ToolResult result = RunTool({"script", "decode", in, At(c.label + ".txt")});
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(Contains(result.err, in + c.line + "warning: ")) << result.err;
        EXPECT_TRUE(fs::exists(At(c.label + ".txt")));
    }
}

TEST_F(VnktoolTest, EmptyScriptsAreWrittenWithANotice) {
    // An entry of no bytes is a script of no lines: valid, but rarely meant.
    struct Case {
        std::string action;
        std::string input;
    };
    // The last input is only a byte order mark; it is dropped first, so the script counts as empty
    // although the file has three bytes.
    const Case cases[] = {{"decode", ""}, {"encode", ""}, {"encode", "\xEF\xBB\xBF"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action + " of " + std::to_string(c.input.size()) + " bytes");
        const std::string in = Write("in", c.input);
        const std::string out = At(c.action + ".out");
        const ToolResult result = RunTool({"script", c.action, in, out});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(Contains(result.err, in + ": empty script: wrote 0 bytes to " + out))
            << result.err;
        ASSERT_TRUE(fs::exists(out));
        EXPECT_EQ(fs::file_size(out), 0u);
    }
    // A script of one empty line is not empty and gets no notice.
    const ToolResult oneLine = RunTool({"script", "encode", Write("blank.txt", "\n"), At("b")});
    EXPECT_EQ(oneLine.status, 0);
    EXPECT_EQ(oneLine.err, "");
    // The newline alone is stored as one NUL, which is what sets a script of one empty line apart
    // from an empty script.
    EXPECT_EQ(Read(At("b")), Bytes{0x00});
}

TEST_F(VnktoolTest, BuildMakesScriptArchivesWhoseEntriesDecodeToTheSources) {
    // Mixes a byte order mark, CRLF line ends and a last line without a newline. The build evens
    // these out: the entry decodes to plain newlines and ends with one, unlike "script encode",
    // which keeps the missing newline.
    Write("src/scripts/main.txt", "\xEF\xBB\xBF@gra bg01,1\r\nこんにちは。\r\n\\\r\nlast");
    Write("src/scripts/sub/Chapter1.txt", "第一章\n");
    // The extension counts in any letter case, and an empty source still becomes an entry.
    Write("src/scripts/sub/empty.TXT", "");
    Write("src/scripts/sub/notes.md", "not a script");
    Write("src/scripts2/main.txt", "replacement\n");
    const std::string game = At("game");

    ToolResult built = RunTool({"build", At("src"), "-o", game});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(built.err, "");

    struct Expected {
        std::string archive;
        std::vector<std::pair<std::string, std::string>> scripts;
    };
    // Subfolders do not show in the entry names, and the letter case of the stem is kept. The
    // order matters, as the names are compared as one joined string.
    const Expected expected[] = {
        {"vk_data.vnk",
         {{"main", "@gra bg01,1\nこんにちは。\n\\\nlast\n"},
          {"Chapter1", "第一章\n"},
          {"empty", ""}}},
        {"vk_data2.vnk", {{"main", "replacement\n"}}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.archive);
        const std::string archive = game + "/" + e.archive;
        const ToolResult listed = RunTool({"list", archive, "--layout", "S"});
        ASSERT_EQ(listed.status, 0) << listed.err;
        std::string names;
        for (const auto& [name, text] : e.scripts)
            names += name + "\t";
        std::string listedNames;
        // Takes the text before the first tab of each listed line, which is the name, and jumps
        // past the newline to the next line. The loop relies on each line having both a tab and a
        // newline.
        for (std::size_t start = 0; start < listed.out.size();) {
            const std::size_t tab = listed.out.find('\t', start);
            listedNames += listed.out.substr(start, tab - start) + "\t";
            start = listed.out.find('\n', start) + 1;
        }
        EXPECT_EQ(listedNames, names);

        const std::string entries = At("entries/" + e.archive);
        // The entries are extracted and decoded with the tool's own commands, so this also tests
        // that the archive can be read back.
        ASSERT_EQ(RunTool({"extract", archive, "-o", entries}).status, 0);
        for (const auto& [name, text] : e.scripts) {
            const std::string decodedPath = entries + "/" + name + ".txt";
            ASSERT_EQ(
                RunTool({"script", "decode", entries + "/" + name + ".bin", decodedPath}).status,
                0);
            EXPECT_EQ(ReadText(decodedPath), text) << name;
        }
    }

    // Without scripts2/ an old vk_data2.vnk would still override the new scripts.
    fs::remove_all(At("src/scripts2"));
    built = RunTool({"build", At("src"), "-o", game});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_TRUE(fs::exists(game + "/vk_data.vnk"));
    // A rebuild must delete the archive whose source folder is gone, not merely leave it
    // unwritten.
    EXPECT_FALSE(fs::exists(game + "/vk_data2.vnk"));
}

// A build must convert all its sources before it touches the game folder, so an error anywhere
// leaves the old game as it was.
TEST_F(VnktoolTest, FailedBuildNamesTheFileAndLeavesTheGameFolderAlone) {
    struct Case {
        std::string label;
        std::vector<std::pair<std::string, std::string>> files;
        std::string fragment;
    };
    // Names clash without regard to letter case or folder. Both overlong stems take 16 bytes, the
    // Japanese one as eight characters of two bytes, so the limit counts bytes. In
    // "bad-in-scripts2" the first folder is fine, and even then its archive must not be replaced.
    const Case cases[] = {
        {"same-stem",
         {{"scripts/Main.txt", "a\n"}, {"scripts/sub/main.txt", "b\n"}},
         "scripts/sub/main.txt: "},
        {"stem-too-long", {{"scripts/abcdefghijklmnop.txt", "a\n"}}, "abcdefghijklmnop.txt: "},
        {"japanese-stem-too-long",
         {{"scripts/あいうえおかきく.txt", "a\n"}},
         "あいうえおかきく.txt: "},
        {"not-shift-jis",
         {{"scripts/ok.txt", "a\n"}, {"scripts/main.txt", "ok\r\nbad 한\r\n"}},
         "scripts/main.txt:2:5: "},
        {"bad-in-scripts2", {{"scripts/ok.txt", "a\n"}, {"scripts2/x.txt", "😀"}}, "x.txt:1:1: "},
        {"no-scripts-folder", {{"scripts2/main.txt", "a\n"}}, "scripts: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const auto& [path, text] : c.files)
            Write(c.label + "/src/" + path, text);
        // Puts a recognisable file where the archive would go, so that any write to it shows.
        const std::string old = Write(c.label + "/game/vk_data.vnk", "old");
        const ToolResult result =
            RunTool({"build", At(c.label + "/src"), "-o", At(c.label + "/game")});
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(Contains(result.err, c.fragment)) << result.err;
        EXPECT_EQ(ReadText(old), "old");
        EXPECT_FALSE(fs::exists(At(c.label + "/game/vk_data2.vnk")));
    }
}

}  // namespace
}  // namespace varnok::testing

// `script encode` and `build` warn alike about what the engine's buffers
// cannot hold, and write the script all the same.
#include "tools/VnktoolTestSupport.hpp"

namespace varnok::testing {
namespace {

// Runs each text through both commands and expects the same warnings, which differ only in the
// path in front. A warning does not change the status, which stays 0.
TEST_F(VnktoolTest, ScriptEncodeAndBuildWarnAboutScriptsAndLinesTooLongForTheEngine) {
    const std::string fits(2047, 'a');
    const std::string tooLong(2048, 'b');
    // 130 lines of 2017 bytes and a NUL: 262340 bytes stored.
    std::string large;
    // Each line stays below the line limit, so only the size of the script can be reported. 130 is
    // the smallest count that does it: 129 lines give 260322 bytes, still under 262144.
    for (int i = 0; i < 130; ++i)
        large += std::string(2017, 'c') + "\n";
    struct Case {
        std::string label;
        std::string text;
        std::vector<std::string> warnings;  // after "PATH"
    };
    // Lengths are counted in stored bytes: "あ" takes two in Shift-JIS, so 2 + 2047 gives 2049,
    // where its three UTF-8 bytes would give 2050. A last line without a newline is measured like
    // the others.
    const Case cases[] = {
        {"fits", "x\n" + fits + "\n", {}},
        {"long line",
         "x\n" + tooLong + "\ny\n" + "あ" + fits + "\n",
         {":2: warning: line of 2048 bytes; at most 2047 fit the line buffer",
          ":4: warning: line of 2049 bytes; at most 2047 fit the line buffer"}},
        {"long last line",
         tooLong,
         {":1: warning: line of 2048 bytes; at most 2047 fit the line buffer"}},
        {"large",
         large,
         {": warning: the script is 262340 bytes; the engine's script buffer holds 262144"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string in = Write(c.label + ".txt", c.text);
        std::string expected;
        for (const std::string& warning : c.warnings)
            expected += in + warning + "\n";

        const ToolResult encoded = RunTool({"script", "encode", in, At(c.label + ".bin")});
        EXPECT_EQ(encoded.status, 0);
        // An exact comparison, so the encode command may print nothing besides these warnings.
        EXPECT_EQ(encoded.err, expected);
        EXPECT_FALSE(Read(At(c.label + ".bin")).empty());

        const std::string source = At(c.label + "-src");
        const std::string script = Write(c.label + "-src/scripts/main.txt", c.text);
        const ToolResult built = RunTool({"build", source, "-o", At(c.label + "-game")});
        EXPECT_EQ(built.status, 0) << built.err;
        std::string expectedFromBuild;
        for (const std::string& warning : c.warnings)
            expectedFromBuild += script + warning + "\n";
        // The warnings must stand together and in order, but the build may print other messages
        // around them.
        EXPECT_NE(built.err.find(expectedFromBuild), std::string::npos) << built.err;
    }
}

}  // namespace
}  // namespace varnok::testing

// What `vnktool build` may do to the files already in its game folder: it
// replaces or removes only the archives it wrote itself.
#include <algorithm>

#include "core/Sha256.hpp"
#include "tools/VnktoolTestSupport.hpp"

namespace varnok::testing {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

// Starts each test with a source tree of one script and no game folder. That tree builds to
// vk_data.vnk alone; a test that wants vk_data2.vnk as well adds src/scripts2.
class VnktoolBuildOutputTest : public VnktoolTest {
  protected:
    VnktoolBuildOutputTest() { Write("src/scripts/main.txt", "a\n"); }

    ToolResult Build(std::initializer_list<std::string> options = {}) const {
        std::vector<std::string> words = {"build", At("src"), "-o", At("game")};
        words.insert(words.end(), options);
        // The views point into `words`, so they are taken only after the options are appended;
        // growing the vector later could move the strings.
        const std::vector<std::string_view> args(words.begin(), words.end());
        std::ostringstream out, err;
        const int status = RunVnktool(args, out, err);
        return {status, out.str(), err.str()};
    }
};

TEST_F(VnktoolBuildOutputTest, ArchivesTheBuildDidNotMakeAreKept) {
    // The original game's archives, or ones made with pack, beside the build's.
    const std::vector<std::string> foreign = {"vk_gra.vnk", "vk_bgm.vnk", "vk_se0.vnk",
                                              "vk_gjp.vnk", "vk_data2.vnk"};
    for (const std::string& name : foreign)
        Write("game/" + name, "original " + name);
    Write("game/op.mpg", "movie");

    // The second run finds the manifest and vk_data.vnk left by the first. It must replace its own
    // archive without complaint and still count five foreign ones, not six; op.mpg is no archive
    // and is not in the count.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first build" : "rebuild");
        const ToolResult built = Build();
        ASSERT_EQ(built.status, 0) << built.err;
        EXPECT_FALSE(Contains(built.out, "removed")) << built.out;
        EXPECT_TRUE(Contains(built.err, "warning: kept 5 archives this build did not make"))
            << built.err;
        for (const std::string& name : foreign)
            EXPECT_EQ(ReadText(At("game/" + name)), "original " + name) << name;
        EXPECT_EQ(ReadText(At("game/op.mpg")), "movie");
    }
}

// Takes each case through three builds: a plain one that must refuse and change nothing, one with
// --replace that takes the file over, and a plain one that must now succeed.
TEST_F(VnktoolBuildOutputTest, AnArchiveTheBuildDidNotMakeIsOverwrittenOnlyWithReplace) {
    struct Case {
        std::string label;
        std::string existing;  // the file standing where the build writes vk_data.vnk
        bool builtBefore;      // a build made the folder, then the file was changed
    };
    const Case cases[] = {
        {"someone else's archive", "vk_data.vnk", false},
        {"someone else's archive under another case", "VK_DATA.VNK", false},
        {"the build's archive changed after the build", "vk_data.vnk", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(At("game"));
        // Matters for the case that builds first: that build also makes vk_data2.vnk, and deleting
        // its source below leaves an archive with nothing to build it from. The refused build must
        // leave this one alone too.
        Write("src/scripts2/main.txt", "b\n");
        if (c.builtBefore) ASSERT_EQ(Build().status, 0);
        fs::remove_all(At("src/scripts2"));
        // In the last case this overwrites an archive the manifest lists, so its name is still on
        // record but its size and hash no longer fit.
        const std::string existing = Write("game/" + c.existing, "the user's own");
        const auto listing = [this] {
            std::vector<fs::path> files;
            for (const auto& file : fs::directory_iterator(At("game")))
                files.push_back(file.path());
            // Directory iteration has no fixed order, so two listings can only be compared once
            // sorted.
            std::sort(files.begin(), files.end());
            return files;
        };
        const std::vector<fs::path> filesBefore = listing();

        const ToolResult refused = Build();
        EXPECT_EQ(refused.status, 1);
        // The message must give the path as spelled on disk, VK_DATA.VNK in the second case, not
        // the name the build would use.
        EXPECT_TRUE(Contains(refused.err, existing + ": not written by vnktool build"))
            << refused.err;
        EXPECT_TRUE(Contains(refused.err, "nothing written")) << refused.err;
        EXPECT_TRUE(Contains(refused.err, "--replace")) << refused.err;
        EXPECT_EQ(ReadText(existing), "the user's own");
        // Nothing else was written or removed either.
        EXPECT_EQ(listing(), filesBefore);

        const ToolResult replaced = Build({"--replace"});
        ASSERT_EQ(replaced.status, 0) << replaced.err;
        EXPECT_TRUE(Contains(replaced.out, "replaced an archive no build had made"))
            << replaced.out;
        EXPECT_NE(ReadText(existing), "the user's own");
        // Written in place of the other spelling, not beside it.
        if (c.existing != "vk_data.vnk") EXPECT_FALSE(fs::exists(At("game/vk_data.vnk")));
        // From now on the archive is the build's own.
        const ToolResult rebuilt = Build();
        EXPECT_EQ(rebuilt.status, 0) << rebuilt.err;
    }
}

// First checks the manifest's form, one line per archive with name, size in bytes and SHA-256,
// then adds lines of that form that must not be acted on.
TEST_F(VnktoolBuildOutputTest, TheManifestListsWhatTheBuildWroteAndNothingElseCounts) {
    Write("src/scripts2/main.txt", "b\n");
    ASSERT_EQ(Build().status, 0);
    const std::string manifest = ReadText(At("game/.vnktool-build"));
    for (const std::string name : {"vk_data.vnk", "vk_data2.vnk"}) {
        const Bytes data = Read(At("game/" + name));
        EXPECT_TRUE(Contains(
            manifest, name + " " + std::to_string(data.size()) + " " + Sha256Hex(data) + "\n"))
            << manifest;
    }

    // Records a build cannot have written: outside the folder, not an
    // archive, damaged. They must never lead to a file being removed.
    const std::string outside = Write("vk_gra.vnk", "outside");
    const std::string notes = Write("game/notes.txt", "notes");
    // Makes a record whose size and hash truly match the file, so that a wrong name is the only
    // ground left for ignoring it.
    const auto record = [](const std::string& name, const std::string& contents) {
        const Bytes data = BytesOf(contents);
        return name + " " + std::to_string(data.size()) + " " + Sha256Hex(data) + "\n";
    };
    // The two records for `outside` reach the same file, once by a relative path and once by its
    // full path. The vk_bgm.vnk line has a word where the size belongs.
    Write("game/.vnktool-build", manifest + record("../vk_gra.vnk", "outside") +
                                     record("notes.txt", "notes") + "vk_bgm.vnk twelve 00\n" +
                                     record(outside, "outside"));
    // Leaves vk_data2.vnk without a source, so the build has one rightful removal to make among
    // the bad records.
    fs::remove_all(At("src/scripts2"));
    const ToolResult built = Build({"--prune"});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_TRUE(Contains(built.out, "removed " + At("game/vk_data2.vnk"))) << built.out;
    EXPECT_EQ(ReadText(outside), "outside");
    EXPECT_EQ(ReadText(notes), "notes");
    EXPECT_FALSE(Contains(ReadText(At("game/.vnktool-build")), "vk_data2.vnk"));
    // The manifest is written afresh, so a record that was ignored must not be carried into the
    // next build either.
    EXPECT_FALSE(Contains(ReadText(At("game/.vnktool-build")), ".."));
}

// There is no manifest here: with --prune, archives go by their name alone, even if no build made
// them. Case is ignored and a number may follow the family name, but the name must end in .vnk,
// which spares vk_gra.vnk.bak.
TEST_F(VnktoolBuildOutputTest, PruneRemovesOnlyTheGamesArchives) {
    for (const std::string name : {"vk_gra.vnk", "VK_BGM.VNK", "vk_anim2.vnk"})
        Write("game/" + name, "original");
    for (const std::string name : {"op.mpg", "save0.dat", "vk_gra.vnk.bak"})
        Write("game/" + name, "keep");

    const ToolResult built = Build({"--prune"});
    ASSERT_EQ(built.status, 0) << built.err;
    // With the foreign archives gone there is nothing left to warn about, unlike a build without
    // --prune, which reports those it kept.
    EXPECT_EQ(built.err, "");
    for (const std::string name : {"vk_gra.vnk", "VK_BGM.VNK", "vk_anim2.vnk"}) {
        EXPECT_FALSE(fs::exists(At("game/" + name))) << name;
        EXPECT_TRUE(Contains(built.out, "removed " + At("game/" + name))) << built.out;
    }
    for (const std::string name : {"op.mpg", "save0.dat", "vk_gra.vnk.bak"})
        EXPECT_EQ(ReadText(At("game/" + name)), "keep") << name;
    // The archive just built has a name that fits the pruning too, and must survive it.
    EXPECT_TRUE(fs::exists(At("game/vk_data.vnk")));
}

}  // namespace
}  // namespace varnok::testing

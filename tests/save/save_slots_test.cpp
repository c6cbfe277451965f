/*
 * Runs small scripts in a test game and takes them through saving and loading of slots: the bytes
 * written, the point at which the game resumes, what a load restores or leaves alone, and what the
 * player is told. Most tests run to a click wait, save, change something, load, and then look for
 * the saved values. RunUntil and RunToClickWait move the game on, SlotBytes reads a slot back from
 * disk, and FailingFiles stands in for the disk where a write has to fail. The second argument of
 * SaveSlot and LoadSlot makes them quiet, so that success leaves no notice.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/StateDump.hpp"
#include "core/Files.hpp"
#include "save/SaveFiles.hpp"
#include "save/SaveFixtures.hpp"
#include "text/TextFixture.hpp"
#include "ui/SaveLoadDialog.hpp"

namespace varnok {
namespace {

using test::TextGame;
using testing::Sjis;

// Advances the game in steps of 5 ms until `done` holds. Reaching the limit is not reported, so a
// caller must check the state it waited for; the limit keeps a script that never gets there from
// hanging the test.
template <class Done>
void RunUntil(TextGame& text, Done done, std::uint64_t limitMs = 20000) {
    const std::uint64_t start = text.game().platform().NowMs();
    while (!done() && text.game().platform().NowMs() - start < limitMs)
        text.game().RunFor(5);
}

// Returns at once when the game is already waiting, so after a click the tests run until a new row
// of text appears instead.
void RunToClickWait(TextGame& text) {
    RunUntil(text, [&] { return text.engine().state.pacing.waitKind != WaitKind::None; });
}

// A slot that cannot be read gives an empty vector, which then fails the size or parse checks of
// the tests.
std::vector<std::uint8_t> SlotBytes(Engine& engine, int slot) {
    return ReadWholeFile(engine.saves.SlotPath(slot)).value_or(std::vector<std::uint8_t>{});
}

// Writes fail for files whose name contains `match`, as on a full disk.
class FailingFiles final : public SaveFiles {
  public:
    explicit FailingFiles(std::string match) : match_(std::move(match)) {}
    std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& path) override {
        return disk_.Read(path);
    }
    std::string Write(const std::filesystem::path& path,
                      std::span<const std::uint8_t> bytes) override {
        // Only the file name is searched, not the folder. The disk is not touched on a match, so
        // the earlier file stays as it was; the text returned becomes the reason in the warning.
        if (path.filename().string().find(match_) != std::string::npos)
            return "No space left on device";
        return disk_.Write(path, bytes);
    }
    std::string MakeFolder(const std::filesystem::path& folder) override {
        return disk_.MakeFolder(folder);
    }
    void Remove(const std::filesystem::path& path) override { disk_.Remove(path); }

  private:
    std::string match_;
    DiskSaveFiles disk_;
};

// V001 is set between the two pages, so its value tells where the game stands: 0 while the first
// page waits, 7 once the second is reached.
constexpr const char* kTwoPages = "[delay 0]いち\n\\\n!V001=7\n[delay 0]に\n\\\n";

TEST(SaveSlots, SaveLoadAndSaveAgainGiveTheSameBytesButTheDate) {
    TextGame text(kTwoPages);
    text.game().Start();
    RunToClickWait(text);
    Engine& engine = text.engine();
    ASSERT_TRUE(engine.saves.SaveSlot(1, false));
    engine.state.variables.V(9) = 99;  // changed after the save, undone by the load
    ASSERT_TRUE(engine.saves.LoadSlot(1, false));
    EXPECT_EQ(engine.state.variables.V(9), 0);
    // Moves the clock on by an hour so that the two saves carry different dates.
    text.game().platform().wallClockSeconds += 3600;
    ASSERT_TRUE(engine.saves.SaveSlot(2, false));
    auto first = SlotBytes(engine, 1), second = SlotBytes(engine, 2);
    ASSERT_EQ(first.size(), kSlotFileSize);
    ASSERT_EQ(second.size(), kSlotFileSize);
    // The date fills the first 19 bytes. All bytes after it must agree, which also means that
    // nothing there may depend on the slot number or on having been through a load.
    EXPECT_NE(std::vector(first.begin(), first.begin() + 19),
              std::vector(second.begin(), second.begin() + 19));
    EXPECT_EQ(std::vector(first.begin() + 19, first.end()),
              std::vector(second.begin() + 19, second.end()));
    EXPECT_EQ(engine.saves.folderProblem, "");
    EXPECT_EQ(engine.saves.SlotPath(1), text.game().folder / "save" / "save01.dat");
}

TEST(SaveSlots, ASaveDuringAClickWaitRestoresTheWait) {
    TextGame text(kTwoPages);
    text.game().Start();
    RunToClickWait(text);
    Engine& engine = text.engine();
    ASSERT_TRUE(engine.saves.SaveSlot(1, false));
    text.game().Click();
    RunUntil(text, [&] { return text.Row(1) == "に"; });
    ASSERT_EQ(engine.state.variables.V(1), 7);

    ASSERT_TRUE(engine.saves.LoadSlot(1, false));
    EXPECT_EQ(engine.state.variables.V(1), 0);
    // The wait is back as soon as LoadSlot returns, before any game time has passed.
    EXPECT_EQ(engine.state.pacing.waitKind, WaitKind::ClearPage);
    // Half a second without a click: a load that lost the wait would run on to the second page and
    // set V001 to 7.
    text.game().RunFor(500);
    EXPECT_EQ(text.Row(1), "いち");
    EXPECT_EQ(engine.state.variables.V(1), 0);  // still waiting
    text.game().Click();
    RunUntil(text, [&] { return text.Row(1) == "に"; });
    EXPECT_EQ(text.Row(1), "に");
    EXPECT_EQ(engine.state.variables.V(1), 7);
    ASSERT_GE(engine.notices.size(), 2u);
    EXPECT_EQ(engine.notices[0], kSavedNotice);
    EXPECT_EQ(engine.notices[1], kLoadingNotice);
}

TEST(SaveSlots, ASaveInTheMiddleOfATypedLineResumesAtTheSameCharacter) {
    // No [delay 0] here, so the characters appear one after another and the save can fall between
    // two of them.
    TextGame text("あいうえ\n\\\n!V001=1\n");
    text.game().Start();
    RunUntil(text, [&] { return text.Row(1) == "あい"; });
    Engine& engine = text.engine();
    ASSERT_EQ(text.Row(1), "あい");
    ASSERT_TRUE(engine.saves.SaveSlot(3, true));
    RunToClickWait(text);
    ASSERT_EQ(text.Row(1), "あいうえ");

    ASSERT_TRUE(engine.saves.LoadSlot(3, true));
    EXPECT_EQ(text.Row(1), "あい");
    // Stops at the first change of the row. Starting the line again would show something other
    // than the third character being added to the two saved ones.
    RunUntil(text, [&] { return text.Row(1) != "あい"; });
    EXPECT_EQ(text.Row(1), "あいう");
    RunToClickWait(text);
    EXPECT_EQ(text.Row(1), "あいうえ");
    // Characters typed twice could also run on into the next row, so it must be empty.
    EXPECT_EQ(text.Row(2), "");
    EXPECT_TRUE(engine.notices.empty());  // quiet saves and loads show nothing
}

TEST(SaveSlots, SlotsAboveSixtyLeaveTheLastSaveSlot) {
    TextGame text(kTwoPages);
    text.game().Start();
    RunToClickWait(text);
    Engine& engine = text.engine();
    ASSERT_TRUE(engine.saves.SaveSlot(5, false));
    EXPECT_EQ(engine.settings.lastSaveSlot, 5);
    // Slot 61 and the quick save in slot 99 must not become the slot remembered in the settings,
    // while lastSavedSlot below does follow them.
    ASSERT_TRUE(engine.saves.SaveSlot(61, false));
    ASSERT_TRUE(engine.saves.QuickSave());
    EXPECT_EQ(engine.settings.lastSaveSlot, 5);
    // Reads the value back through the settings store, since the field in memory alone would not
    // show that it was written.
    EXPECT_EQ(
        engine.platform.Settings().Open("Software\\Test")->ReadInteger("test", "LastSaveSlot", 0),
        5);
    EXPECT_EQ(engine.saves.lastSavedSlot, 99);
    auto quick = ParseSlotFile(SlotBytes(engine, 99), nullptr);
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->header.comment.View(), "Quick Save");
}

TEST(SaveSlots, ReadMarksSurviveALoadAndTheNameFollowsThePlayer) {
    TextGame text(kTwoPages);
    text.game().Start();
    RunToClickWait(text);
    Engine& engine = text.engine();
    engine.state.variables.strings[0].Assign(Sjis("昔"));
    ASSERT_TRUE(engine.saves.SaveSlot(1, false));
    // Marked after the save, so the slot does not hold it; a load that simply replaced the marks
    // would lose it.
    engine.state.readMarks.Set(4321);
    // Both names change after the save. The load must put these into strings 0 and 1, over the
    // older name stored in the slot.
    engine.settings.playerName = Sjis("花子");
    engine.settings.playerName2 = Sjis("鈴木");
    ASSERT_TRUE(engine.saves.QuickSave());
    ASSERT_TRUE(engine.saves.LoadSlot(1, false));
    EXPECT_TRUE(engine.state.readMarks.Test(4321));
    EXPECT_EQ(engine.state.variables.strings[0].View(), Sjis("花子"));
    EXPECT_EQ(engine.state.variables.strings[1].View(), Sjis("鈴木"));
    ASSERT_TRUE(engine.saves.QuickLoad());
    EXPECT_EQ(engine.saves.lastLoadedSlot, 99);
}

TEST(SaveSlots, DamagedOrTruncatedSlotsAreRefusedAndChangeNothing) {
    TextGame text(kTwoPages);
    text.game().Start();
    RunToClickWait(text);
    Engine& engine = text.engine();
    ASSERT_TRUE(engine.saves.SaveSlot(1, false));
    const std::vector<std::uint8_t> good = SlotBytes(engine, 1);
    text.game().Click();
    RunUntil(text, [&] { return text.Row(1) == "に"; });

    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // The state block starts at byte 17570 and is made of 4-byte integers: the call depth is the
    // first, the wait kind number 13, the resume position number 26. Setting byte 2 of the latter
    // to 1 makes it at least 65536, far past this short script. The last case changes the first
    // letter of a script name, so that the file is well formed but names a script the game does
    // not have.
    const Case cases[] = {
        {"truncated", [](auto& b) { b.pop_back(); }},
        {"empty", [](auto& b) { b.clear(); }},
        {"call depth 12", [](auto& b) { b[17570] = 12; }},
        {"resume past the script", [](auto& b) { b[17570 + 26 * 4 + 2] = 1; }},
        {"unknown wait kind", [](auto& b) { b[17570 + 13 * 4] = 3; }},
        {"missing script", [](auto& b) { b[33874 + 300] = 'X'; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        // Each damaged copy goes to slot 2 and starts from the good bytes, so the cases do not
        // build on one another.
        ASSERT_EQ(WriteFileAtomically(engine.saves.SlotPath(2), bytes), "");
        const std::size_t notices = engine.notices.size();
        const std::int32_t readOffset = engine.state.script.readOffset;
        EXPECT_FALSE(engine.saves.LoadSlot(2, false));
        EXPECT_EQ(engine.notices.size(), notices + 1);
        EXPECT_EQ(engine.notices.back(), kBrokenSlotNotice);
        // The slot was saved with V001 at 0 and the game now has 7, so a load that applied some
        // values before refusing the file would show here.
        EXPECT_EQ(engine.state.variables.V(1), 7);
        EXPECT_EQ(engine.state.script.readOffset, readOffset);
        EXPECT_EQ(text.Row(1), "に");
        // The busy mark must be taken back on the refusing path too.
        EXPECT_FALSE(engine.shell.engineBusy);
    }
    // An empty slot does nothing and says nothing.
    const std::size_t notices = engine.notices.size();
    EXPECT_FALSE(engine.saves.LoadSlot(40, false));
    EXPECT_EQ(engine.notices.size(), notices);
}

TEST(SaveSlots, AFailedWriteKeepsTheOldFileAndTellsThePlayer) {
    TextGame text(kTwoPages);
    text.game().Start();
    RunToClickWait(text);
    Engine& engine = text.engine();
    ASSERT_TRUE(engine.saves.SaveSlot(4, false));
    const std::vector<std::uint8_t> old = SlotBytes(engine, 4);

    FailingFiles failing("save04");
    engine.saves.SetFiles(failing);
    // Makes the new contents differ from the old, so that the comparison below can tell whether
    // the file was replaced.
    engine.state.variables.V(1) = 123;
    EXPECT_FALSE(engine.saves.SaveSlot(4, false));
    // SlotBytes reads the disk directly and does not go through the failing files.
    EXPECT_EQ(SlotBytes(engine, 4), old);
    EXPECT_EQ(engine.notices.back(), kSaveFailedNotice);
    EXPECT_EQ(engine.saves.lastSavedSlot, 4);
    const auto& warnings = text.game().diagnostics.messages;
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("save04.dat"), std::string::npos);
    EXPECT_NE(warnings.back().find("No space left"), std::string::npos);
    EXPECT_FALSE(engine.shell.engineBusy);
}

TEST(SaveSlots, AnUnwritableSaveFolderIsReportedOnceAtStartUp) {
    TextGame text(kTwoPages);
    const std::filesystem::path notAFolder = text.game().folder / "plain-file";
    ASSERT_EQ(WriteFileAtomically(notAFolder, std::string_view("x")), "");
    // Set before Start, because the folder is tried while the game starts.
    text.engine().paths.saveFolder = notAFolder;
    text.game().Start();
    RunToClickWait(text);
    const auto& warnings = text.game().diagnostics.messages;
    // Counted before the failing save below, so only the warnings of the start are included.
    const auto mentions = std::count_if(warnings.begin(), warnings.end(), [&](const auto& m) {
        return m.find("cannot be written to \"" + notAFolder.string()) != std::string::npos;
    });
    EXPECT_EQ(mentions, 1);
    EXPECT_EQ(text.engine().saves.folderProblem, "it is not a folder");
    EXPECT_FALSE(text.engine().saves.SaveSlot(1, false));
    EXPECT_EQ(text.engine().notices.back(), kSaveFailedNotice);
}

TEST(SaveSlots, TheSaveAndLoadCommandsGoThroughTheList) {
    // V001 is saved as 1 and then raised to 2. After the load the script goes on behind @save,
    // giving 1 + 1 = 2 again; had the variable not been restored, it would become 3.
    TextGame text("!V001=1\n@save\n!V001=V001+1\n[delay 0]あ\n\\\n@load\n");
    text.game().Start();
    RunToClickWait(text);
    Engine& engine = text.engine();
    EXPECT_EQ(engine.saves.lastSavedSlot, 1);
    EXPECT_EQ(engine.state.variables.V(1), 2);
    EXPECT_TRUE(engine.notices.empty());  // the list saves quietly
    const auto saved = ParseSlotFile(SlotBytes(engine, 1), nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->values[1], 1);

    text.game().Click();
    // The wait of the click just given cannot serve as the sign here, so the load itself is
    // awaited first and the new click wait after it.
    RunUntil(text, [&] { return engine.saves.lastLoadedSlot == 1; });
    EXPECT_EQ(engine.saves.lastLoadedSlot, 1);
    RunToClickWait(text);
    EXPECT_EQ(engine.state.variables.V(1), 2);  // on again from the line after @save
    EXPECT_EQ(text.Row(1), "あ");
    const auto& titles = text.game().platform().dialogTitles;
    ASSERT_GE(titles.size(), 2u);
    EXPECT_EQ(titles[0], SaveLoadDialog::kSaveCaption);
}

TEST(SaveSlots, TheStateDumpShowsTheSavesAndNotices) {
    TextGame text(kTwoPages);
    text.game().Start();
    RunToClickWait(text);
    Engine& engine = text.engine();
    ASSERT_TRUE(engine.saves.SaveSlot(7, false));
    ASSERT_TRUE(engine.saves.LoadSlot(7, false));
    const std::string json = StateDumpJson(engine);
    // The fields are matched as one piece of text, so their order and spacing in the dump are
    // fixed by this test as well.
    EXPECT_NE(json.find("\"saves\": {\"folder\": \"" + text.game().folder.Path().string() +
                        "\", \"folderProblem\": \"\", \"lastSavedSlot\": 7, "
                        "\"lastLoadedSlot\": 7, \"LastSaveSlot\": 7"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"notices\": [\"セーブしました\", \"ロードします\"]"), std::string::npos);
}

TEST(SaveSlots, ALoadShowsTheSavedScreen) {
    TextGame text("@gra A_BG\n[delay 0]いち\n\\\n@gra S000\n[delay 0]に\n\\\n");
    text.game().Start();
    RunToClickWait(text);
    Engine& engine = text.engine();
    // A copy is needed, as the screen's own bytes change when the game goes on.
    const std::vector<std::uint8_t> saved(engine.scene.screen.Bytes().begin(),
                                          engine.scene.screen.Bytes().end());
    ASSERT_TRUE(engine.saves.SaveSlot(1, true));
    text.game().Click();
    RunUntil(text, [&] { return text.Row(1) == "に"; });
    // Makes sure that the second page looks different; otherwise the comparison after the load
    // would prove nothing.
    ASSERT_NE(std::vector<std::uint8_t>(engine.scene.screen.Bytes().begin(),
                                        engine.scene.screen.Bytes().end()),
              saved);

    ASSERT_TRUE(engine.saves.LoadSlot(1, true));
    text.game().RunFor(200);
    EXPECT_EQ(engine.state.scene.background.View(), "A_BG");
    EXPECT_EQ(std::vector<std::uint8_t>(engine.scene.screen.Bytes().begin(),
                                        engine.scene.screen.Bytes().end()),
              saved);
    // The thumbnail is the scene without the window: plain grey.
    const auto slot = ParseSlotFile(SlotBytes(engine, 1), nullptr);
    ASSERT_TRUE(slot);
    // The first and the last byte are both the grey value 90.
    EXPECT_EQ(slot->thumbnail[0], 90);
    EXPECT_EQ(slot->thumbnail[slot->thumbnail.size() - 1], 90);
}

}  // namespace
}  // namespace varnok

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/StateDump.hpp"
#include "core/FileFaults.hpp"
#include "core/Files.hpp"
#include "save/SaveFiles.hpp"
#include "save/format/RecollectionFile.hpp"
#include "save/format/SlotFile.hpp"
#include "save/format/SystemData.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

namespace fs = std::filesystem;

// The save files with the writes of one of them (by file name) through
// `faulty`, the others through the system's calls.
class OneFileThrough final : public SaveFiles {
  public:
    OneFileThrough(std::string name, FileOperations& faulty)
        : name_(std::move(name)), faulty_(faulty) {}
    std::optional<std::vector<std::uint8_t>> Read(const fs::path& path) override {
        return disk_.Read(path);
    }
    std::string Write(const fs::path& path, std::span<const std::uint8_t> bytes) override {
        return path.filename() == name_ ? faulty_.Write(path, bytes) : disk_.Write(path, bytes);
    }
    std::string MakeFolder(const fs::path& folder) override { return disk_.MakeFolder(folder); }
    void Remove(const fs::path& path) override { disk_.Remove(path); }

  private:
    std::string name_;
    DiskSaveFiles faulty_;
    DiskSaveFiles disk_;
};

// A started game whose save files the fault driver writes.
struct SaveWriteFaults : ::testing::Test {
    test::TestGame game{{"main", "[delay 0]あ\n\\\n"}};
    DiskSaveFiles disk;

    void SetUp() override {
        game.Start();
        game.RunFor(300);
    }
    Engine& engine() { return game.engine(); }
    std::size_t Warnings() const { return game.diagnostics.messages.size(); }
    // Whether a warning since the first `since` names `file`.
    bool WarnedOf(std::size_t since, const fs::path& file) const {
        const auto& all = game.diagnostics.messages;
        return std::any_of(all.begin() + static_cast<std::ptrdiff_t>(since), all.end(),
                           [&](const std::string& m) { return m.find(file.string()) != m.npos; });
    }
    // Runs `save` with the writes of `file` through `files`; the game's own
    // files are put back afterwards.
    template <class Save>
    auto Through(const fs::path& file, FileOperations& files, Save save) {
        OneFileThrough through(file.filename().string(), files);
        engine().saves.SetFiles(through);
        const auto result = save();
        engine().saves.SetFiles(disk);
        return result;
    }
    // Saving the system data with the writes of `file` through the files
    // given: saved without a warning, or failed with one naming the file.
    std::function<test::SaveAttempt(FileOperations&)> SystemDataSave(const fs::path& file) {
        return [this, file](FileOperations& files) {
            const std::size_t warnings = Warnings();
            const bool saved =
                Through(file, files, [&] { return engine().saves.SaveSystemData(false); });
            return test::SaveAttempt{saved && !WarnedOf(warnings, file),
                                     !saved && WarnedOf(warnings, file)};
        };
    }
    // What the next start does first with the save folder.
    void NextStart() { engine().saves.SetFolder(engine().saves.Folder()); }
};

constexpr int kSlot = 3;

TEST_F(SaveWriteFaults, ASlotIsNeverLostAndAFailedSaveIsNeverShownAsSaved) {
    const fs::path slot = engine().saves.SlotPath(kSlot);
    test::FaultSubject subject;
    subject.file = slot;
    subject.makePrevious = [&] {
        engine().state.variables.V(1) = 1;
        ASSERT_TRUE(engine().saves.SaveSlot(kSlot, false));
        engine().state.variables.V(1) = 2;
    };
    subject.save = [&](FileOperations& files) {
        engine().notices.clear();
        const std::size_t warnings = Warnings();
        const bool saved =
            Through(slot, files, [&] { return engine().saves.SaveSlot(kSlot, false); });
        const auto& notices = engine().notices;
        const bool showsSaved = notices.size() == 1 && notices[0] == kSavedNotice;
        const bool showsFailed = notices.size() == 1 && notices[0] == kSaveFailedNotice;
        return test::SaveAttempt{saved && showsSaved && !WarnedOf(warnings, slot),
                                 !saved && showsFailed && WarnedOf(warnings, slot)};
    };
    subject.isNew = [](const std::vector<std::uint8_t>& bytes) {
        const auto parsed = ParseSlotFile(bytes, nullptr);
        return parsed && parsed->values[1] == 2;
    };
    subject.nextStart = [&] { NextStart(); };
    EXPECT_GE(test::CheckEveryFault(subject), 35);  // four write steps
    EXPECT_FALSE(engine().shell.engineBusy);
}

TEST_F(SaveWriteFaults, TheSystemDataIsNeverLost) {
    const fs::path file = engine().saves.systemData.SystemFile();
    auto previous = std::make_unique<SystemDataFile>();
    previous->eFlags[0] = 0x20;  // E005
    test::FaultSubject subject;
    subject.file = file;
    subject.chunk = 4096;  // several write steps
    subject.makePrevious = [&] {
        ASSERT_EQ(WriteFileAtomically(file, SerializeSystemData(*previous)), "");
        engine().state.variables.e.Set(6);  // only in memory
    };
    subject.save = SystemDataSave(file);
    subject.isNew = [](const std::vector<std::uint8_t>& bytes) {
        const auto parsed = ParseSystemData(bytes, nullptr);
        return parsed && parsed->eFlags[0] == 0x60;  // E005 from the file, E006 from memory
    };
    subject.nextStart = [&] { NextStart(); };
    EXPECT_GE(test::CheckEveryFault(subject), 30);
}

TEST_F(SaveWriteFaults, TheRecollectionSlotsAreNeverLost) {
    const fs::path file = engine().saves.systemData.RecollectionPath();
    auto& name = engine().saves.systemData.recollection.slots[4].name;
    test::FaultSubject subject;
    subject.file = file;
    subject.chunk = 1024;  // several write steps
    subject.makePrevious = [&] {
        name.Assign("old list");
        ASSERT_TRUE(engine().saves.SaveSystemData(false));
        name.Assign("new list");
    };
    subject.save = SystemDataSave(file);
    subject.isNew = [](const std::vector<std::uint8_t>& bytes) {
        const auto parsed = ParseRecollectionFile(bytes, nullptr);
        return parsed && parsed->slots[4].name.View() == "new list";
    };
    subject.nextStart = [&] { NextStart(); };
    EXPECT_GE(test::CheckEveryFault(subject), 30);
}

// The list's save is quiet, but a failed one is still shown: the player
// learns it from the notice, and the state dump lists it.
TEST(SaveWriteFaultsInTheList, AFailedSaveFromTheListShowsTheFailure) {
    test::TestGame game(
        {{"main", "!V001=1\n@save\n[delay 0]あ\n\\\n!V001=2\n@save\n[delay 0]い\n\\\n"}});
    game.Start();
    game.RunFor(500);
    Engine& engine = game.engine();
    const fs::path slot = engine.saves.SlotPath(1);
    const std::vector<std::uint8_t> previous = test::BytesOf(slot);
    ASSERT_EQ(ParseSlotFile(previous, nullptr)->values[1], 1);
    ASSERT_TRUE(engine.notices.empty());

    test::FaultyFileOperations full;
    full.FailAt(1, test::FileFault::DiskFull);  // the first write
    OneFileThrough through(slot.filename().string(), full);
    engine.saves.SetFiles(through);
    game.Click();
    game.RunFor(500);
    DiskSaveFiles disk;
    engine.saves.SetFiles(disk);

    EXPECT_EQ(engine.state.variables.V(1), 2);
    EXPECT_TRUE(full.FaultMet());
    EXPECT_EQ(test::BytesOf(slot), previous);
    EXPECT_EQ(test::TemporariesOf(slot), 0);
    ASSERT_EQ(engine.notices.size(), 1u);
    EXPECT_EQ(engine.notices[0], kSaveFailedNotice);
    EXPECT_EQ(engine.saves.lastSavedSlot, 1);  // the save before
    EXPECT_NE(StateDumpJson(engine).find("\"notices\": [\"セーブできませんでした\"]"),
              std::string::npos);
    EXPECT_TRUE(game.diagnostics.Contains("cannot save \"" + slot.string() + "\": cannot write " +
                                          slot.string() + ": No space left on device"));
}

}  // namespace
}  // namespace varnok

/*
 * Drives a save of the settings through a fault at one write step after another and checks that
 * the file is not lost and that a failure brings a warning naming it. WriteVolumes plays both
 * parts: without file operations it lays down a file, and with the faulty ones it is the save
 * under test. The volumes tell the two apart, -300 for the previous file and -800 for the new one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Diagnostics.hpp"
#include "core/FileFaults.hpp"
#include "core/Files.hpp"
#include "resources/SettingsStore.hpp"
#include "support/TempFolder.hpp"

namespace varnok {
namespace {

namespace fs = std::filesystem;

struct SettingsWriteFaults : ::testing::Test {
    test::TempFolder folder;
    CollectingDiagnostics d;
    fs::path file = folder / "Software" / "Maker.toml";

    // Opens the key through `files` and writes the volumes; true when no
    // warning came.
    bool WriteVolumes(FileOperations* files, int volume) {
        // The messages pile up over the whole test, so only those added by this call are judged.
        const std::size_t warnings = d.messages.size();
        FileSettingsStore store(folder.Path(), d, files);
        {
            // The key is released before the messages are counted, so a warning raised by its
            // release still makes this call return false.
            auto key = store.Open("Software\\Maker");
            for (const char* name : {"Vol1", "Vol2", "Vol3", "Vol4"})
                key->WriteInteger("game", name, volume);
            key->WriteString("game", "FontName", "Gothic");
        }
        return d.messages.size() == warnings;
    }
    bool WarnedOfTheFileSince(std::size_t since) const {
        return std::any_of(
            d.messages.begin() + static_cast<std::ptrdiff_t>(since), d.messages.end(),
            [&](const std::string& m) {
                // rfind with position 0 matches only at the start, so the message must begin with
                // this text; the reason after the colon is left open.
                return m.rfind("cannot save the settings file " + file.string() + ": ", 0) == 0;
            });
    }
};

TEST_F(SettingsWriteFaults, ASettingsFileIsNeverLostAndAFailureIsWarnedOf) {
    ASSERT_TRUE(WriteVolumes(nullptr, -800));
    // An undisturbed save of -800 gives the bytes that isNew later compares with, so equal
    // settings must always serialize to equal bytes.
    const std::vector<std::uint8_t> next = test::BytesOf(file);
    ASSERT_FALSE(next.empty());

    test::FaultSubject subject;
    subject.file = file;
    subject.chunk = 24;  // several write steps
    subject.makePrevious = [&] { ASSERT_TRUE(WriteVolumes(nullptr, -300)); };
    subject.save = [&](FileOperations& files) {
        const std::size_t warnings = d.messages.size();
        const bool quiet = WriteVolumes(&files, -800);
        return test::SaveAttempt{quiet, WarnedOfTheFileSince(warnings)};
    };
    subject.isNew = [&](const std::vector<std::uint8_t>& bytes) { return bytes == next; };
    // The killed writer's process is gone: its temporary file is stale.
    subject.nextStart = [&] { FileSettingsStore(folder.Path(), d).RemoveStaleTemporaries(); };
    EXPECT_GE(test::CheckEveryFault(subject), 30);
}

}  // namespace
}  // namespace varnok

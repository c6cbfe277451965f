/*
 * Drives the scan that turns a source folder into a list of script names and paths, first directly
 * with lambdas in place of the question and the store, then through a running game whose script
 * editor button sets it off. A scan that has met no _config goes on to ask for another folder; an
 * answer is handed to the store callback and scanned in turn, while an empty optional ends the
 * scan. The last test accepts the folder question on its own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/StateDump.hpp"
#include "devtools/DebugScripts.hpp"
#include "devtools/ScriptFolderQuestion.hpp"
#include "resources/SettingsStore.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

// The parent folders come first because an ofstream does not create them. The stream is a
// temporary, so the file is closed by the time the statement ends.
void Touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

TEST(DebugScripts, ScansDepthFirstForSourcesAndAsksUntilConfigIsFound) {
    test::TempFolder first, second;
    Touch(first.Path() / "b.s");
    Touch(first.Path() / "a" / "inner.S");
    Touch(first.Path() / "notes.txt");
    Touch(second.Path() / "_config.S");
    DebugScripts scripts;
    scripts.folder = first.Path().string();
    int asked = 0;
    std::string stored;
    ScanDebugScripts(
        scripts,
        [&]() -> std::optional<std::string> {
            ++asked;
            return second.Path().string();
        },
        [&](const std::string& folder) { stored = folder; });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(stored, second.Path().string());
    // "inner" comes before "b" because a subfolder's sources are listed ahead of the files beside
    // it. Both .s and .S count, notes.txt does not, and the second folder's names are appended to
    // the first's.
    EXPECT_EQ(scripts.names, (std::vector<std::string>{"inner", "b", "_config"}));
    EXPECT_EQ(scripts.paths.front(), (first.Path() / "a" / "inner.S").string());
}

TEST(DebugScripts, AnEmptyFolderAsksAndACancelKeepsWhatWasFound) {
    DebugScripts scripts;
    int asked = 0;
    ScanDebugScripts(
        scripts,
        [&]() -> std::optional<std::string> {
            ++asked;
            return std::nullopt;
        },
        nullptr);
    EXPECT_EQ(asked, 1);
    // A cancelled question still counts as a finished scan, so an empty list and a scan not yet
    // run can be told apart.
    EXPECT_TRUE(scripts.scanned);
    EXPECT_TRUE(scripts.names.empty());
}

TEST(DebugScripts, TheScriptEditorButtonAsksForTheFolderAndStoresIt) {
    test::TestGame game({{"main", "\\\n"}});
    game.engine().developerMode = true;
    game.Start();
    test::TempFolder sources;
    Touch(sources.Path() / "_config.S");
    Touch(sources.Path() / "main.S");
    int asked = 0;
    int editors = 0;
    game.platform().dialogActor = [&](DialogModel& dialog) {
        // The cast tells the folder question from the editor, which arrives through the same
        // callback.
        auto* question = dynamic_cast<ScriptFolderQuestion*>(&dialog);
        if (!question) {
            // The editor itself, once the sources are known.
            ++editors;
            return;
        }
        ++asked;
        question->SetFolder(sources.Path().string());
        question->Accept();
    };
    game.engine().developer->scriptEditorRequested = true;
    game.RunFor(200);
    EXPECT_EQ(asked, 1);
    const DebugScripts& scripts = game.engine().developer->debugScripts;
    EXPECT_EQ(scripts.names, (std::vector<std::string>{"_config", "main"}));
    // Read back through the settings store, since the scan's own list would look the same had the
    // folder not been stored.
    auto key = game.settings.Open(game.engine().developer->settings.KeyPath());
    EXPECT_EQ(key->ReadString("DBG", "DBG_SCRIPT_PATH", ""), sources.Path().string());
    EXPECT_NE(StateDumpJson(game.engine()).find("\"names\": [\"_config\", \"main\"]"),
              std::string::npos);
    // Scanned once: the button asks no more.
    game.engine().developer->scriptEditorRequested = true;
    game.RunFor(200);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(editors, 2);
}

TEST(DebugScripts, TheFolderQuestionMakesAMissingFolder) {
    test::TempFolder folder;
    ScriptFolderQuestion question((folder.Path() / "new").string());
    question.Accept();
    ASSERT_TRUE(question.Done());
    EXPECT_EQ(question.Chosen(), (folder.Path() / "new").string());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "new"));
}

}  // namespace
}  // namespace varnok

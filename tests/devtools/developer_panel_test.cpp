/*
 * Checks the developer panel of a running game: its watch list, edit switch and trace mode, and
 * that a game without developer mode has no panel. The fixture's script sets V5 and S7, so the
 * watch tests have known values once it has run. Watch rows hold text that is renewed by the
 * shell's tick counter, so the tests move the game on in steps of 55, one tick each, before they
 * look. Stored settings are read straight from the in-memory store.
 */
#include <gtest/gtest.h>

#include "app/StateDump.hpp"
#include "devtools/DeveloperPanel.hpp"
#include "resources/SettingsStore.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

using test::TestGame;

class DeveloperPanelTest : public ::testing::Test {
  protected:
    // Developer mode is set before Start, as the panel has to exist afterwards. If it does not,
    // the fatal assertion here keeps the test body from running and dereferencing a null panel.
    void SetUp() override {
        game.engine().developerMode = true;
        game.Start();
        ASSERT_TRUE(game.engine().developer);
    }
    DeveloperPanel& panel() { return *game.engine().developer; }
    Variables& vars() { return game.engine().state.variables; }
    // Goes through the values of every key in the store and gives the first match, or null when no
    // key holds the name, so callers check the pointer first unless an earlier assertion has shown
    // the entry.
    const SettingsValues::Value* Stored(std::string_view section, std::string_view name) {
        auto key = game.settings.Open(panel().settings.KeyPath());
        (void)key;
        for (const auto& [path, values] : game.settings.keys)
            if (const auto* value = values.Find(section, name)) return value;
        return nullptr;
    }
    TestGame game{{{"main", "!V005=42\n!S007=9\n\\\n"}}};
};

TEST_F(DeveloperPanelTest, WatchNamesAreUpperCaseAndReadUpToThreeDigits) {
    vars().e.Set(100);
    // At most three digits are read: V0050 gives 005 and so V5, and E1000 gives 100, the number
    // set in e above. X12 and V-5 are still listed, with the value 0.
    const struct {
        const char* typed;
        const char* value;
    } cases[] = {{"v5", "42"}, {"V0050", "42"}, {"E1000", "1"}, {"s7", "9"},
                 {"X12", "0"}, {"F3", "0"},     {"V-5", "0"}};
    for (const auto& c : cases) {
        panel().watchName = c.typed;
        panel().AddWatch();
    }
    game.RunFor(300);
    ASSERT_EQ(panel().watch.Rows().size(), std::size(cases));
    EXPECT_EQ(panel().watch.Rows()[0].name, "V5");
    // Nothing shows while the watcher is off.
    for (const auto& row : panel().watch.Rows())
        EXPECT_EQ(row.value, "");
    panel().SetRealtimeWatcher(true);
    // Sixteen ticks and a little more contain a multiple of 16 wherever the counter stood, so at
    // least one refresh has happened.
    game.RunFor(16 * 55 + 10);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(panel().watch.Rows()[i].value, cases[i].value) << cases[i].typed;
    const std::string dump = StateDumpJson(game.engine());
    EXPECT_NE(dump.find("{\"name\": \"E1000\", \"value\": \"1\"}"), std::string::npos);
}

TEST_F(DeveloperPanelTest, TheWatchListRefreshesEverySixteenthTick) {
    panel().watchName = "V5";
    panel().AddWatch();
    panel().SetRealtimeWatcher(true);
    const auto& shell = game.engine().shell;
    game.RunFor(55 * 17);
    EXPECT_EQ(panel().watch.Rows()[0].value, "42");
    // Written straight to the variables, past the panel, so the row can only learn of it by a
    // refresh.
    vars().V(5) = 43;
    // Up to the tick before the next multiple of 16 the old value stays.
    while ((shell.tickCounter + 1) % 16 != 0)
        game.RunFor(55);
    EXPECT_EQ(panel().watch.Rows()[0].value, "42");
    game.RunFor(55);
    EXPECT_EQ(panel().watch.Rows()[0].value, "43");
}

TEST_F(DeveloperPanelTest, AddingThreeWritesWatchCountAndDelNeedsASelection) {
    // The empty name in the middle adds no row and takes no number: the count is 3 and F2 is
    // stored as Watch01.
    for (const char* name : {"v1", "", "f2", "e3"}) {
        panel().watchName = name;
        panel().AddWatch();
    }
    const auto* count = Stored(game.engine().config.gameId, "WatchCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(std::get<std::int64_t>(*count), 3);
    const char* expected[] = {"V1", "F2", "E3"};
    for (int i = 0; i < 3; ++i) {
        const auto* name = Stored(game.engine().config.gameId, "Watch0" + std::to_string(i));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(std::get<std::string>(*name), expected[i]);
    }
    // With no row selected this removes nothing. After Select(1) the F2 row goes and E3 moves up
    // to index 1.
    panel().DeleteWatch();
    EXPECT_EQ(panel().watch.Rows().size(), 3u);
    panel().watch.Select(1);
    panel().DeleteWatch();
    ASSERT_EQ(panel().watch.Rows().size(), 2u);
    EXPECT_EQ(panel().watch.Rows()[1].name, "E3");
    // Deleting does not rewrite the settings.
    EXPECT_EQ(std::get<std::int64_t>(*Stored(game.engine().config.gameId, "WatchCount")), 3);
}

TEST_F(DeveloperPanelTest, TheEditSwitchEnablesTheScriptEditorAndIsStored) {
    // Before the switch is touched the two answers differ: editing is off, yet the script editor
    // is enabled. Once it has been set, the script editor follows the switch.
    EXPECT_FALSE(panel().EditEnabled());
    EXPECT_TRUE(panel().ScriptEditorEnabled());
    panel().SetEditEnabled(false);
    EXPECT_FALSE(panel().ScriptEditorEnabled());
    EXPECT_EQ(std::get<std::int64_t>(*Stored("DBG", "DBG_EDIT_ENA")), 0);
    panel().SetEditEnabled(true);
    EXPECT_TRUE(panel().ScriptEditorEnabled());
    EXPECT_EQ(std::get<std::int64_t>(*Stored("DBG", "DBG_EDIT_ENA")), 1);
}

TEST(DeveloperMode, TraceRunsOneLinePerClick) {
    TestGame game({{"main", "!V001=1\n!V001=2\n!V001=3\n\\\n"}});
    game.engine().developerMode = true;
    game.Start();
    game.engine().developer->SetTrace(true);
    EXPECT_TRUE(game.engine().interpreter.traceMode);
    game.RunFor(300);
    // The exact number of lines run so far is left open. It has to be below 3 so that an
    // assignment remains for the click: from 1, for example, the click must give 2.
    const int first = game.V(1);
    EXPECT_LT(first, 3);
    game.Click();
    game.RunFor(300);
    EXPECT_EQ(game.V(1), first + 1);
    EXPECT_NE(StateDumpJson(game.engine()).find("\"trace\": true"), std::string::npos);
}

TEST(DeveloperMode, TheGameModeShowsNoPanel) {
    TestGame game({{"main", "\\\n"}});
    game.Start();
    EXPECT_FALSE(game.engine().developer);
    EXPECT_NE(StateDumpJson(game.engine()).find("\"developer\": null"), std::string::npos);
    game.engine().OpenScriptSelector();
    EXPECT_TRUE(game.platform().dialogTitles.empty());
}

}  // namespace
}  // namespace varnok

/*
 * Drives the selector dialog by calling its methods directly, first over a fixed list of names and
 * then as a running game opens it. Time passes for the selector only through TimerTick. The filter
 * and chosen name live in strings outside the selector, so what one dialog leaves there is what
 * the next one starts with.
 */
#include <gtest/gtest.h>

#include "app/StateDump.hpp"
#include "devtools/ScriptSelector.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

using test::TestGame;

// Out of order on purpose, since the list is shown sorted. XABY and ZAB hold "AB" past their
// start, so a match on the start alone would lose them.
const std::vector<std::string> kNames = {"ZAB", "MAIN", "XABY", "AB", "ABC", "BA"};

void Ticks(ScriptSelector& selector, int count) {
    for (int i = 0; i < count; ++i)
        selector.TimerTick();
}

TEST(ScriptSelector, TheFilterAppliesSevenTicksAfterTheLastKeystroke) {
    std::string filter, selected;
    ScriptSelector selector(kNames, filter, selected);
    EXPECT_EQ(selector.Shown(),
              (std::vector<std::string>{"AB", "ABC", "BA", "MAIN", "XABY", "ZAB"}));
    selector.SetFilterText("a");
    Ticks(selector, 3);
    // The new text starts the count again: after six more ticks nine have passed since "a", yet
    // the list is still whole.
    selector.SetFilterText("ab");  // typed in lower case
    Ticks(selector, 6);
    EXPECT_EQ(selector.Shown().size(), kNames.size());
    selector.TimerTick();
    EXPECT_EQ(selector.Shown(), (std::vector<std::string>{"AB", "ABC", "XABY", "ZAB"}));
    // Clearing the box leaves the filtered list.
    selector.SetFilterText("");
    // Ten ticks are more than the seven a filter needs, so the empty text had its chance to apply.
    Ticks(selector, 10);
    EXPECT_EQ(selector.Shown().size(), 4u);
}

TEST(ScriptSelector, AKeptFilterShowsAfterOneTick) {
    std::string filter = "AB", selected;
    ScriptSelector selector(kNames, filter, selected);
    EXPECT_EQ(selector.Shown().size(), kNames.size());
    selector.TimerTick();
    EXPECT_EQ(selector.Shown(), (std::vector<std::string>{"AB", "ABC", "XABY", "ZAB"}));
}

TEST(ScriptSelector, ExecuteNeedsARowAndTheCloseButtonForgets) {
    std::string filter, selected = "OLD";
    {
        ScriptSelector selector(kNames, filter, selected);
        selector.Execute();
        EXPECT_FALSE(selector.Done());
        // Rows count from 0 in the sorted list, so row 1 is ABC.
        selector.SelectRow(1);
        selector.Execute();
        EXPECT_TRUE(selector.Done());
        EXPECT_EQ(selected, "ABC");
    }
    {
        ScriptSelector selector(kNames, filter, selected);
        selector.Cancel();  // the title bar
        EXPECT_EQ(selected, "ABC");
    }
    ScriptSelector selector(kNames, filter, selected);
    selector.PressClose();
    EXPECT_TRUE(selector.Done());
    EXPECT_EQ(selected, "");
}

TEST(ScriptSelector, TheChosenScriptRunsAndTheTitleBarRunsItAgain) {
    // AB1 adds 1 to V010 each time it runs, so V010 counts the runs.
    TestGame game({{"main", "\\\n"}, {"ab1", "!V010=V010+1\n\\\n"}, {"zz", "\\\n"}});
    game.engine().developerMode = true;
    game.Start();
    game.RunFor(200);
    Engine& engine = game.engine();
    ASSERT_TRUE(engine.developer);
    std::vector<std::string> offered;
    // The actor works the dialog while OpenScriptSelector is running, which is why the results can
    // be checked right after that call.
    game.platform().dialogActor = [&](DialogModel& dialog) {
        auto& selector = dynamic_cast<ScriptSelector&>(dialog);
        offered = selector.Shown();
        selector.SetFilterText("ab");
        for (int i = 0; i < 7; ++i)
            selector.TimerTick();
        selector.DoubleClick(0);
    };
    engine.OpenScriptSelector();
    EXPECT_EQ(offered, (std::vector<std::string>{"AB1", "MAIN", "ZZ", "_CONFIG"}));
    EXPECT_EQ(engine.developer->selectedScript, "AB1");
    EXPECT_EQ(engine.developer->selectorFilter, "ab");
    game.RunFor(300);
    EXPECT_EQ(game.V(10), 1);
    EXPECT_EQ(engine.state.script.currentName.View(), "AB1");
    EXPECT_NE(StateDumpJson(engine).find("\"selectedScript\": \"AB1\""), std::string::npos);

    // The close button runs nothing.
    game.platform().dialogActor = [](DialogModel& dialog) {
        dynamic_cast<ScriptSelector&>(dialog).PressClose();
    };
    engine.OpenScriptSelector();
    game.RunFor(300);
    EXPECT_EQ(game.V(10), 1);

    // Run it again, then leave by the title bar: it runs once more.
    game.platform().dialogActor = [](DialogModel& dialog) {
        // No tick is needed here: AB1 is the first row with or without the kept filter.
        dynamic_cast<ScriptSelector&>(dialog).DoubleClick(0);
    };
    engine.OpenScriptSelector();
    game.RunFor(300);
    EXPECT_EQ(game.V(10), 2);
    game.platform().dialogActor = [](DialogModel& dialog) { dialog.Cancel(); };
    engine.OpenScriptSelector();
    game.RunFor(300);
    EXPECT_EQ(game.V(10), 3);
}

}  // namespace
}  // namespace varnok

/*
 * Runs slots through ValidateSlotFile and checks which fields it reports. The table test applies
 * one change to a sample slot and expects either no problem or exactly one, with the given field
 * name, so many limits are tried just inside and just outside. The last test hands in a
 * scriptExists callback through SlotCheckOptions, which lets the caller refuse a slot because of
 * its script's name.
 */
#include <gtest/gtest.h>

#include <functional>

#include "save/SaveFixtures.hpp"
#include "save/format/SlotFileCheck.hpp"

namespace varnok::testing {
namespace {

// Gives one line per problem and an empty string for an empty list, so a comparison with "" prints
// what was reported when it fails.
std::string Fields(const std::vector<SlotProblem>& problems) {
    std::string text;
    for (const SlotProblem& problem : problems)
        text += problem.field + ": " + problem.reason + "\n";
    return text;
}

TEST(SlotFileCheck, SampleSlotPassesAndEveryOutOfRangeValueIsNamed) {
    const auto sample = SampleSlot();
    EXPECT_EQ(Fields(ValidateSlotFile(*sample)), "");

    struct Case {
        std::string label;
        std::function<void(SlotState&)> change;
        std::string field;  // empty: the change is still in range
    };
    // The expectations lean on the sample's own values. Its call depth is 2, so returnPositions[1]
    // is in use and returnPositions[5] is not. Its script size is 4000, and a position equal to
    // the size still passes. Its backlog line is 3, so positions 210 to 279 fit: 70 is too low and
    // 4 * 70 = 280 too high.
    const std::vector<Case> cases = {
        {"depth -1", [](SlotState& s) { s.callDepth = -1; }, "state.callDepth"},
        {"depth 9", [](SlotState& s) { s.callDepth = 9; }, ""},
        {"depth 10", [](SlotState& s) { s.callDepth = 10; }, "state.callDepth"},
        {"return position", [](SlotState& s) { s.returnPositions[1] = -4; },
         "state.returnPositions[1]"},
        {"unused frame", [](SlotState& s) { s.returnPositions[5] = -4; }, ""},
        {"line at the end", [](SlotState& s) { s.linePosition = 4000; }, ""},
        {"line past the end", [](SlotState& s) { s.linePosition = 4001; }, "state.linePosition"},
        {"line negative", [](SlotState& s) { s.linePosition = -1; }, "state.linePosition"},
        {"resume past the end", [](SlotState& s) { s.resumePosition = 4001; },
         "state.resumePosition"},
        {"in-line past the script", [](SlotState& s) { s.positionInLine = 4001; },
         "state.positionInLine"},
        {"in-line past the field",
         [](SlotState& s) {
             // With the script at its largest accepted size, the script's end cannot be the cause;
             // 2048 is refused because of the field holding the line.
             s.scriptSize = 262144;
             s.positionInLine = 2048;
         },
         "state.positionInLine"},
        {"script too big", [](SlotState& s) { s.scriptSize = 262145; }, "state.scriptSize"},
        {"script negative", [](SlotState& s) { s.scriptSize = -1; }, "state.scriptSize"},
        {"row after the page", [](SlotState& s) { s.row = 20; }, ""},
        {"row 21", [](SlotState& s) { s.row = 21; }, "state.row"},
        {"row negative", [](SlotState& s) { s.row = -1; }, "state.row"},
        {"column after the page", [](SlotState& s) { s.column = 100; }, ""},
        {"column 101", [](SlotState& s) { s.column = 101; }, "state.column"},
        {"screen mode 2", [](SlotState& s) { s.screenMode = 2; }, "state.screenMode"},
        {"screen mode 9", [](SlotState& s) { s.screenMode = 9; }, ""},
        {"screen mode 10", [](SlotState& s) { s.screenMode = 10; }, "state.screenMode"},
        {"wait kind 3", [](SlotState& s) { s.waitKind = 3; }, "state.waitKind"},
        {"wait kind 5", [](SlotState& s) { s.waitKind = 5; }, ""},
        {"wait kind 6", [](SlotState& s) { s.waitKind = 6; }, "state.waitKind"},
        {"backlog full",
         [](SlotState& s) {
             s.backlogLine = 200;
             s.backlogPosition = 14000 + 69;
         },
         ""},
        {"backlog line 201",
         [](SlotState& s) {
             s.backlogLine = 201;
             s.backlogPosition = 14000;
         },
         "state.backlogLine"},
        {"backlog position in another line", [](SlotState& s) { s.backlogPosition = 70; },
         "state.backlogPosition"},
        {"backlog position past its line", [](SlotState& s) { s.backlogPosition = 4 * 70; },
         "state.backlogPosition"},
        {"page history negative", [](SlotState& s) { s.pageHistoryCount = -1; },
         "state.pageHistoryCount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new slot for each case keeps one change from leaking into the next.
        auto slot = SampleSlot();
        c.change(slot->state);
        const std::vector<SlotProblem> problems = ValidateSlotFile(*slot);
        if (c.field.empty()) {
            EXPECT_EQ(Fields(problems), "");
            continue;
        }
        // Ends the test before problems[0] could be read from an empty list.
        ASSERT_EQ(problems.size(), 1u) << Fields(problems);
        EXPECT_EQ(problems[0].field, c.field);
        EXPECT_FALSE(problems[0].reason.empty());
    }
}

TEST(SlotFileCheck, TheEngineCanRefuseASlotWhoseScriptIsMissing) {
    const auto slot = SampleSlot();
    SlotCheckOptions options;
    // The sample also names CHAP1 as a return script, which this callback would refuse, so the
    // check passes only if that name is not held against the slot.
    options.scriptExists = [](std::string_view name) { return name == "CHAP1_A"; };
    EXPECT_TRUE(ValidateSlotFile(*slot, options).empty());
    options.scriptExists = [](std::string_view) { return false; };
    const auto problems = ValidateSlotFile(*slot, options);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].field, "names.loadedScript");
    EXPECT_NE(problems[0].reason.find("CHAP1_A"), std::string::npos);
}

}  // namespace
}  // namespace varnok::testing

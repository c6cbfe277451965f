/*
 * Checks the limits of the two histories: the backlog's 200 lines of 70 bytes, and the page
 * history's treatment of provisional records. Backlog text is Shift JIS, so あ takes two bytes.
 */
#include "state/Backlog.hpp"

#include <gtest/gtest.h>

#include <string>

#include "state/PageHistory.hpp"

namespace varnok {
namespace {

TEST(Backlog, KeepsTheNewestTwoHundredLines) {
    Backlog log;
    for (int i = 0; i < 250; ++i) {
        log.Append("line " + std::to_string(i));
        log.EndLine();
    }
    EXPECT_EQ(log.LineIndex(), 200);
    EXPECT_EQ(log.Line(0), "line 50");
    EXPECT_EQ(log.Line(199), "line 249");
    EXPECT_EQ(log.Line(200), "");
}

TEST(Backlog, ALineNeverOutgrowsItsFieldNorSplitsACharacter) {
    Backlog log;
    log.Append("a");
    for (int i = 0; i < 40; ++i)
        log.Append("\x82\xa0");          // あ
    EXPECT_EQ(log.Line(0).size(), 69u);  // "a" and 34 characters
    log.Append("b");                     // no room left
    EXPECT_EQ(log.Line(0).size(), 69u);
    log.EndLine();
    EXPECT_EQ(log.Line(1), "");
}

TEST(Backlog, DamagedCountersFromASaveStayInsideTheBuffer) {
    Backlog log;
    log.Restore(100000, -5);
    EXPECT_EQ(log.LineIndex(), 200);
    EXPECT_EQ(log.WritePosition(), 200 * 70);
    log.Append(std::string(200, 'x'));
    log.EndLine();
    EXPECT_EQ(log.Line(199).size(), 69u);
}

TEST(PageHistory, AProvisionalRecordIsReplacedByTheNext) {
    PageHistory history;
    std::int32_t provisional = 0;
    PageRecord first, second;
    first.voices.Assign("A ");
    second.voices.Assign("B ");
    // The counter stays at 1 so that the next Record knows to replace this entry.
    history.Record(first, true, provisional);
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(provisional, 1);
    history.Record(second, false, provisional);
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(provisional, 0);
    EXPECT_EQ(history.At(0).voices.View(), "B ");
}

}  // namespace
}  // namespace varnok

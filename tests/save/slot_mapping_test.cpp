/*
 * Checks how a running GameState and a SlotFile are turned into each other. RestoreSlot fills the
 * state and a SlotExtras from a slot, and CaptureSlot builds a slot from these two plus a
 * SlotCapture, which brings the thumbnail and the pending choices. The other tests cover values
 * that CaptureSlot has to work out: the resume position, the saved screen mode, the overlay's name
 * and the thumbnail's pixels.
 */
#include <gtest/gtest.h>

#include "save/SaveFixtures.hpp"
#include "save/SlotMapping.hpp"

namespace varnok {
namespace {

using testing::SampleSlot;

TEST(SlotMapping, RestoreThenCaptureGivesTheSameFile) {
    const auto slot = SampleSlot();
    auto state = std::make_unique<GameState>();
    SlotExtras extras;
    RestoreSlot(*slot, *state, extras);

    SlotCapture capture;
    // The thumbnail is not taken from the game state, so it has to be handed over or the two files
    // would differ.
    capture.thumbnail = slot->thumbnail;
    auto again = std::make_unique<SlotFile>();
    CaptureSlot(*state, extras, capture, *again);
    again->header = slot->header;  // made from the clock, checked below
    EXPECT_EQ(SerializeSlotFile(*again), SerializeSlotFile(*slot));
}

TEST(SlotMapping, RestoreFillsTheGameState) {
    const auto slot = SampleSlot();
    auto state = std::make_unique<GameState>();
    SlotExtras extras;
    RestoreSlot(*slot, *state, extras);
    EXPECT_TRUE(state->variables.f.Test(3));
    EXPECT_EQ(state->variables.V(999), -5);
    EXPECT_EQ(state->variables.S(199), 250);
    EXPECT_TRUE(state->readMarks.Test(1));
    EXPECT_TRUE(state->variables.t.Test(9999));
    EXPECT_EQ(state->callStack.depth, 2);
    EXPECT_EQ(state->callStack.frames[1].readOffset, 340);
    EXPECT_EQ(state->callStack.frames[1].scriptName.View(), "CHAP1");
    EXPECT_EQ(state->pacing.waitKind, WaitKind::ClearPage);
    // The slot and the state use similar names for different things: linePosition here is the
    // slot's positionInLine, while the slot's own linePosition is a position in the script.
    EXPECT_EQ(state->script.readOffset, 520);  // the resume position
    EXPECT_EQ(state->script.lineOffset, 500);
    EXPECT_EQ(state->script.linePosition, 6);
    EXPECT_EQ(state->script.Line(), slot->currentLine.View());
    EXPECT_EQ(state->script.lastLoadedName.View(), "CHAP1_A");
    EXPECT_EQ(state->scene.spriteList.View(), "CH01A,0,CH02B");
    EXPECT_EQ(state->loopEffectName.View(), "SEH1RAIN");
    EXPECT_EQ(state->page.row, 2);
    EXPECT_FALSE(state->page.blank);
    // Follows from the backlog write position 214, which is 3 * 70 + 4.
    EXPECT_EQ(state->backlog.LineIndex(), 3);
    EXPECT_EQ(state->pageHistory.Count(), 2);
    EXPECT_EQ(state->pageHistory.At(1).voices.View(), "V0001 V0002 ");
    EXPECT_EQ(extras.reserved[3], 7);
}

// The steps build on each other and show the order of precedence: the read offset is the default,
// pending choices go before it, a BacktoMark value goes before the choices, and the title screen
// goes before the mark.
TEST(SlotMapping, ResumePositionFollowsChoicesAndTheTitleScreen) {
    auto state = std::make_unique<GameState>();
    state->script.readOffset = 300;
    state->script.lineOffset = 250;
    SlotCapture capture;
    EXPECT_EQ(ResumePosition(*state, capture), 300);
    capture.choicesPending = true;
    capture.choiceLineOffset = 200;
    EXPECT_EQ(ResumePosition(*state, capture), 200);
    state->variables.S(SystemValue::BacktoMark) = 120;
    EXPECT_EQ(ResumePosition(*state, capture), 120);
    capture.choicesPending = false;
    // The mark is still 120 here, so 250 shows that the title screen uses the line's start and
    // ignores the mark.
    state->pacing.screenMode = ScreenMode::TitleScreen;
    EXPECT_EQ(ResumePosition(*state, capture), 250);

    // The title screen is saved as the story, with "(Map)" in the header.
    auto slot = std::make_unique<SlotFile>();
    state->sceneTitle.Assign("One");
    CaptureSlot(*state, {}, capture, *slot);
    EXPECT_EQ(slot->state.screenMode, 0);
    EXPECT_EQ(slot->header.detail.View(), "One(Map)");
}

TEST(SlotMapping, AnOverlayStillShownAfterAPageClearIsNamed) {
    auto state = std::make_unique<GameState>();
    state->scene.overlayLoaded.Assign("OV1");  // a page clear emptied `overlay`
    auto slot = std::make_unique<SlotFile>();
    state->variables.S(SystemValue::OverlayOn) = 1;
    CaptureSlot(*state, {}, {}, *slot);
    EXPECT_EQ(slot->names.wipePicture.View(), "OV1");
    // The same slot is captured again, so the name from the first capture must be overwritten with
    // an empty one, not just left alone.
    state->variables.S(SystemValue::OverlayOn) = 0;
    CaptureSlot(*state, {}, {}, *slot);
    EXPECT_EQ(slot->names.wipePicture.View(), "");
    // OverlayOn is still 0: a name in `overlay` is saved whatever that value is.
    state->scene.overlay.Assign("WIPE");  // a pending wipe pattern is in the surface
    state->scene.overlayLoaded.Assign("WIPE");
    CaptureSlot(*state, {}, {}, *slot);
    EXPECT_EQ(slot->names.wipePicture.View(), "WIPE");
}

// Going from 800x600 to 160x120 makes each thumbnail pixel the mean of a 5x5 block.
TEST(SlotMapping, ThumbnailAveragesBlocksOfTheScene) {
    Surface scene(800, 600);
    scene.Fill(10, 20, 30);
    // Changes one channel of one pixel, so thumbnail[0] becomes 275 / 25 = 11 and its neighbour
    // stays 20. Copying a single pixel would give 35 or 10.
    scene.Row(0)[0] = 35;  // one of the 25 pixels of the first block
    std::vector<std::uint8_t> thumbnail(kThumbnailWidth * kThumbnailHeight * 3);
    MakeThumbnail(scene, thumbnail);
    EXPECT_EQ(thumbnail[0], 11);  // (24 * 10 + 35) / 25 rounded
    EXPECT_EQ(thumbnail[1], 20);
    EXPECT_EQ(thumbnail[thumbnail.size() - 1], 30);
}

}  // namespace
}  // namespace varnok

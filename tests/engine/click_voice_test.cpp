/*
 * Checks what mouse clicks do to voices, both while a line types and from the backlog. Each case
 * starts a new game whose archive holds the same generated voice, runs it to a known point and
 * calls PBMouseDown directly, so the click acts before the next line of the test. The outcome is
 * read from the sound calls the platform recorded.
 */
#include <gtest/gtest.h>

#include "support/SoundGame.hpp"

namespace varnok {
namespace {

using Kind = SoundCall::Kind;

const test::Bytes& Voice() {
    // Encoded once, on the first call, then shared by the tests.
    static const test::Bytes voice =
        test::EncodeOggVorbis(1, 22050, test::Sine(1, 22050, 440, 22050));
    return voice;
}

// A release of a slot other than 0 does not count.
bool VoiceReleased(test::TestGame& game) {
    for (const SoundCall& call : test::CallsOfKind(game.platform(), Kind::Released))
        if (call.slot == 0) return true;
    return false;
}

// A voice starts, then a long line types slowly.
constexpr const char* kTypingLine =
    "@cv V001\n[delay 5]あいうえおかきくけこさしすせそたちつてと\n\\\n";

TEST(ClickVoice, AClickWhileTheLineTypesStopsTheVoiceOnceItPassesTheDebounce) {
    // Debounces 0 and 2 let the click stop the voice and 3 holds it back.
    for (const int debounce : {0, 2, 3}) {
        SCOPED_TRACE(debounce);
        auto game = test::StartSoundGame(kTypingLine, {{"vk_ogg1.vnk", {{"V001", Voice()}}}});
        game->RunFor(150);
        ASSERT_EQ(game->engine().state.pacing.waitKind, WaitKind::None) << "still typing";
        game->engine().shell.clickDebounce = debounce;
        game->engine().PBMouseDown(0, 400, 300);
        EXPECT_EQ(VoiceReleased(*game), debounce < 3);
    }
}

TEST(ClickVoice, ARightClickLeavesTheVoicePlaying) {
    auto game = test::StartSoundGame(kTypingLine, {{"vk_ogg1.vnk", {{"V001", Voice()}}}});
    game->RunFor(150);
    game->engine().settings.rightClickMode = 1;
    game->engine().PBMouseDown(1, 400, 300);
    EXPECT_FALSE(VoiceReleased(*game));
}

}  // namespace
}  // namespace varnok

namespace varnok {
namespace {

TEST(BacklogVoice, AClickOnAVoiceRowReplaysItExceptWhileSkipping) {
    for (const bool skipping : {false, true}) {
        SCOPED_TRACE(skipping);
        auto game = test::StartSoundGame("!S028=1\n[delay 0]あ\n@cv V001\nい\n\\\nう\n\\\n",
                                         {{"vk_ogg1.vnk", {{"V001", Voice()}}}});
        game->RunFor(300);
        game->Click();
        game->RunFor(300);
        Engine& engine = game->engine();
        engine.OpenBacklog();
        // Stays -1 when no row carries the voice, which the check below catches along with row 0:
        // the voice belongs to the script's second line.
        int row = -1;
        for (int i = 0; i < BacklogView::kRows; ++i)
            if (engine.backlogView.RowVoice(i) == "V001") row = i;
        ASSERT_GT(row, 0);
        engine.shell.skipMode = skipping ? 1 : 0;
        // The script has already started the voice once, so the test compares counts instead of
        // looking for the name.
        const auto before = test::StartedNames(game->platform()).size();
        engine.PBMouseDown(0, 90, 19 * row + 12);
        EXPECT_EQ(test::StartedNames(game->platform()).size(), before + (skipping ? 0 : 1));
    }
}

}  // namespace
}  // namespace varnok

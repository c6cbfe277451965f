/*
 * Runs short voice scripts in a test game, then checks the sound calls recorded by the platform
 * and the state the engine kept. Both archive entries hold the same tone, so only the recorded
 * name tells which variant played. The tests move game time on with RunFor and take their timings
 * from the platform's clock.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/SoundGame.hpp"

namespace varnok {
namespace {

using Kind = SoundCall::Kind;

// One second of a mono voice.
const test::Bytes& Voice() {
    static const test::Bytes voice =
        test::EncodeOggVorbis(1, 22050, test::Sine(1, 22050, 440, 22050));
    return voice;
}

std::unique_ptr<test::TestGame> VoiceGame(const std::string& script) {
    return test::StartSoundGame(script, {{"vk_ogg1.vnk", {{"V001", Voice()}, {"V001X", Voice()}}}});
}

// Slot 0 is where the voices start, as the "0:" in front of the started names shows; releases on
// other slots don't count.
bool VoiceReleased(test::TestGame& game) {
    for (const SoundCall& call : test::CallsOfKind(game.platform(), Kind::Released))
        if (call.slot == 0) return true;
    return false;
}

TEST(ScriptVoice, AChangedPlayerNamePlaysTheXVariantOfCvButNotOfTheTag) {
    auto game = VoiceGame("\\\n@cv V001\n[cv V001]\n\\\n");
    // The script's opening wait holds both voice lines back until the click, so the variable is
    // set before either runs.
    game->engine().state.variables.S(6) = 1;  // the player renamed the hero
    game->RunFor(100);
    game->Click();
    game->RunFor(500);
    EXPECT_EQ(test::StartedNames(game->platform()),
              (std::vector<std::string>{"0:V001X", "0:V001"}));
    EXPECT_EQ(game->engine().state.message.lastVoice.View(), "V001");
    // The page's voices went into its record at the wait.
    EXPECT_EQ(game->engine().state.pageHistory.At(1).voices.View(), "V001X V001 ");
    EXPECT_EQ(game->engine().state.backlog.Line(1), "@V001X");
}

TEST(ScriptVoice, AutoModeWaitsForTheVoiceToEnd) {
    auto game = VoiceGame("!S026=1\n@cv V001\n[delay 0]あ\n\\\n!V001=1\n");
    std::uint64_t done = 0;
    // Gives up after 600 steps of 5 ms, three seconds of game time, so a wait that never ends
    // fails the upper bound below instead of hanging.
    for (int step = 0; step < 600 && game->V(1) == 0; ++step) {
        game->RunFor(5);
        done = game->platform().NowMs();
    }
    const auto started = test::CallsOfKind(game->platform(), Kind::Started);
    ASSERT_EQ(started.size(), 1u);
    // Speed 1 would answer after 4 ticks; the voice holds the wait a second.
    EXPECT_GE(done, started[0].atMs + 1000);
    EXPECT_LE(done, started[0].atMs + 1000 + 2 * 55 + 40);
}

TEST(ScriptVoice, AClickStopsTheVoiceExceptOnATildeWaitOrWithCvThrough) {
    struct Case {
        const char* wait;
        int voiceThrough;
        bool stops;
    };
    for (const Case& c : {Case{"\\", 0, true}, Case{"~", 0, false}, Case{"\\", 1, false}}) {
        SCOPED_TRACE(std::string(c.wait) + " " + std::to_string(c.voiceThrough));
        auto game = VoiceGame(std::string("@cv V001\n[delay 0]あ\n") + c.wait + "\n\\\n");
        game->engine().settings.voiceThrough = c.voiceThrough;
        // Together with the 50 ms after the click this is 250 ms, well inside the one-second
        // voice, so a release seen by then can't come from the voice running out.
        game->RunFor(200);
        ASSERT_EQ(static_cast<int>(game->engine().state.pacing.waitKind), c.wait[0] == '~' ? 4 : 1);
        game->Click();
        game->RunFor(50);
        EXPECT_EQ(VoiceReleased(*game), c.stops);
    }
}

}  // namespace
}  // namespace varnok

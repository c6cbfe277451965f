/*
 * Starts games over small made-up archives, asks for sounds by script command or by name, and
 * checks which slot took them, at what volume and for how long. A request passes the settings and
 * the archive lookup before a slot starts; the platform logs each start as "slot:name", and the
 * mixer shows what the slot holds. Since that log keeps growing and is compared as a whole list,
 * every test, and every row of a table, builds its own game. Checks that depend on time move the
 * game on with RunFor.
 */
#include <gtest/gtest.h>

#include "app/StateDump.hpp"
#include "support/SoundGame.hpp"

namespace varnok {
namespace {

using test::Bytes;
using test::StartedNames;
using Names = std::vector<std::string>;
using Kind = SoundCall::Kind;

// Half a second of a 22,050 Hz effect.
Bytes Effect(std::uint32_t frames = 11025) {
    // The mixer later reports two bytes for each frame, so the default 11,025 frames fill 22,050
    // bytes and a 100-frame effect only 200.
    return test::ConstantRampEffect(22050, frames);
}

// Encodes half a second of tone the first time a rate is asked for and hands out the same bytes
// afterwards. An empty map entry means "not encoded yet". The returned reference stays good when
// other rates are added, because std::map does not move its elements.
const Bytes& Voice(std::uint32_t rate) {
    static std::map<std::uint32_t, Bytes> voices;
    Bytes& voice = voices[rate];
    if (voice.empty()) voice = test::EncodeOggVorbis(1, rate, test::Sine(1, rate, 440, rate / 2));
    return voice;
}

// Voices and effects spread over the archive families.
std::unique_ptr<test::TestGame> GameWithSounds(const std::string& main = ":idle\n",
                                               test::SoundGameOptions options = {}) {
    // Names are repeated on purpose, with copies that can be told apart: V001 differs in rate
    // between its two voice archives, V002 is both a voice and an effect, and SE01 differs in
    // length or in the slot it would take. Changing a length or rate here can leave a lookup test
    // unable to tell which copy was played.
    return test::StartSoundGame(main,
                                {{"vk_ogg1.vnk", {{"V001", Voice(11025)}, {"V002", Voice(11025)}}},
                                 {"vk_ogg3.vnk", {{"V001", Voice(22050)}}},
                                 {"vk_wav2.vnk", {{"W001", Effect()}}},
                                 {"vk_se0.vnk",
                                  {{"SE01", Effect()},
                                   {"SE03", Effect()},
                                   {"V002", Effect()},
                                   {"SSE05", Effect()},
                                   {"SEH3ABC", Effect()},
                                   {"SEH9X", Effect()},
                                   {"SAMPLECV", Effect()}}},
                                 {"vk_se1.vnk", {{"SE01", Effect(100)}, {"SE11", Effect()}}},
                                 {"vk_se2.vnk",
                                  {{"LOOP1", Effect()},
                                   {"SE01", Effect()},
                                   {"SEH4XXXX2XA", Effect()},
                                   {"SEH4XXXX2XC", Effect()},
                                   {"SEH4XXXX7XA", Effect()}}}},
                                options);
}

TEST(SoundSlots, TheArchiveDecidesTheSlotAndWhetherTheEffectLoops) {
    // The command does not choose the slot: @se loops a sound from archive 2, and @seloop plays
    // one from archive 1 a single time.
    auto game = GameWithSounds();
    Engine& engine = game->engine();
    engine.commands.Dispatch("@se loop1");     // archive 2: loops in slot 2
    engine.commands.Dispatch("@seloop SE11");  // archive 1: once, in slot 1
    EXPECT_EQ(StartedNames(game->platform()), (Names{"2:LOOP1", "1:SE11"}));
    EXPECT_TRUE(engine.sound.slots.Loops(kLoopEffectSlot));
    EXPECT_FALSE(engine.sound.slots.Loops(kEffectSlot));
    EXPECT_EQ(engine.state.loopEffectName.View(), "LOOP1");

    // Two seconds outlast the half-second effect four times over, so only a looping slot can still
    // be playing.
    game->RunFor(2000);
    EXPECT_FALSE(engine.sound.slots.IsPlaying(kEffectSlot));
    EXPECT_TRUE(engine.sound.slots.Holds(kEffectSlot));  // finished, kept until replaced
    EXPECT_TRUE(engine.sound.slots.IsPlaying(kLoopEffectSlot));

    // StopAllSounds empties the slots but a save would still name the effect.
    engine.sound.StopAllSounds();
    EXPECT_FALSE(engine.sound.slots.Holds(kLoopEffectSlot));
    EXPECT_EQ(engine.state.loopEffectName.View(), "LOOP1");
    // The slot was emptied above while the name stayed, so the effect is started again to show
    // that @seoff clears both.
    engine.commands.Dispatch("@se LOOP1");
    engine.commands.Dispatch("@seoff");
    EXPECT_FALSE(engine.sound.slots.Holds(kLoopEffectSlot));
    EXPECT_TRUE(engine.state.loopEffectName.Empty());
}

TEST(SoundSlots, VoicesComeFromTheHighestVoiceArchiveAndHideEffects) {
    auto game = GameWithSounds();
    Engine& engine = game->engine();
    engine.sound.PlaySoundByName("v001");  // in voice archives 1 and 3
    // 22,050 Hz marks the copy from voice archive 3; the one in archive 1 is at 11,025 Hz.
    EXPECT_EQ(engine.sound.slots.mixer().Layout(kVoiceSlot).rate, 22050u);
    engine.sound.PlaySoundByName("V002");  // a voice and an effect: the voice
    // PlaySoundByName reports the name as the caller spelled it, "v001", whereas a name given in
    // lower case to @se is reported in capitals.
    EXPECT_EQ(StartedNames(game->platform()), (Names{"0:v001", "0:V002"}));
    EXPECT_EQ(engine.sound.slots.mixer().Layout(kVoiceSlot).rate, 11025u);
    // The lowest effect archive wins among the effects.
    engine.sound.PlaySoundByName("SE01");
    // 22,050 bytes rule out the 200-byte copy in archive 1. The copy in archive 2 has the same
    // size but would loop in slot 2, which the next check finds empty.
    EXPECT_EQ(engine.sound.slots.mixer().SizeBytes(kEffectSlot), 11025u * 2);
    EXPECT_FALSE(engine.sound.slots.Holds(kLoopEffectSlot));
}

TEST(SoundSlots, SwitchesDecideWhichArchivesAreSearched) {
    struct Case {
        int voices, effects;
        const char* name;
        Names started;
    } cases[] = {
        {1, 1, "V002", {"0:V002"}}, {0, 1, "V002", {"1:V002"}}, {0, 1, "V001", {}},
        {1, 0, "SSE05", {}},        {1, 0, "V001", {"0:V001"}}, {1, 1, "W001", {}},
        {1, 1, "NOSUCH", {}},
    };
    // With voices off, V002 falls through to the effect of that name, while V001 has no effect to
    // fall back on. W001 lies only in a wav archive, and a request by name does not play it even
    // with both switches on.
    for (const Case& c : cases) {
        auto game = GameWithSounds();
        game->engine().settings.voicesEnabled = c.voices;
        game->engine().settings.soundEffectsEnabled = c.effects;
        game->engine().sound.PlayUnlessSkipping(c.name);
        EXPECT_EQ(StartedNames(game->platform()), c.started)
            << c.name << " voices " << c.voices << " effects " << c.effects;
    }
}

TEST(SoundSlots, EffectCategoriesAndTheLoopingVariantLevels) {
    struct Case {
        const char* line;
        int category, off;  // switch SE<category> set to `off` (1 = on)
        int level, levelValue;
        Names started;
    } cases[] = {
        {"@se SEH3abc", 3, 0, 0, 0, {}},
        {"@se SEH3abc", 3, 1, 0, 0, {"1:SEH3ABC"}},
        {"@se seh9x", 0, 0, 0, 0, {"1:SEH9X"}},  // digits above 4 are no category
        {"@seloop seh4xxxx2xa", 4, 1, 1, 0, {"2:SEH4XXXX2XA"}},
        {"@seloop seh4xxxx2xa", 4, 1, 1, 2, {"2:SEH4XXXX2XC"}},
        {"@seloop seh4xxxx2xa", 4, 1, 0, 2, {"2:SEH4XXXX2XA"}},  // another level
        {"@seloop seh4xxxx7xa", 4, 1, 4, 2, {"2:SEH4XXXX7XA"}},  // no level "7"
        {"@seloop seh4xxxx2xa", 4, 0, 1, 2, {}},
    };
    // In SEH4XXXX2XA the 4 is the category and the 2 selects effectLevels[1]. A value of 2 there
    // moves the final A two letters on, so SEH4XXXX2XC starts; a value of 0 leaves the A.
    for (const Case& c : cases) {
        auto game = GameWithSounds();
        PlayerSettings& settings = game->engine().settings;
        // All categories start switched on, so a row that expects silence can owe it only to the
        // one switch set next.
        settings.effectCategories = {1, 1, 1, 1, 1};
        settings.effectCategories[static_cast<std::size_t>(c.category)] = c.off;
        settings.effectLevels[static_cast<std::size_t>(c.level)] = c.levelValue;
        game->engine().commands.Dispatch(c.line);
        EXPECT_EQ(StartedNames(game->platform()), c.started) << c.line << " level " << c.level;
    }
}

TEST(SoundSlots, ASecondEffectReplacesTheFirstInTheEffectSlot) {
    auto game = GameWithSounds();
    game->engine().commands.Dispatch("@se SE01");
    game->engine().commands.Dispatch("@se SE03");
    const auto& calls = game->platform().soundCalls;
    // Exactly three calls, with the release between the two starts: the slot lets go of the old
    // sound before it takes the new one.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, Kind::Started);
    EXPECT_EQ(calls[1].kind, Kind::Released);
    EXPECT_EQ(calls[1].slot, kEffectSlot);
    EXPECT_EQ(calls[2].name, "SE03");
}

TEST(SoundSlots, SkipModeSilencesEnginesSoundsAndCutEffectsButNotLoops) {
    auto game = GameWithSounds();
    Engine& engine = game->engine();
    engine.shell.skipMode = 1;
    engine.sound.PlayUnlessSkipping("SSE05");
    engine.commands.Dispatch("@se SE01");  // EFX_CUT is on by default
    EXPECT_TRUE(StartedNames(game->platform()).empty());
    // The loop starts while both skip mode and the effect cut are still on. Only after that is the
    // cut cleared, which lets SE01 through although skip mode continues.
    engine.commands.Dispatch("@seloop LOOP1");
    engine.settings.effectCut = 0;
    engine.commands.Dispatch("@se SE01");
    EXPECT_EQ(StartedNames(game->platform()), (Names{"2:LOOP1", "1:SE01"}));
}

TEST(SoundSlots, OnlyTheVoiceTestPlaysWhileAnotherWindowIsActive) {
    auto game = GameWithSounds();
    game->platform().windowFocused = false;
    game->engine().sound.PlaySoundByName("SE01");
    game->engine().sound.PlaySoundByName("V001");
    // The name matches the archive's SAMPLECV whatever its case, and it lands in slot 1 because
    // its archive is an effect archive.
    game->engine().sound.PlaySoundByName("SampleCV");
    EXPECT_EQ(StartedNames(game->platform()), (Names{"1:SampleCV"}));
}

TEST(SoundSlots, EachRoleGetsItsVolumeAndMutingHoldsTheMasterDown) {
    auto game = GameWithSounds();
    Engine& engine = game->engine();
    // Four different values show which one a slot took: the first goes to the voice slot, the
    // second to both effect slots.
    engine.settings.volumes = {-100, -200, -300, -400};
    engine.sound.PlaySoundByName("V001");
    engine.sound.PlaySoundByName("SE01");
    engine.sound.PlaySoundByName("LOOP1");
    for (const SoundCall& call : test::CallsOfKind(game->platform(), Kind::Started))
        EXPECT_EQ(call.volume, call.slot == kVoiceSlot ? -100 : -200) << call.name;

    auto masterVolumes = [&] {
        std::vector<int> volumes;
        for (const SoundCall& call : test::CallsOfKind(game->platform(), Kind::MasterVolume))
            volumes.push_back(call.volume);
        return volumes;
    };
    engine.sound.SetMuted(true);
    // A volume changed while muted must still reach its slot, so that it is right once the sound
    // comes back; only the master stays silent.
    engine.settings.volumes[0] = -500;
    engine.sound.ApplyVolumes();
    game->RunFor(200);  // the music tick leaves a muted master alone
    EXPECT_EQ(engine.sound.slots.mixer().Volume(kVoiceSlot), -500);
    EXPECT_EQ(engine.sound.slots.mixer().MasterVolume(), kSilentVolume);
    engine.sound.SetMuted(false);
    // Just two master changes are logged, one for muting and one for unmuting. A tick or
    // ApplyVolumes that touched the master in between would add an entry.
    EXPECT_EQ(masterVolumes(), (std::vector<int>{kSilentVolume, 0}));

    // Without the sticky-focus setting sound is not heard behind another
    // window; the tick applies it.
    game->platform().windowFocused = false;
    // 60 ms is long enough for at least one tick to notice the lost focus.
    game->RunFor(60);
    EXPECT_EQ(engine.sound.slots.mixer().MasterVolume(), kSilentVolume);
    engine.settings.directSoundGlobal = 1;
    game->RunFor(60);
    EXPECT_EQ(engine.sound.slots.mixer().MasterVolume(), 0);
}

TEST(SoundSlots, VoiceWaitLastsUntilTheVoiceAndEffectHaveEnded) {
    // An effect of 1.0 s, then the wait.
    auto game = test::StartSoundGame("@se LONG\n@wait_v_end\n!V001=1\n",
                                     {{"vk_se0.vnk", {{"LONG", Effect(22050)}}}});
    std::uint64_t endedAt = 0;
    // V001 turns 1 only when the script gets past the wait. The loop gives up after 400 steps of 5
    // ms, two seconds, so a wait that never ends fails the upper limit below.
    for (int step = 0; step < 400 && game->V(1) == 0; ++step) {
        game->RunFor(5);
        endedAt = game->platform().NowMs();
    }
    const auto started = test::CallsOfKind(game->platform(), Kind::Started);
    ASSERT_EQ(started.size(), 1u);
    // The wait ends at the first tick after the sound's second, and the next
    // idle pass goes on.
    EXPECT_GE(endedAt, started[0].atMs + 1000);
    // 55 ms allows for the tick and 25 ms for the idle pass, including up to 5 ms by which a step
    // can overshoot.
    EXPECT_LE(endedAt, started[0].atMs + 1000 + 55 + 25);
}

TEST(SoundSlots, VoiceWaitWithNothingPlayingOrWithoutADevice) {
    for (const bool device : {true, false}) {
        test::SoundGameOptions options;
        options.device = device;
        auto game = test::StartSoundGame("@wait_v_end\n!V001=1\n", {}, options);
        EXPECT_EQ(game->engine().shell.waveDevicePresent, device);
        game->RunFor(30);
        // With a device the wait holds until a tick looks at the slots, even when they are all
        // empty, so after 30 ms the script has not moved on. By 110 ms a tick has passed.
        EXPECT_EQ(game->V(1), device ? 0 : 1);  // without a device there is no wait at all
        game->RunFor(80);
        EXPECT_EQ(game->V(1), 1);
    }
}

TEST(SoundSlots, WithoutADeviceEveryRequestIsIgnoredButNamesAreStillKnown) {
    test::SoundGameOptions options;
    options.device = false;
    auto game = test::StartSoundGame(
        ":idle\n", {{"vk_se0.vnk", {{"SE01", Effect()}}}, {"vk_wav5.vnk", {{"W001", Effect()}}}},
        options);
    Engine& engine = game->engine();
    EXPECT_FALSE(engine.sound.ready);
    engine.commands.Dispatch("@se SE01");
    engine.music.Music(3);
    EXPECT_FALSE(engine.sound.IsVoiceOrEffectPlaying());
    EXPECT_FALSE(engine.sound.slots.Holds(kEffectSlot));
    // Without a device the track number is not even recorded, unlike a request made with a device
    // present.
    EXPECT_EQ(engine.state.variables.S(3), 0);
    // VoiceExists looks further than playing does: it finds W001 in a wav archive, and SE01
    // although that is an effect.
    EXPECT_TRUE(engine.sound.VoiceExists("w001"));
    EXPECT_TRUE(engine.sound.VoiceExists("SE01"));
    EXPECT_FALSE(engine.sound.VoiceExists("W002"));
}

TEST(SoundSlots, AnimationSoundPlaysOnceInTheTrackSlotAtTheEffectVolume) {
    auto game = GameWithSounds();
    Engine& engine = game->engine();
    // Only the second volume is -700, so reading that from the track slot proves the effect volume
    // was used.
    engine.settings.volumes = {0, -700, -300, 0};
    // Two seconds of 1,000 Hz mono: 0x81 is an absolute code for 512.
    const Bytes track = test::DeltaTrack(1, 1000, 1, Bytes(2000, 0x81));
    engine.sound.PlayAnimationSound(track);
    EXPECT_EQ(StartedNames(game->platform()), (Names{"5:(animation)"}));
    EXPECT_EQ(engine.sound.slots.mixer().Volume(kTrackSlot), -700);
    EXPECT_FALSE(engine.sound.slots.Loops(kTrackSlot));
    engine.sound.PlayAnimationSound(Bytes(100, 0x81));  // not WADY: dropped, slot kept
    EXPECT_TRUE(engine.sound.slots.Holds(kTrackSlot));
    game->RunFor(2100);
    EXPECT_FALSE(engine.sound.slots.IsPlaying(kTrackSlot));
    engine.sound.StopAnimationSound();
    EXPECT_FALSE(engine.sound.slots.Holds(kTrackSlot));
}

TEST(SoundSlots, TheStateDumpShowsSlotsTheLoopingEffectAndTheTrack) {
    auto game = GameWithSounds();
    game->engine().commands.Dispatch("@se LOOP1");
    const std::string dump = StateDumpJson(game->engine());
    // The text is matched exactly, spaces and key order included, so a change to the dump's layout
    // has to be made here too. The first slot listed is the voice slot, empty because only an
    // effect was started.
    EXPECT_NE(dump.find("\"sound\": {\"ready\": true, \"muted\": false, \"slots\": [{\"name\": "
                        "\"\", \"playing\": false, \"loop\": false}, "),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("{\"name\": \"LOOP1\", \"playing\": true, \"loop\": true}"),
              std::string::npos);
    EXPECT_NE(dump.find("\"loopEffect\": \"LOOP1\", \"musicTrack\": 0, \"musicSource\": \"none\""),
              std::string::npos);
}

}  // namespace
}  // namespace varnok

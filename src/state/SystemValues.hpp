#pragma once

namespace varnok {

// The system values (S bank) the engine itself reads or writes, by meaning.
// Scripts address them by number (S026 is the auto speed), so the numbers
// are fixed; ranges name their first value.
enum class SystemValue : int {
    SaveLoadPermission = 0,  // 0 both allowed, 1 loading only, 2 and 3 neither
    MusicRequested = 3,      // the track asked for
    MeterSwitch = 4,
    MusicPlaying = 5,  // the track playing
    NamesChanged = 6,  // the player's names differ from the game's: alternative voices
    StartUpEight = 8,  // set to 8 at start-up, for the scripts
    TwoStageSceneChange = 9,
    BacktoMark = 10,  // where a save made during a choice resumes
    SceneFilter = 11,
    DarkenLevel = 13,
    PartsSecondPicture = 15,
    TransitionParameter = 16,  // for the next transition only
    ClickInterrupted = 19,     // a click ended a sleep or cut an effect short
    OverlayAboveSprites = 20,  // also the iris's centre x
    OverlayLeft = 21,          // also the iris's centre y
    OverlayTop = 22,
    OverlayOpacity = 23,
    ReverseSpriteOrder = 24,
    ReadMarkNumber = 25,  // the read bit a load recomputes ReadFlag from
    AutoSpeed = 26,       // 0 auto mode off, 1 to 10
    LastAutoSpeed = 27,   // the speed auto mode starts with
    GameInProgress = 28,
    StartUpZero31 = 31,
    EmoteX = 32,
    EmoteY = 33,
    OverlayOn = 35,
    AnimationState = 36,
    TextColour = 37,  // a Windows colour value: red in the low byte
    ProvisionalPage = 39,
    DatePanel = 50,
    TextWindowStyle = 51,
    NextClick = 56,  // 56 back to the title, 57 jump to string slot 8's label, 66 ignored
    MusicStreamState = 57,
    SkipButton = 60,          // 2 while skipping
    AutoButton = 61,          // 2 while auto mode is on
    QuickButtonPressed = 63,  // S063-S065: pressed quick buttons, back to 0 on release
    BacklogButton = 65,       // 2 while the backlog opens, then 1
    SpriteX = 80,             // S080-S089: sprite x centres
    SpriteTop = 90,           // S090-S099: sprite top edges
    ClearCount = 100,
    FullScreenText = 150,   // 0 text in the window, 1 over the whole screen
    ChoiceRecording = 151,  // 0 off, 1 recording, 2 replaying
    ChoicesRecorded = 152,
    ChoiceReplayAt = 153,
    LineStart = 154,  // cleared at every line end
};

// The first system values a saved game keeps and start-up clears.
constexpr int kSavedSystemValues = 200;

}  // namespace varnok

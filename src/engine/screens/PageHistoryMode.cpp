/*
 * Shows recorded pages by loading each record into the live scene, variables and text page, and
 * puts the story's state back on closing. Mouse, wheel and keys lead to Step or Close. position_
 * counts back from the newest record and is 0 while closed; Slot turns it into a place in the
 * ring. Open must save the page and full-screen flag before the first ShowRecord, which overwrites
 * both.
 */
#include "engine/screens/PageHistoryMode.hpp"

#include "engine/Engine.hpp"

namespace varnok {

namespace {

constexpr int kYellowPalette = 4;

// The ten positions lie in consecutive system variables: sprite 3 uses SpriteX + 3 and SpriteTop +
// 3.
void RestoreSpritePositions(Variables& v, const PageRecord& record) {
    for (int i = 0; i < 10; ++i) {
        v.S(static_cast<int>(SystemValue::SpriteX) + i) =
            record.spriteX[static_cast<std::size_t>(i)];
        v.S(static_cast<int>(SystemValue::SpriteTop) + i) =
            record.spriteY[static_cast<std::size_t>(i)];
    }
}

}  // namespace

int PageHistoryMode::Recorded() const {
    return engine_.state.pageHistory.Count() +
           engine_.state.variables.S(SystemValue::ProvisionalPage);
}

// The remainder is taken twice because % keeps the sign of a negative number. In a ring of 50, 53
// recorded pages and position 2 give 51, which is slot 1; an index of -1 would give slot 49.
int PageHistoryMode::Slot() const {
    const int index = Recorded() - position_;
    return ((index % kPageHistorySize) + kPageHistorySize) % kPageHistorySize;
}

bool PageHistoryMode::Open() {
    // Opening again must not save anew, or a recorded page would replace the story's page in
    // pageBefore_.
    if (engine_.state.pacing.screenMode == ScreenMode::PageRewind) return true;
    if (Recorded() < 2) return false;
    fullScreenBefore_ = engine_.state.variables.S(SystemValue::FullScreenText);
    pageBefore_ = engine_.state.page;
    engine_.availability.toolbar = false;
    engine_.state.pacing.screenMode = ScreenMode::PageRewind;
    position_ = 2;
    ShowRecord(engine_.state.pageHistory.At(Slot()));
    return true;
}

void PageHistoryMode::Step(int direction) {
    if (position_ == 0) return;
    if (direction > 0) {
        // The first test keeps the walk within one round of the ring, the second stops at the
        // oldest record. With 3 pages recorded, position 2 moves to 3 (slot 0), and there 3 - 3
        // leaves nothing older.
        if (position_ < kPageHistorySize && Recorded() - position_ > 0) {
            position_ += 1;
            ShowRecord(engine_.state.pageHistory.At(Slot()));
        }
        return;
    }
    position_ -= 1;
    if (position_ <= 1)
        Close();
    else
        ShowRecord(engine_.state.pageHistory.At(Slot()));
}

void PageHistoryMode::ShowRecord(const PageRecord& record) {
    Variables& v = engine_.state.variables;
    Scene& scene = engine_.scene;
    RestoreSpritePositions(v, record);
    // The text before the first comma is the background, the rest the sprite list: "A,B,C" gives
    // "A" and "B,C". Without a comma the whole text is the background and the sprites are cleared.
    const std::string_view names = record.scene.View();
    const std::size_t comma = names.find(',');
    scene.LoadBackgroundSurface(names.substr(0, comma));
    scene.SetSprites(comma == std::string_view::npos ? std::string_view{}
                                                     : names.substr(comma + 1));
    scene.ComposeScene();
    v.S(SystemValue::FullScreenText) = record.fullScreen;
    // The recorded page, all in yellow, stands in for the page while shown.
    TextPage& page = engine_.state.page;
    page.characters = record.page;
    for (auto& row : page.colours)
        row.fill(kYellowPalette);
    page.blank = false;
    engine_.textWindow.replayingHistory = true;
    engine_.textWindow.InvalidateWindowImage();
    // The window counts as open only while the screen is built, so that the page's text is drawn
    // even if the player had closed it; the real state is put back right after.
    const bool open = engine_.state.textWindowOpen;
    engine_.state.textWindowOpen = true;
    scene.BuildScreen();
    engine_.state.textWindowOpen = open;
    engine_.textWindow.replayingHistory = false;
    // Voice names are separated by spaces, and only the first of them is played.
    const std::string_view voices = record.voices.View();
    const std::string_view first = voices.substr(0, voices.find(' '));
    if (!first.empty()) engine_.sound.PlayUnlessSkipping(first);
    engine_.display.ShowAll(scene.screen);
}

void PageHistoryMode::Close() {
    if (position_ == 0) return;
    Variables& v = engine_.state.variables;
    Scene& scene = engine_.scene;
    engine_.textWindow.SetTextColour(0xFFFFFF);
    v.S(SystemValue::SkipButton) = 0;
    // This is the slot Slot would give for position 1, the newest record. ShowRecord overwrote the
    // sprite positions and Open saved no copy, so they come from this record.
    const int newest = ((Recorded() - 1) % kPageHistorySize + kPageHistorySize) % kPageHistorySize;
    const PageRecord& record = engine_.state.pageHistory.At(newest);
    RestoreSpritePositions(v, record);
    const std::string_view names = record.scene.View();
    const std::size_t comma = names.find(',');
    // A record without a comma leaves the story's sprite list as it is. The background comes from
    // the scene state further down, not from the record.
    if (comma != std::string_view::npos)
        engine_.state.scene.spriteList.Assign(names.substr(comma + 1));
    v.S(SystemValue::FullScreenText) = fullScreenBefore_;
    engine_.state.page = pageBefore_;
    position_ = 0;
    engine_.state.pacing.screenMode = ScreenMode::Story;
    scene.LoadBackgroundSurface(engine_.state.scene.background.View());
    scene.SetSprites(engine_.state.scene.spriteList.View());
    engine_.textWindow.InvalidateWindowImage();
    scene.PresentScene(1);
    engine_.UpdateCommandAvailability();
}

bool PageHistoryMode::MouseDown(MouseButton button, Point at) {
    if (button == MouseButton::Right) {
        Close();
    } else if (button == MouseButton::Left) {
        // The seventh quick button steps older; any other click newer.
        if (engine_.QuickButtonAt(at) == 7)
            Step(1);
        else
            Step(-1);
    }
    return true;
}

bool PageHistoryMode::MouseMove(Point at) {
    engine_.QuickButtonHover(at);
    return true;
}

bool PageHistoryMode::Wheel(int delta) {
    // A positive delta steps older, any other newer.
    Step(delta > 0 ? 1 : -1);
    return true;
}

bool PageHistoryMode::KeyDown(Key key) {
    // While choices are shown the key is left to them.
    if (engine_.shell.choiceMode != ChoiceMode::None) return false;
    if (key == Key::Left) Step(1);
    if (key == Key::Right) Step(-1);
    return true;
}

}  // namespace varnok

/*
 * Presents the script's choices as a list in the text window, a full-screen list or a click map,
 * and sends the script on to the chosen target. ShowChoices and ShowClickMap fill list_ from the
 * choice block, set the shell's choiceMode and push the screen. Pointer moves, keys and replay
 * then set list_.highlighted, and Click acts on that number. Click, an expired timer and an empty
 * list all end in ApplyChoice, which moves the script's read offset and removes the screen. Choice
 * numbers start at 1, with 0 for none, while the arrays behind them start at 0.
 */
#include "engine/screens/ChoiceScreen.hpp"

#include "core/Decimal.hpp"
#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"
#include "script/format/ClickMapScript.hpp"

namespace varnok {

namespace {

constexpr int kBlinks = 4;
// A replayed choice blinks for 14 * 100 ms = 1.4 seconds, against 0.4 seconds for a player's own,
// so it can be followed.
constexpr int kReplayBlinks = 14;
constexpr std::uint32_t kBlinkMs = 100;
// Cursor numbers of colour areas count from here among the cursors.
constexpr int kAreaCursorBase = 29;

}  // namespace

ChoiceScreen::ChoiceScreen(Engine& engine)
    : painter({engine.scene, engine.display, engine.textWindow, engine.pictures, engine.config,
               engine.state.variables}),
      engine_(engine) {}

bool ChoiceScreen::Shown() const {
    return engine_.screens.Shown(*this);
}

void ChoiceScreen::ShowChoices() {
    ShellState& shell = engine_.shell;
    Variables& v = engine_.state.variables;
    engine_.sound.PlayUnlessSkipping("SSE02");
    shell.engineBusy = true;
    shell.choiceMode =
        v.S(SystemValue::FullScreenText) == 1 ? ChoiceMode::FullScreenSelect : ChoiceMode::Select;
    list_ = ChoiceList{};
    list_.commandOffset = engine_.state.script.lineOffset;
    ExpressionEvaluator evaluator = engine_.flow.Evaluator();
    const ChoiceBlock block = ReadChoiceBlock(
        engine_.mainScript.TextView(), engine_.state.script.readOffset, evaluator, v.strings);
    for (int i = 0; i < block.count; ++i) {
        const ChoiceLine& line = block.lines[static_cast<std::size_t>(i)];
        if (!line.conditionHeld || line.tooLong) continue;
        const auto at = static_cast<std::size_t>(list_.count++);
        list_.texts[at] = line.text;
        list_.targets[at] = line.target;
    }
    // Must be set before the empty check, because ApplyChoice takes the script's next offset from
    // this list.
    list_.endOffset = block.endOffset;
    if (SkipWhenEmpty("select")) {
        // This early return has to clear the busy flag itself, or idle work and input would stay
        // away.
        shell.engineBusy = false;
        return;
    }
    painter.KeepOldScreen();
    if (shell.choiceMode == ChoiceMode::Select)
        painter.DrawWindowList(list_);
    else
        painter.DrawFullScreenList(list_, engine_.state.page.row);
    engine_.screens.Push(*this, OverlayRank::View);
    // A replayed click can finish the choice and remove this screen, hence the Shown test before
    // anything is highlighted.
    if (v.S(SystemValue::ChoiceRecording) == 2) ReplayRecorded();
    if (Shown()) {
        // The value -1 differs from 0 and from every choice number, so Highlight paints the rows
        // even when the pointer is over none of them.
        list_.highlighted = -1;
        Hover(engine_.lastMouse);
    }
    shell.engineBusy = false;
}

bool ChoiceScreen::SkipWhenEmpty(std::string_view what) {
    if (list_.count > 0) return false;
    // Nothing could ever be clicked: rather than hold the game there, the
    // script goes on after the block.
    engine_.diagnostics.Warning(std::string(what) + " in script \"" +
                                sjis::ToUtf8(engine_.state.script.currentName.View()) +
                                "\" has nothing to choose; going on after its block");
    // Zero stands for no choice, so ApplyChoice does not pick a target by number. The caller
    // returns on true, before it draws or pushes the screen.
    list_.highlighted = 0;
    engine_.shell.choiceMode = ChoiceMode::None;
    ApplyChoice();
    return true;
}

// Plays one recorded choice for each list shown. With 3 recorded and the position at 0, it takes
// entry 0, moves the position to 1 and stays in replay mode 2.
void ChoiceScreen::ReplayRecorded() {
    Variables& v = engine_.state.variables;
    std::int32_t& recorded = v.S(SystemValue::ChoicesRecorded);
    std::int32_t& at = v.S(SystemValue::ChoiceReplayAt);
    // Positions outside the record (scripts can set them) end the replay.
    if (at < 0 || at >= recorded || at >= kChoiceRecordSize) {
        v.S(SystemValue::ChoiceRecording) = 1;
        // The clamp keeps both values within the record: a position of -1 becomes 0.
        recorded = std::clamp<std::int32_t>(at, 0, kChoiceRecordSize);
        at = recorded;
        return;
    }
    const int number = record[static_cast<std::size_t>(at)];
    at += 1;
    if (at >= recorded) {
        v.S(SystemValue::ChoiceRecording) = 1;
        recorded = at;
    }
    // A recorded number this list does not have leaves the choice to the
    // player.
    if (number < 1 || number > list_.count) return;
    Highlight(number);
    Click(MouseButton::Left);
}

// Returns true for a click map only, so that over the two lists other handlers still get the move.
bool ChoiceScreen::MouseMove(Point at) {
    if (engine_.state.pacing.screenMode != ScreenMode::Story) return false;
    Hover(at);
    // Over a select the quick buttons follow the mouse as well.
    return engine_.shell.choiceMode == ChoiceMode::ClickMap;
}

bool ChoiceScreen::KeyDown(Key key) {
    if (engine_.shell.choiceMode != ChoiceMode::Select) return false;
    const int count = list_.count;
    const int now = list_.highlighted;
    // Target 0 means the key moves nothing. In a list of 3 with nothing highlighted, Up goes to 1
    // and Down to 3; there is no wrapping, so Up on 1 and Down on 3 stay where they are.
    int target = 0;
    if (key == Key::Up) target = now <= 1 ? 1 : now - 1;
    if (key == Key::Down) target = now <= 0 || now >= count ? count : now + 1;
    if (count == 0 || target == 0) return true;
    Highlight(target);
    // Where the pointer would stand on the row: keyboard clicks land there.
    engine_.lastMouse = {list_.listLeft + list_.buttonWidth - 7,
                         list_.listTop + 31 + 50 * (target - 1)};
    return true;
}

void ChoiceScreen::Hover(Point at) {
    switch (engine_.shell.choiceMode) {
        case ChoiceMode::Select:
            Highlight(WindowChoiceAt(list_, at.x, at.y));
            break;
        case ChoiceMode::FullScreenSelect:
            Highlight(RectangleChoiceAt(list_, at.x, at.y));
            break;
        case ChoiceMode::ClickMap:
            HoverClickMap(at);
            break;
        default:
            break;
    }
}

// Repaints every choice, so the old highlight goes without being tracked. A number outside the
// list leaves all of them plain.
void ChoiceScreen::Highlight(int number) {
    if (number == list_.highlighted) return;
    const bool window = engine_.shell.choiceMode == ChoiceMode::Select;
    for (int k = 1; k <= list_.count; ++k) {
        if (window)
            painter.ShowWindowRow(list_, k, k == number);
        else
            painter.ShowRectangle(list_, k, k == number);
    }
    list_.highlighted = number;
}

void ChoiceScreen::ShowCursor(int cursor) {
    if (cursor == list_.cursor) return;
    list_.cursor = cursor;
    // Area cursors 30 to 41 are the twelve animated cursors.
    engine_.cursors.Select(cursor == 0 ? 0 : cursor - kAreaCursorBase, engine_.NowMs());
}

// The first enabled area that holds the point wins, so the order of areas decides where they
// overlap. Colour areas compare the pixel of the parts surface under the pointer; rectangles leave
// out their edges, so left 100 and right 200 take x 101 to 199.
void ChoiceScreen::HoverClickMap(Point at) {
    const Surface& sheet = engine_.scene.parts;
    int found = 0;
    int cursor = 0;
    for (int k = 1; k <= list_.count && found == 0; ++k) {
        const auto index = static_cast<std::size_t>(k - 1);
        const ClickArea& area = list_.areas[index];
        // A false condition takes a colour area out as well as a rectangle.
        if (!list_.enabled[index]) continue;
        if (area.kind == ClickAreaKind::Colour) {
            // The bounds test must come before the pixel read, as the pointer can lie outside the
            // parts surface.
            if (at.x < 0 || at.y < 0 || at.x >= sheet.Width() || at.y >= sheet.Height()) continue;
            if (ClickMapPixelKey(sheet.Row(at.y) + at.x * 3) != area.colourKey) continue;
            cursor = area.cursor + kAreaCursorBase;
            found = k;
        } else if (area.kind != ClickAreaKind::Unreadable && area.left < at.x &&
                   at.x < area.right && area.top < at.y && at.y < area.bottom) {
            found = k;
        }
    }
    ShowCursor(cursor);
    if (found == list_.highlighted) return;
    // The old area is made plain before the new one is lit, so at most one area shows its
    // highlight.
    if (list_.highlighted > 0) painter.ShowAreaPlain(list_, list_.highlighted);
    if (found > 0) {
        painter.ShowAreaHighlighted(list_, found);
        const auto& strings = engine_.state.variables.strings;
        if (!strings[6].Empty()) engine_.sound.PlayUnlessSkipping(strings[7].View());
    } else {
        painter.ShowWholeScreen();
    }
    list_.highlighted = found;
}

void ChoiceScreen::ShowClickMap(std::string_view name) {
    ShellState& shell = engine_.shell;
    Variables& v = engine_.state.variables;
    list_ = ChoiceList{};
    list_.commandOffset = engine_.state.script.lineOffset;
    std::optional<ClickMapSection> section;
    if (engine_.scripts.LoadData("map"))
        section = ParseClickMapSection(engine_.scripts.data.Bytes(), name);
    const std::string where = "click map \"" + sjis::ToUtf8(name) + "\"";
    if (!section)
        engine_.diagnostics.Warning(where + ": no such section in the data script \"map\"");
    else
        for (const std::string& problem : section->problems)
            engine_.diagnostics.Warning(where + ": " + problem);
    if (section) {
        list_.count = static_cast<int>(section->areas.size());
        for (int k = 1; k <= list_.count; ++k) {
            const auto index = static_cast<std::size_t>(k - 1);
            list_.areas[index] = section->areas[index];
            list_.texts[index].Assign(list_.areas[index].label.View());
            // Areas start enabled and without a target; the choice block read below supplies
            // targets and can disable them.
            list_.enabled[index] = true;
            list_.targets[index] = -1;
        }
    }
    // Label boxes are measured at 16 pixels; labels are drawn at 20.
    for (int k = 1; k <= list_.count; ++k) {
        const auto index = static_cast<std::size_t>(k - 1);
        list_.labelBoxes[index] = painter.LabelBox(list_.areas[index], list_.texts[index].View());
    }
    list_.highlighted = 0;
    // Hover chooses its hit test by this mode, so it must be set before the call at the end.
    shell.choiceMode = ChoiceMode::ClickMap;
    list_.cursor = 0;

    ExpressionEvaluator evaluator = engine_.flow.Evaluator();
    const ChoiceBlock block = ReadChoiceBlock(
        engine_.mainScript.TextView(), engine_.state.script.readOffset, evaluator, v.strings);
    list_.endOffset = block.endOffset;
    // Lines pair with areas by position, so a false condition only disables its area and the later
    // numbers do not shift. Surplus lines or areas are ignored here.
    for (int k = 1; k <= std::min(block.count, list_.count); ++k) {
        const auto index = static_cast<std::size_t>(k - 1);
        const ChoiceLine& line = block.lines[index];
        list_.targets[index] = line.target;
        if (!line.conditionHeld) list_.enabled[index] = false;
        const std::string_view text = line.text.View();
        if (!text.empty() && text[0] == '@') {
            list_.pendingChoice = k;
            list_.pendingTicks = LeadingInteger(text.substr(1)) * 20;
        } else if (!text.empty()) {
            list_.texts[index] = line.text;
            list_.labelBoxes[index] = painter.LabelBox(list_.areas[index], text);
        }
    }
    // A timer of zero or less is dropped, so "@0" chooses nothing by itself.
    if (list_.pendingTicks <= 0) list_.pendingChoice = 0;
    if (list_.pendingChoice == 0 && SkipWhenEmpty("clickmap")) return;
    engine_.screens.Push(*this, OverlayRank::View);
    Hover(engine_.lastMouse);
}

void ChoiceScreen::ClickAt(MouseButton button, Point at) {
    // The press itself may be the first the choices hear of the pointer
    // (a click with no move before it); keyboard navigation puts the
    // pointer on its row, so this keeps its highlight.
    Hover(at);
    Click(button);
}

void ChoiceScreen::Click(MouseButton) {
    // Without a highlight there is nothing to apply. The Shown test also stops a second click from
    // applying a choice that has already removed the screen.
    if (list_.highlighted <= 0 || !Shown()) return;
    ShellState& shell = engine_.shell;
    Variables& v = engine_.state.variables;
    const auto& strings = v.strings;
    engine_.sound.PlayUnlessSkipping(strings[7].Empty() ? std::string_view("SSE01")
                                                        : strings[8].View());
    if (v.S(SystemValue::ChoiceRecording) == 1) {
        std::int32_t& recorded = v.S(SystemValue::ChoicesRecorded);
        // A full record keeps what it has.
        if (recorded >= 0 && recorded < kChoiceRecordSize) {
            record[static_cast<std::size_t>(recorded)] =
                static_cast<std::uint8_t>(list_.highlighted);
            recorded += 1;
        }
    }
    std::int32_t& partsShown = v.S(SystemValue::PartsSecondPicture);
    switch (shell.choiceMode) {
        case ChoiceMode::Select:
            // Blinks while the list is still on screen; only afterwards does the picture kept by
            // KeepOldScreen come back.
            BlinkRow();
            partsShown = 0;
            shell.choiceMode = ChoiceMode::None;
            painter.RestoreOldScreen();
            if (engine_.state.textWindowOpen) engine_.textWindow.ClearPage();
            ApplyChoice();
            break;
        case ChoiceMode::FullScreenSelect:
            partsShown = 0;
            engine_.textWindow.ClearPage();
            ApplyChoice();
            shell.choiceMode = ChoiceMode::None;
            break;
        case ChoiceMode::ClickMap: {
            const ClickArea& area = list_.areas[static_cast<std::size_t>(list_.highlighted - 1)];
            Scene& scene = engine_.scene;
            // With the flag set, only the chosen area is copied back from effectWork; otherwise
            // the whole screen is composed anew. The flag is a reference to the variable, so it is
            // cleared only after this test.
            if (partsShown != 0) {
                const Rect r{area.left, area.top, area.right - area.left, area.bottom - area.top};
                CopyRect(scene.effectWork, r.x, r.y, scene.screen, r.x, r.y, r.width, r.height);
                engine_.display.ShowArea(scene.screen, r);
            } else {
                scene.BuildScreen();
                engine_.display.ShowAll(scene.screen);
            }
            partsShown = 0;
            ApplyChoice();
            shell.choiceMode = ChoiceMode::None;
            break;
        }
        default:
            break;
    }
}

void ChoiceScreen::BlinkRow() {
    ShellState& shell = engine_.shell;
    const bool replaying = engine_.state.variables.S(SystemValue::ChoiceRecording) == 2;
    const int blinks = replaying ? kReplayBlinks : kBlinks;
    BlockingScope scope(engine_, "choice blink");
    // The waits below let events through, and the busy flag keeps input and idle work away from
    // the list meanwhile.
    shell.engineBusy = true;
    for (int i = 0; i < blinks && !engine_.Closed(); ++i) {
        // Odd steps are lit, so the row starts plain and, both counts being even, ends
        // highlighted. Closing the engine ends the loop early.
        painter.ShowWindowRow(list_, list_.highlighted, i % 2 == 1);
        engine_.WaitPumping(kBlinkMs);
    }
    shell.engineBusy = false;
}

// The common end of a choice. It reads list_.highlighted, so callers set that first, and it leaves
// choiceMode for them to clear.
void ChoiceScreen::ApplyChoice() {
    ScriptPosition& script = engine_.state.script;
    script.readOffset = list_.TargetOf(list_.highlighted);
    script.needLine = true;
    engine_.state.variables.S(SystemValue::BacktoMark) = 0;
    ShowCursor(0);
    engine_.screens.Remove(*this);
}

// Counts down a click map's timed choice. From 100 ticks, 99 calls bring it to 1 and the 100th
// applies the choice, with no sound and no entry in the record.
void ChoiceScreen::ChoiceTick() {
    if (engine_.shell.choiceMode != ChoiceMode::ClickMap || list_.pendingChoice <= 0 ||
        list_.pendingTicks <= 0)
        return;
    if (list_.pendingTicks > 1) {
        list_.pendingTicks -= 1;
        return;
    }
    list_.highlighted = list_.pendingChoice;
    engine_.state.variables.S(SystemValue::PartsSecondPicture) = 0;
    ApplyChoice();
    // Clearing the mode also stops the timer, since later ticks return at the first test.
    engine_.shell.choiceMode = ChoiceMode::None;
}

// Takes the choices away without choosing: the script's read offset and the shell's choiceMode
// stay as they are. Zeroing the highlight and the pending choice leaves nothing for a late click
// or tick to apply.
void ChoiceScreen::Cancel() {
    ShowCursor(0);
    engine_.screens.Remove(*this);
    list_.count = 0;
    list_.highlighted = 0;
    list_.pendingChoice = 0;
}

}  // namespace varnok

/*
 * Drives the engine in a player's place: Run repeats a Step, a check for the script's end, and a
 * pump or idle pass. Step keeps out while a menu or another screen is up, and otherwise either
 * takes a choice or keeps auto mode on and clicks away an endless sleep. For a choice, PointOnRow
 * finds the rows a click can reach, TakeRow picks one with the part of the seed not yet used, and
 * the choice screen receives the hover and the click.
 */
#include "engine/Autoplay.hpp"

#include "engine/Engine.hpp"
#include "platform/InputEvent.hpp"
#include "script/format/ClickMapScript.hpp"

namespace varnok {

namespace {

// Auto mode's fastest speed: the shortest count after a page.
constexpr std::int32_t kTopAutoSpeed = 1;
// The speed auto mode starts with when the player has none.
constexpr std::int32_t kDefaultAutoSpeed = 4;
// In a window the choices stay up this long before one is taken, so that
// the one watching can read them.
constexpr std::uint64_t kChoiceShownMs = 1500;
// Colour areas are searched for on a grid this fine.
constexpr int kColourSearchStep = 2;

}  // namespace

// Seed 11 with 3 rows gives row 2 and leaves 3; with 4 rows next it gives row 3 and leaves 0. A
// list of one row uses up nothing of the seed.
int TakeRow(std::uint64_t& seed, int rows) {
    if (rows <= 1) return 0;
    const auto base = static_cast<std::uint64_t>(rows);
    const int row = static_cast<int>(seed % base);
    seed /= base;
    return row;
}

Autoplay::Autoplay(Engine& engine, AutoplayOptions options)
    : engine_(engine), options_(options), seedLeft_(options.seed) {}

AutoplayEnd Autoplay::Run(std::optional<std::uint64_t> untilMs) {
    while (!engine_.Closed()) {
        // Tested before the step, so a limit that has already passed ends the run without touching
        // the game.
        if (untilMs && engine_.NowMs() >= *untilMs) return AutoplayEnd::RunLimit;
        Step();
        if (MainScriptEnded(engine_)) return AutoplayEnd::ScriptEnded;
        if (!engine_.PumpEvents()) engine_.AppIdle();
    }
    return AutoplayEnd::GameExited;
}

bool MainScriptEnded(const Engine& engine) {
    const GameState& state = engine.state;
    const ShellState& shell = engine.shell;
    // Reading to the end is not enough, since the last line may still be waiting for something.
    // The size test keeps an empty script, where offset 0 already equals the size, from counting
    // as ended.
    return !shell.startPending && !shell.engineBusy && state.script.size > 0 &&
           state.script.needLine && state.script.readOffset >= state.script.size &&
           state.callStack.depth == 0 && state.pacing.screenMode == ScreenMode::Story &&
           state.pacing.waitKind == WaitKind::None && state.pacing.waitTicks == 0 &&
           shell.choiceMode == ChoiceMode::None && shell.sleepCounter == 0;
}

void Autoplay::Step() {
    const ShellState& shell = engine_.shell;
    if (shell.engineBusy || shell.startPending || shell.backlogOpen != 0 ||
        shell.systemMenuMode != 0 || shell.configScreenShown ||
        engine_.state.pacing.screenMode != ScreenMode::Story)
        return;
    if (shell.choiceMode != ChoiceMode::None) {
        TakeChoice();
        return;
    }
    // With no list up the time is forgotten, so the next list gets its full time on the screen
    // even if this one was closed by someone else.
    choiceSeenMs_.reset();
    KeepAutoModeOn();
    // A sleep that lasts until a click.
    if (shell.sleepCounter == -1) engine_.story.AdvanceClick(MouseButton::Left, engine_.lastMouse);
}

void Autoplay::KeepAutoModeOn() {
    Variables& v = engine_.state.variables;
    // Skip mode and a speed already set are left alone, so a speed the player chose is not
    // overwritten.
    if (engine_.shell.skipMode != 0 || v.S(SystemValue::AutoSpeed) != 0) return;
    // As the player switches it on: a choice, a roll or a load switch it off.
    std::int32_t speed = kTopAutoSpeed;
    if (!options_.topSpeed) {
        std::int32_t& last = v.S(SystemValue::LastAutoSpeed);
        // `last` is a reference: a remembered speed outside 1 to 10 is replaced by the default in
        // the variable itself. At top speed the remembered one is not touched.
        if (last < 1 || last > 10) last = kDefaultAutoSpeed;
        speed = last;
    }
    v.S(SystemValue::AutoSpeed) = speed;
    v.S(SystemValue::AutoButton) = 2;
}

void Autoplay::TakeChoice() {
    ChoiceScreen& choices = engine_.choices;
    if (!choices.Shown()) return;
    const std::uint64_t now = engine_.NowMs();
    if (!choiceSeenMs_) choiceSeenMs_ = now;
    // A list first seen at 10000 ms is taken from 11500 ms on.
    if (!options_.topSpeed && now - *choiceSeenMs_ < kChoiceShownMs) return;
    const ChoiceList& list = choices.List();
    std::vector<int> offered;
    for (int k = 1; k <= list.count; ++k) {
        const bool clickMap = engine_.shell.choiceMode == ChoiceMode::ClickMap;
        // Rows left out here do not count for the seed: if row 2 of 3 is disabled, the offer is 1
        // and 3, and TakeRow's index 1 means row 3.
        if (clickMap && !list.enabled[static_cast<std::size_t>(k - 1)]) continue;
        if (PointOnRow(list, k)) offered.push_back(k);
    }
    // Nothing a click could take (a click map's timed area alone): the
    // game goes on by itself.
    if (offered.empty()) return;
    const int row =
        offered[static_cast<std::size_t>(TakeRow(seedLeft_, static_cast<int>(offered.size())))];
    // The point exists, as only rows that had one were offered. Hovering comes first because the
    // highlight it leaves tells which row is recorded below.
    choices.Hover(*PointOnRow(list, row));
    // Where colour areas overlap, the click takes what lies on top there.
    const int number = choices.List().highlighted;
    if (number <= 0) return;
    choices.Click(MouseButton::Left);
    taken_.push_back(number);
    choiceSeenMs_.reset();
}

// Gives nothing for a row without a usable interior, which keeps that row out of the offer.
std::optional<Point> Autoplay::PointOnRow(const ChoiceList& list, int number) const {
    const auto index = static_cast<std::size_t>(number - 1);
    switch (engine_.shell.choiceMode) {
        case ChoiceMode::Select:
            // Rows are 50 pixels apart and the point is 25 below a row's top, so row 3 is hit at
            // listTop + 125.
            return Point{kScreenWidth / 2, list.listTop + 25 + 50 * (number - 1)};
        case ChoiceMode::FullScreenSelect: {
            const Rect& r = list.rectangles[index];
            if (r.width <= 2 || r.height <= 2) return std::nullopt;
            return Point{r.x + r.width / 2, r.y + r.height / 2};
        }
        case ChoiceMode::ClickMap: {
            const ClickArea& area = list.areas[index];
            if (area.kind == ClickAreaKind::Unreadable) return std::nullopt;
            if (area.kind != ClickAreaKind::Colour) {
                if (area.right - area.left <= 2 || area.bottom - area.top <= 2) return std::nullopt;
                return Point{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
            }
            // A colour area has no rectangle, so the picture is searched for the first pixel with
            // its key, at three bytes a pixel. An area that no point of the grid meets counts as
            // not offered.
            const Surface& sheet = engine_.scene.parts;
            for (int y = 0; y < sheet.Height(); y += kColourSearchStep)
                for (int x = 0; x < sheet.Width(); x += kColourSearchStep)
                    if (ClickMapPixelKey(sheet.Row(y) + x * 3) == area.colourKey)
                        return Point{x, y};
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// Reads like "autoplay: seed 5, choices taken: 2 1; the main script ended at 42000 ms". The seed
// is the one given at the start, not what is left of it.
std::string Autoplay::Summary(AutoplayEnd end) const {
    std::string out = "autoplay: seed " + std::to_string(options_.seed) + ", choices taken:";
    if (taken_.empty()) out += " none";
    for (const int number : taken_)
        out += " " + std::to_string(number);
    switch (end) {
        case AutoplayEnd::ScriptEnded:
            out += "; the main script ended";
            break;
        case AutoplayEnd::GameExited:
            out += "; the game ended";
            break;
        case AutoplayEnd::RunLimit:
            out += "; the run limit was reached";
            break;
    }
    return out + " at " + std::to_string(engine_.NowMs()) + " ms";
}

}  // namespace varnok

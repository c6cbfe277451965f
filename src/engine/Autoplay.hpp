#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Surface.hpp"

namespace varnok {

class Engine;
struct ChoiceList;

// The rule that picks a choice: the seed is read as a number written in
// mixed radix, one digit per choice, each digit in the base of the rows on
// offer then. Choice after choice, `seed` mod `rows` is the row taken
// (0 the first) and `seed` becomes `seed` / `rows`. Seed 0 always takes the
// first row; seeds 0 to N - 1 walk every path through choices whose row
// counts multiply to N.
int TakeRow(std::uint64_t& seed, int rows);

// The main script has run to its end with no caller, and nothing waits.
bool MainScriptEnded(const Engine& engine);

struct AutoplayOptions {
    std::uint64_t seed = 0;
    // Auto mode at its fastest and choices taken at once (a headless run);
    // otherwise auto mode at the player's speed and choices left on the
    // screen a moment (a window).
    bool topSpeed = true;
};

enum class AutoplayEnd { RunLimit, ScriptEnded, GameExited };

// Plays a game without a player: it keeps auto mode on in the story, ends
// the sleeps that wait for a click, and takes the choices and click-map
// areas shown by the seeded rule, through the choice screen as a click
// would. The game itself plays as it does for a player.
class Autoplay {
  public:
    Autoplay(Engine& engine, AutoplayOptions options);

    // Pumps and idles as the main loop does until the game ends: the end of
    // the main script with no caller, the window closed (exitgame), or the
    // clock reaching `untilMs`.
    AutoplayEnd Run(std::optional<std::uint64_t> untilMs);

    // One look between passes: what a player would do now.
    void Step();

    // The rows taken so far (1 for the first), in order.
    const std::vector<int>& ChoicesTaken() const { return taken_; }

    // One line for the run's report: the seed, the rows taken and the end.
    std::string Summary(AutoplayEnd end) const;

  private:
    void KeepAutoModeOn();
    void TakeChoice();
    // A point inside row `number` of the shown list, where a click takes it.
    std::optional<Point> PointOnRow(const ChoiceList& list, int number) const;

    Engine& engine_;
    AutoplayOptions options_;
    std::uint64_t seedLeft_;
    std::vector<int> taken_;
    // When the shown list was first seen (a window leaves it up a moment).
    std::optional<std::uint64_t> choiceSeenMs_;
};

}  // namespace varnok

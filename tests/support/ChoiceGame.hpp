#pragma once

#include <memory>
#include <string>

#include "support/TestGame.hpp"

namespace varnok::test {

// Button pictures of the choice screens: "sys_sw" 500 x 100 (shown 500 x 50,
// so the window list stands at x 150 .. 649) in blue, "sys_sw2" in red, and
// "sys_sw_m1" / "sys_sw_m1om" 300 x 60 in green and yellow.
constexpr std::uint8_t kButtonBlue[3] = {200, 60, 20};
constexpr std::uint8_t kButtonRed[3] = {20, 60, 200};

// A game with a text window (the text tests' layout), the button pictures,
// a grey background "A_BG", a parts sheet "P_MAP", scripts and an optional
// "map" data script.
class ChoiceGame {
  public:
    explicit ChoiceGame(const std::string& main, const std::string& map = {},
                        const std::string& title = "!V010=7\n");
    TestGame& game() { return *game_; }
    Engine& engine() { return game_->engine(); }
    void Move(int x, int y);
    void Click(int x, int y, MouseButton button = MouseButton::Left);
    // Runs until the choices are shown (at most `ms`); true when they are.
    bool RunUntilShown(std::uint64_t ms = 3000);
    // The display's pixel as blue, green, red.
    const std::uint8_t* Pixel(int x, int y);

  private:
    std::unique_ptr<TestGame> game_;
};

}  // namespace varnok::test

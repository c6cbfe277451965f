#pragma once

#include <memory>
#include <string>

#include "support/TestGame.hpp"

namespace varnok::test {

// A game with a text window: 800 x 160 at the bottom of the screen, ten
// columns of 11 pixels and four text rows of 30, a name plate, a four-frame
// click-wait icon, and the speaker ハル in red-green colour "G80".
std::string TextWindowConfig();

// Plays `script` (UTF-8) on that game over a plain grey background picture
// "A_BG", the window picture "sys_tw" (dark blue, half opaque), its tint area
// "sys_tw1" (the left half) and the icon "sys_clickw".
class TextGame {
  public:
    explicit TextGame(const std::string& script, const std::string& config = TextWindowConfig());
    TestGame& game() { return *game_; }
    Engine& engine() { return game_->engine(); }
    // The characters of page row `row` as UTF-8 (empty columns left out).
    std::string Row(int row);

  private:
    std::unique_ptr<TestGame> game_;
};

}  // namespace varnok::test

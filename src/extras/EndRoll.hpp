#pragma once

namespace varnok {

class Engine;

// The end roll (special 5): the credit lines of the data script "endroll"
// scroll up a strip at the right edge of the screen, fading in at the bottom
// and out at the top, beside the background picture. Runs to its end inside
// the command, pumping window messages; quitting ends it early.
void RunEndRoll(Engine& engine);

}  // namespace varnok

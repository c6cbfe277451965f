#pragma once

namespace varnok {

class BlockingHost;
class Diagnostics;
class Display;
class ScriptLoader;
struct ShellState;
class Surface;

// What the end roll draws with and on.
struct EndRollParts {
    Display& display;
    BlockingHost& host;
    ScriptLoader& scripts;
    Diagnostics& diagnostics;
    const ShellState& shell;
    const Surface& background;  // shown beside the roll
};

// The end roll: the credit lines of the "endroll" data script scroll up the
// right edge of the screen in two colours, the background beside them,
// until the last line has left (or the game closes).
void RunEndRoll(const EndRollParts& parts);

}  // namespace varnok

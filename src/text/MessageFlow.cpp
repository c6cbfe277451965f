#include "text/MessageFlow.hpp"

#include "engine/Engine.hpp"

namespace varnok {

// The glyphs of a text line are drawn by the text window, which this build
// does not have yet; until then a text line is passed at once, which keeps
// the interpreter's pacing (one text line per idle pass outside skip mode).
MessageFlow::TypeOutcome MessageFlow::TypeText() {
    engine_.mainScript.needLine = true;
    inlineName = false;
    return TypeOutcome::LineFinished;
}

void MessageFlow::BlankLine() {
    engine_.textPage.row += 1;
}

bool MessageFlow::SpeakerLine() {
    // The name plate and the backlog's name line belong to the text window.
    return true;
}

void MessageFlow::BeginClickWait(int kind) {
    // The backlog line closes and the page history records the page here once
    // those exist; the auto-advance count is computed with auto mode.
    engine_.shell.waitKind = kind;
    ComputeAutoWait();
    finishFast = false;
}

void MessageFlow::ComputeAutoWait() {
    const int speed = engine_.AutoSpeed();
    const int divisor = 22 - speed;
    autoWaitTicks = (divisor != 0 ? pageChars / divisor : 0) + 2 * speed + 2;
}

bool MessageFlow::AutoAdvanceTick() {
    // While a voice still plays the count holds at 1; voices join with sound.
    if (autoWaitTicks > 0) --autoWaitTicks;
    return autoWaitTicks <= 0;
}

void MessageFlow::ResolveClickWait() {
    const int kind = engine_.shell.waitKind;
    if (kind == 1 || kind == 4 || kind == 5) {
        engine_.textPage.Clear();
        pageChars = 0;
    }
    engine_.shell.waitKind = 0;
}

}  // namespace varnok

namespace varnok {

void MessageFlow::Mark(int n) {
    if (n < 0 || n > kReadMarkLimit) return;
    readFlag = readMarks.Test(n);
    if (readFlag) return;
    readMarks.Set(n);
    // Skip mode stops at text never read before, when the player wants that.
    if (engine_.settings.seen != 0) {
        engine_.shell.skipMode = 0;
        engine_.variables.S(60) = 0;
    }
}

}  // namespace varnok

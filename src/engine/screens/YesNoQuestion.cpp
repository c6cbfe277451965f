/*
 * Runs one question at a time, from Ask through Hover to Answer. The overlay stack decides whether
 * it is shown, and the shell's interfaceLocked and systemMenuMode tell the rest of the engine
 * about it. End takes the question down before DoYes acts on it.
 */
#include "engine/screens/YesNoQuestion.hpp"

#include "engine/Engine.hpp"

namespace varnok {

YesNoQuestion::YesNoQuestion(Engine& engine)
    : engine_(engine), band_(engine.scene, engine.display, engine.textWindow) {}

bool YesNoQuestion::Shown() const {
    return engine_.screens.Shown(*this);
}

void YesNoQuestion::Ask(std::string_view question, QuestionKind kind) {
    if (Shown()) return;
    text_.Assign(question);
    kind_ = kind;
    // The question opens on "no", so a click away from "yes" does nothing further.
    yes_ = false;
    band_.Show(text_.View());
    engine_.shell.interfaceLocked = true;
    engine_.UpdateCommandAvailability();
    engine_.shell.systemMenuMode = static_cast<std::int32_t>(kind);
    engine_.screens.Push(*this, OverlayRank::Question);
}

bool YesNoQuestion::MouseDown(MouseButton button, Point at) {
    Answer(button, at);
    return true;
}

bool YesNoQuestion::MouseMove(Point at) {
    Hover(at);
    return true;
}

void YesNoQuestion::Hover(Point at) {
    const bool yes = QuestionBand::OnYes(at.x, at.y);
    if (yes == yes_) return;
    yes_ = yes;
    band_.ShowAnswer(yes_);
}

void YesNoQuestion::Answer(MouseButton button, Point at) {
    if (!Shown()) return;
    // A click may come without a move before it, so the answer is first set from the click's own
    // position.
    Hover(at);
    band_.Restore();
    // The skip and auto buttons are redrawn here once they exist.
    const bool yes = button != MouseButton::Right && yes_;
    // Both answers are taken before End, which clears yes_; the action may also ask a new question
    // and replace kind_.
    const QuestionKind kind = kind_;
    End();
    if (yes) DoYes(kind);
    engine_.shell.systemMenuMode = 0;
}

void YesNoQuestion::AnswerYesWithoutRestoring() {
    End();
    DoYes(QuestionKind::ReturnToTitle);
    engine_.shell.systemMenuMode = 0;
}

void YesNoQuestion::End() {
    engine_.screens.Remove(*this);
    text_.Clear();
    yes_ = false;
    engine_.shell.interfaceLocked = false;
    engine_.UpdateCommandAvailability();
}

void YesNoQuestion::DoYes(QuestionKind kind) {
    switch (kind) {
        case QuestionKind::QuickLoad:
            // Calling an empty std::function would throw, so without a handler the answer does
            // nothing.
            if (quickLoad) quickLoad();
            break;
        case QuestionKind::ReturnToTitle:
            engine_.ReturnToTitle();
            break;
    }
}

}  // namespace varnok

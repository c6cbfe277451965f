#pragma once

#include <string_view>

#include "core/Surface.hpp"

namespace varnok {

class Display;
class Scene;
class TextWindow;

// The engine's own yes/no question: a darkened band across the screen at
// y 150 with the question and the answers "はい" and "いいえ", the current
// answer in yellow.
class QuestionBand {
  public:
    static constexpr int kTop = 150;
    static constexpr int kHeight = 88;

    QuestionBand(Scene& scene, Display& display, TextWindow& text)
        : scene_(scene), display_(display), text_(text) {}

    // Keeps the band of the screen, darkens it, draws `question` (Shift-JIS)
    // and the answers with "いいえ" current, and shows it.
    void Show(std::string_view question);
    // Redraws the answers with "はい" current when `yes`.
    void ShowAnswer(bool yes);
    // Puts the kept band back on the screen surface and the display.
    void Restore();

    // Whether (x, y) lies on "はい".
    static bool OnYes(int x, int y) { return x >= 300 && x < 370 && y >= 194 && y < 224; }

    // Darkens the band: the 16 rows at either edge fade in, the middle is
    // at 63/256.
    static void Darken(Surface& band);

  private:
    void Present();

    Scene& scene_;
    Display& display_;
    TextWindow& text_;
    Surface saved_{800, kHeight};
    Surface question_{800, kHeight};  // darkened, with the question but no answers
    Surface work_{800, kHeight};
};

}  // namespace varnok

#pragma once

#include <functional>
#include <string_view>

#include "core/FixedText.hpp"
#include "engine/screens/Screen.hpp"
#include "text/QuestionBand.hpp"

namespace varnok {

class Engine;

// What the engine's own yes/no questions are for (SystemMenuMode).
enum class QuestionKind : int { QuickLoad = 1, ReturnToTitle = 3 };

// The questions the menus ask, in Shift-JIS.
inline constexpr std::string_view kQuickLoadQuestion =
    "\x83\x4e\x83\x43\x83\x62\x83\x4e\x83\x8d\x81\x5b\x83\x68\x82\xb5\x82\xdc\x82\xb7\x82\xa9\x81"
    "\x48";  // クイックロードしますか？
inline constexpr std::string_view kReturnToTitleQuestion =
    "\x83\x5e\x83\x43\x83\x67\x83\x8b\x82\xd6\x96\xdf\x82\xe8\x82\xdc\x82\xb7\x82\xa9\x81"
    "\x48";  // タイトルへ戻りますか？

// The on-screen yes/no question, above everything but the configuration
// screen while it is shown: the mouse moves the answer, a click answers, and
// keys, characters and the wheel do nothing meanwhile.
class YesNoQuestion final : public Screen {
  public:
    explicit YesNoQuestion(Engine& engine);

    std::string_view Name() const override { return "question"; }
    bool MouseDown(MouseButton button, Point at) override;
    bool MouseMove(Point at) override;
    bool Wheel(int) override { return true; }
    bool KeyDown(Key) override { return true; }
    bool KeyUp(Key) override { return true; }
    bool Character(std::uint16_t) override { return true; }

    // Shows `question` (Shift-JIS); `kind` says what "はい" does.
    void Ask(std::string_view question, QuestionKind kind);
    // "はい" is the answer while the mouse is on it.
    void Hover(Point at);
    // Puts the screen back and, unless `button` is the right one, does what
    // "はい" asks when it is the answer.
    void Answer(MouseButton button, Point at);
    // Ends the question as "はい" would without putting the band back (the
    // click that returns to the title).
    void AnswerYesWithoutRestoring();

    bool Shown() const;
    std::string_view Text() const { return text_.View(); }
    bool YesHighlighted() const { return yes_; }

    // Loads the quick-save slot: given by the save system.
    std::function<void()> quickLoad;

  private:
    void End();
    void DoYes(QuestionKind kind);

    Engine& engine_;
    QuestionBand band_;
    FixedText<64> text_;
    QuestionKind kind_ = QuestionKind::ReturnToTitle;
    bool yes_ = false;
};

}  // namespace varnok

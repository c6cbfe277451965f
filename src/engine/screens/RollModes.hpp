#pragma once

#include "engine/screens/Screen.hpp"

namespace varnok {

class TextScroll;

// Screen mode 3 while a credits roll runs: clicks do nothing; only the quit
// question pauses or ends it.
class CreditsMode final : public Screen {
  public:
    std::string_view Name() const override { return "credits"; }
    bool MouseDown(MouseButton, Point) override { return true; }
};

// Screen mode 5 while the text scroll runs: a click asks it to stop.
class TextScrollMode final : public Screen {
  public:
    explicit TextScrollMode(TextScroll& scroll) : scroll_(scroll) {}
    std::string_view Name() const override { return "textScroll"; }
    bool MouseDown(MouseButton button, Point at) override;

  private:
    TextScroll& scroll_;
};

}  // namespace varnok

#pragma once

#include <array>
#include <string>

#include "platform/sdl/DialogViews.hpp"

namespace varnok {

class ScriptSelector;

// The script selector: the filter box, the list of scripts, "Executre" and
// the close button.
class ScriptSelectorView final : public DialogView {
  public:
    explicit ScriptSelectorView(ScriptSelector& model);
    std::string Texts() const override;
    void DrawClient(float scale) override;
    void OnReturn() override;

  private:
    ScriptSelector& model_;
    std::array<char, 64> filter_{};
};

}  // namespace varnok

#pragma once

#include <array>
#include <string>

#include "platform/sdl/DialogViews.hpp"

namespace varnok {

class ScriptFolderQuestion;

// The script folder question: a prompt, the folder line, OK and Cancel.
class ScriptFolderQuestionView final : public DialogView {
  public:
    explicit ScriptFolderQuestionView(ScriptFolderQuestion& model);
    std::string Texts() const override;
    void DrawClient(float scale) override;
    void OnReturn() override;

  private:
    ScriptFolderQuestion& model_;
    std::array<char, 1024> folder_{};
};

}  // namespace varnok

#pragma once

#include <memory>
#include <string>

namespace varnok {

class DialogModel;

// How one kind of dialog is drawn with Dear ImGui. The running loop owns the
// ImGui window (title, frame, position); the view fills its client area.
class DialogView {
  public:
    virtual ~DialogView() = default;
    // Every text the view may draw, UTF-8, so that the font atlas has them.
    virtual std::string Texts() const = 0;
    // Draws the client area; `scale` is ImGui units per screen pixel.
    virtual void DrawClient(float scale) = 0;
    // Return was pressed; called after a frame has taken in the typed text.
    virtual void OnReturn() = 0;
};

// The view for `model`, or nullptr for a kind of dialog without one.
std::unique_ptr<DialogView> MakeDialogView(DialogModel& model);

}  // namespace varnok

#pragma once

#include <memory>
#include <string>

namespace varnok {

class DialogModel;

// How one open dialog is drawn with Dear ImGui. The modal loop owns the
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

// The views of the dialogs the game shows. The models and their views live
// above the backend, which only runs the loop; the program hands its views
// to the platform (SdlPlatform::SetDialogViews).
class DialogViews {
  public:
    virtual ~DialogViews() = default;
    // A view for `model`, kept for as long as the dialog is open; nullptr
    // for a kind of dialog without one.
    virtual std::unique_ptr<DialogView> ViewFor(DialogModel& model) = 0;
};

}  // namespace varnok

#pragma once

#include <string_view>

namespace varnok {

struct InputEvent;

// What every modal dialog offers the view that shows it and the loop that
// runs it. The dialog's own controls are on its concrete class; views know
// the classes they draw. Texts are Shift-JIS; views convert them for show.
class DialogModel {
  public:
    virtual ~DialogModel() = default;

    // The caption of the dialog's title bar.
    virtual std::string_view Title() const = 0;
    // The client area in screen pixels, as the dialog was designed.
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;

    // True once the dialog has been answered or cancelled: its loop ends.
    virtual bool Done() const = 0;
    // The player pressed the default button (Return).
    virtual void Accept() = 0;
    // The player closed the dialog without answering (Escape, the close
    // button): nothing it edited is kept.
    virtual void Cancel() = 0;

    // A dialog that a headless run keeps open and drives with the input
    // file's events (TakeInput) until they close it; other dialogs are
    // answered at once there.
    virtual bool DrivenByInput() const { return false; }
    virtual void TakeInput(const InputEvent& event) {}
    // The keyboard or a controller moves the focus `step` rows (menus move
    // their highlight); dialogs without rows ignore it.
    virtual void MoveFocus(int step) {}
};

}  // namespace varnok

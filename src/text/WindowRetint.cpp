#include "text/TextWindow.hpp"

namespace varnok {

void TextWindow::RetintWindow() {
    // Tinting works on the plain picture, so that a colour set back to the
    // game's own leaves no trace of the one before.
    LoadMaskedPicture("sys_tw", windowPicture);
    TintWindowPicture();
    CutNamePlate();
    windowImageValid_ = false;
}

}  // namespace varnok

#include "text/TextWindow.hpp"

namespace varnok {

void TextWindow::RetintWindow() {
    // Tinting works on the plain picture, read again, so that a colour set
    // back to the game's own leaves no trace of the one before.
    picturesLoaded_ = false;
    windowImageValid_ = false;
}

}  // namespace varnok

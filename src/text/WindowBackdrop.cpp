/*
 * Paints the text window picture, tint included, onto a copy of a plain picture, and tells when
 * that window is in use.
 */
#include <algorithm>

#include "graphics/kernels/Kernels.hpp"
#include "state/GameState.hpp"
#include "text/TextWindow.hpp"

namespace varnok {

void TextWindow::BlendWindowOver(const Surface& raw, Surface& image) {
    LoadPictures();
    const int width = std::min({raw.Width(), image.Width(), windowPicture.Width()});
    const int height = std::min({raw.Height(), image.Height(), windowPicture.Height() / 2});
    if (image.Width() != raw.Width() || image.Height() != raw.Height())
        image.Resize(raw.Width(), raw.Height());
    // The copy comes first because the blend reads the image as its own background.
    image.CopyFrom(raw);
    if (width <= 0) return;
    // Only whole 8-byte groups are blended: 5 pixels are 15 bytes, one group, and the last 7 bytes
    // stay raw.
    const std::size_t groups = static_cast<std::size_t>(width) * 3 / 8;
    for (int y = 0; y < height; ++y)
        kernels::MaskedBlendRow(image.Row(y), windowPicture.Row(y), groups,
                                windowPicture.Row(windowPicture.Height() / 2 + y), image.Row(y));
}

bool TextWindow::ShownAsWindow() const {
    return parts_.state.textWindowOpen && !FullScreenMode();
}

}  // namespace varnok

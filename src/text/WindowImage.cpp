#include <algorithm>
#include <utility>

#include "graphics/PictureLoader.hpp"
#include "graphics/Scene.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "resources/PlayerSettings.hpp"
#include "resources/format/GameConfig.hpp"
#include "state/GameState.hpp"
#include "text/TextWindow.hpp"

namespace varnok {

namespace {

// Sizes from the configuration, kept to what the screen can show so that a
// damaged value cannot ask for a surface of gigabytes.
int ScreenWidthPart(int value) {
    return std::clamp(value, 0, 800);
}
int ScreenHeightPart(int value) {
    return std::clamp(value, 0, 600);
}

// Masked blend of `pixels` pixels: d = (a * (255 - m) + b * m) >> 8 in whole
// 8-byte groups; the bytes after the last whole group are a's.
void BlendRow(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* mask, int pixels,
              std::uint8_t* d) {
    if (pixels <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(pixels) * 3;
    if (d != a) std::copy_n(a, bytes, d);
    kernels::MaskedBlendRow(d, b, bytes / 8, mask, d);
}

}  // namespace

Rect TextWindow::WindowArea() const {
    const GameConfig& c = parts_.config;
    return {c.textWindowX, c.textWindowY, windowImage.Width(), windowImage.Height()};
}

void TextWindow::Create() {
    const GameConfig& c = parts_.config;
    const int width = ScreenWidthPart(c.textWindowWidth);
    const int height = ScreenHeightPart(c.textWindowHeight);
    windowImage.Resize(width, height);
    windowImageCache_.Resize(width, height);
    clickWaitWork.Resize(ScreenWidthPart(c.clickWaitWidth), ScreenHeightPart(c.clickWaitHeight));
    clickWaitShown_ = false;
    windowImageValid_ = false;
    picturesLoaded_ = false;

    fontReady_ = false;
    ApplyFont();
}

void TextWindow::LoadPictures() {
    if (picturesLoaded_) return;
    picturesLoaded_ = true;
    windowPicture.Resize(windowImage.Width(), windowImage.Height() * 2);
    LoadMaskedPicture("sys_tw", windowPicture);
    TintWindowPicture();
    CutNamePlate();
    parts_.pictures.Load("sys_clickw", clickWaitPicture);
}

// A picture put into a surface of the size the configuration gives, clipped
// or padded with black; a missing picture leaves the surface black, so that
// its black mask hides it.
void TextWindow::LoadMaskedPicture(std::string_view name, Surface& target) {
    target.Fill(0, 0, 0);
    Surface picture;
    if (!parts_.pictures.Load(name, picture)) return;
    if (picture.Width() == target.Width() && picture.Height() == target.Height()) {
        target = std::move(picture);  // the usual case: no copy to make
        return;
    }
    CopyRect(picture, 0, 0, target, 0, 0, target.Width(), target.Height());
}

void TextWindow::TintWindowPicture() {
    const PlayerSettings& s = parts_.settings;
    const GameConfig& c = parts_.config;
    if (s.windowRed == c.textWindowRed && s.windowGreen == c.textWindowGreen &&
        s.windowBlue == c.textWindowBlue && s.windowAlpha == c.textWindowAlpha)
        return;
    const int width = windowPicture.Width(), height = windowPicture.Height() / 2;
    Surface selection(width, height * 2);
    LoadMaskedPicture("sys_tw1", selection);
    Surface tint(width, 1), grey(width, 1);
    tint.Fill(static_cast<std::uint8_t>(s.windowBlue), static_cast<std::uint8_t>(s.windowGreen),
              static_cast<std::uint8_t>(s.windowRed));
    const auto alpha = static_cast<std::uint8_t>(s.windowAlpha);
    grey.Fill(alpha, alpha, alpha);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* mask = selection.Row(height + y);
        std::uint8_t* colours = windowPicture.Row(y);
        BlendRow(colours, tint.Row(0), mask, width, colours);
        std::uint8_t* opacity = windowPicture.Row(height + y);
        BlendRow(opacity, grey.Row(0), mask, width, opacity);
    }
}

void TextWindow::CutNamePlate() {
    const GameConfig& c = parts_.config;
    const int width = ScreenWidthPart(c.namePlateWidth);
    const int height = ScreenHeightPart(c.namePlateHeight);
    const int windowHeight = windowPicture.Height() / 2;
    platePicture.Resize(width, height * 2);
    plateBackground.Resize(width, height);
    plateWork.Resize(width, height);
    CopyRect(windowPicture, 8, 0, platePicture, 0, 0, width, height);
    CopyRect(windowPicture, 8, windowHeight, platePicture, 0, height, width, height);
    // The plate shows only while a name is drawn on it.
    for (int y = 0; y < height && y < windowHeight; ++y) {
        const int left = std::min(8, windowPicture.Width());
        const int right = std::min(8 + width, windowPicture.Width());
        std::fill(windowPicture.Row(windowHeight + y) + left * 3,
                  windowPicture.Row(windowHeight + y) + right * 3, 0);
    }
}

void TextWindow::BuildWindowImage() {
    LoadPictures();
    if (windowImageValid_) {
        windowImage.CopyFrom(windowImageCache_);
        if (decorate) decorate(windowImage);
        return;
    }
    const Surface& scene = parts_.scene.scene;
    const Rect area = WindowArea();
    const int height = windowImage.Height();
    // Only the part of the window over the screen has a scene under it.
    const int left = std::max(0, -area.x);
    const int right = std::min(area.width, scene.Width() - area.x);
    for (int y = 0; y < height; ++y) {
        const int sceneY = area.y + y;
        if (sceneY < 0 || sceneY >= scene.Height() || left >= right) continue;
        BlendRow(scene.Row(sceneY) + (area.x + left) * 3, windowPicture.Row(y) + left * 3,
                 windowPicture.Row(height + y) + left * 3, right - left,
                 windowImage.Row(y) + left * 3);
    }
    // The cache keeps the window without its buttons: their backdrop.
    windowImageCache_.CopyFrom(windowImage);
    CopyRect(windowImage, 8, 0, plateBackground, 0, 0, plateBackground.Width(),
             plateBackground.Height());
    kernels::DrawLowerHalfMask(plateBackground, 0, platePicture, 0);
    windowImageValid_ = true;
    if (decorate) decorate(windowImage);
}

void TextWindow::RefreshDecoration() {
    if (!windowImageValid_) return;
    windowImage.CopyFrom(windowImageCache_);
    if (decorate) decorate(windowImage);
}

void TextWindow::CopyWindowImageToScreen() {
    const Rect area = WindowArea();
    CopyRect(windowImage, 0, 0, parts_.scene.screen, area.x, area.y, area.width, area.height);
}

void TextWindow::RebuildBackdrop() {
    Scene& scene = parts_.scene;
    if (FullScreenMode()) {
        kernels::ScaleScreen(scene.scene, scene.fullScreen,
                             255 - std::clamp(parts_.settings.windowAlpha2, 0, 255));
        InvalidateWindowImage();
    } else {
        BuildWindowImage();
    }
}

void TextWindow::SceneChanged() {
    InvalidateWindowImage();
}

void TextWindow::Compose(Surface&) {
    RebuildBackdrop();
    if (parts_.state.textWindowOpen) LayOverScreen();
}

void TextWindow::Restore(Surface& screen) {
    if (!parts_.state.textWindowOpen) return;
    if (FullScreenMode())
        screen.CopyFrom(parts_.scene.fullScreen);
    else
        CopyWindowImageToScreen();
    // The on-screen buttons are redrawn here once they exist.
}

void TextWindow::LayOverScreen() {
    Scene& scene = parts_.scene;
    if (FullScreenMode())
        scene.screen.CopyFrom(scene.fullScreen);
    else
        CopyWindowImageToScreen();
    // The on-screen buttons are drawn here once they exist.
    RedrawPage(false);
}

}  // namespace varnok

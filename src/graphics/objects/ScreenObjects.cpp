/*
 * Blends numbered pictures through their masks over a background and puts the result on the
 * display or into an off-screen buffer. Stamp does the blending in the object's own work area and
 * touches neither target; Set and SetInBuffer then copy that area out. A slot must have been
 * loaded, or the stamping calls draw nothing. Buffered stamps need MakeBuffer first and appear on
 * the display only through ShowBuffer.
 */
#include "graphics/objects/ScreenObjects.hpp"

#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/Scene.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "graphics/transitions/FrameClock.hpp"

namespace varnok {

void ScreenObjects::Load(int n, std::string_view name) {
    if (!Valid(n)) return;
    ScreenObject& object = objects_[static_cast<std::size_t>(n)];
    // A picture one row high is refused because its half height would be 0. A failed load also
    // empties the slot, so the object it held before is gone.
    if (!parts_.pictures.Load(name, object.picture) || object.picture.Height() < 2) {
        object = ScreenObject{};
        return;
    }
    // An odd height rounds down: 101 rows give a work area of 50, with the mask in rows 50 to 99
    // and row 100 unused.
    object.work.Resize(object.picture.Width(), object.picture.Height() / 2);
    object.name = std::string(name);
    object.loaded = true;
    object.shownAt.reset();
}

void ScreenObjects::Delete(int n) {
    if (Valid(n)) objects_[static_cast<std::size_t>(n)] = ScreenObject{};
}

bool ScreenObjects::Stamp(int n, const Surface& source, int x, int y) {
    if (!Valid(n)) return false;
    ScreenObject& object = objects_[static_cast<std::size_t>(n)];
    if (!object.loaded) return false;
    Surface& work = object.work;
    const int height = work.Height();
    work.Fill(0, 0, 0);
    CopyRect(source, x, y, work, 0, 0, work.Width(), height);
    const std::size_t groups = static_cast<std::size_t>(work.Width()) * 3 / 8;
    for (int row = 0; row < height; ++row)
        kernels::MaskedBlendRow(work.Row(row), object.picture.Row(row), groups,
                                object.picture.Row(height + row), work.Row(row));
    return true;
}

void ScreenObjects::Wait(std::optional<int> waitMs) {
    if (!waitMs) return;
    BlockingScope scope(parts_.host, "wait");
    FrameClock clock(parts_.host);
    clock.Start();
    clock.WaitNextFrame(*waitMs);
}

void ScreenObjects::Set(int n, int x, int y, std::optional<int> waitMs, bool fix) {
    // Started before the drawing so that drawing time counts towards the wait: with 20 ms asked
    // and 5 ms spent, about 15 ms are slept.
    FrameClock clock(parts_.host);
    clock.Start();
    Scene& scene = parts_.scene;
    // The background is the screen surface, not the canvas, so an earlier stamp made without `fix`
    // is overwritten where this rectangle overlaps it.
    if (Stamp(n, scene.screen, x, y)) {
        ScreenObject& object = objects_[static_cast<std::size_t>(n)];
        const Surface& work = object.work;
        CopyRect(work, 0, 0, parts_.display.Canvas(), x, y, work.Width(), work.Height());
        parts_.display.PresentAll();
        // Once in the screen surface, the stamp is background for later ones, and Erase can no
        // longer remove it.
        if (fix) CopyRect(work, 0, 0, scene.screen, x, y, work.Width(), work.Height());
        object.shownAt = Point{x, y};
    }
    if (waitMs) {
        BlockingScope scope(parts_.host, "wait");
        clock.WaitNextFrame(*waitMs);
    }
}

void ScreenObjects::Erase(int n, int x, int y, std::optional<int> waitMs) {
    if (Valid(n) && objects_[static_cast<std::size_t>(n)].loaded) {
        ScreenObject& object = objects_[static_cast<std::size_t>(n)];
        const Surface& work = object.work;
        Surface& canvas = parts_.display.Canvas();
        CopyRect(parts_.scene.screen, x, y, canvas, x, y, work.Width(), work.Height());
        parts_.display.PresentAll();
        object.shownAt.reset();
    }
    Wait(waitMs);
}

void ScreenObjects::MakeBuffer() {
    if (!HasBuffer()) buffer_.Resize(800, 600);
}

void ScreenObjects::EndBuffer() {
    buffer_ = Surface{};
}

void ScreenObjects::ResetBuffer() {
    if (HasBuffer()) buffer_.CopyFrom(parts_.scene.screen);
}

void ScreenObjects::SetInBuffer(int n, int x, int y) {
    // Blending over the buffer itself lets overlapping stamps build up.
    if (!HasBuffer() || !Stamp(n, buffer_, x, y)) return;
    ScreenObject& object = objects_[static_cast<std::size_t>(n)];
    CopyRect(object.work, 0, 0, buffer_, x, y, object.work.Width(), object.work.Height());
    object.shownAt = Point{x, y};
}

void ScreenObjects::ShowBuffer() {
    if (HasBuffer()) parts_.display.ShowAll(buffer_);
}

}  // namespace varnok

#include "engine/screens/PanicScreen.hpp"

#include "core/Files.hpp"
#include "engine/Engine.hpp"
#include "graphics/format/BmpPicture.hpp"

namespace varnok {

namespace {

// "panic.bmp" beside the game, fitted to the screen; black when it is
// missing or cannot be read, so that the game stays covered either way.
Surface PanicPicture(const std::filesystem::path& folder) {
    if (const auto path = FindFileIgnoringCase(folder, "panic.bmp"))
        if (const auto bytes = ReadWholeFile(*path))
            if (const auto picture = DecodeBmp(*bytes)) return ScaledTo(*picture, 800, 600);
    Surface black(800, 600);
    black.Fill(0, 0, 0);
    return black;
}

}  // namespace

void PanicScreen::Show() {
    if (shown_) return;
    engine_.sound.StopVoice();
    engine_.sound.SetMuted(true);
    Scene& scene = engine_.scene;
    kept_ = scene.screen;
    scene.screen = PanicPicture(engine_.paths.gameFolder);
    engine_.availability.toolbar = false;
    engine_.display.ShowAll(scene.screen);
    shown_ = true;
    engine_.screens.Push(*this, OverlayRank::Question);
}

void PanicScreen::End() {
    if (!shown_) return;
    engine_.sound.SetMuted(false);
    engine_.scene.screen = kept_;
    engine_.display.ShowAll(kept_);
    shown_ = false;
    engine_.screens.Remove(*this);
    engine_.UpdateCommandAvailability();
}

}  // namespace varnok

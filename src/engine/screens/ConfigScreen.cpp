/*
 * Paints the configuration pictures into the game's own screen surface, turns input into settings,
 * and puts the game's picture back at the end. Open fills layout_, and its presence is what Shown
 * tests; the handlers here return false without it. A press goes through the layout's HitTest to
 * Click, which writes the setting at once and redraws, while heldBar_ lets MouseMove continue a
 * volume drag. Close undoes what Open set up, then stores the settings.
 */
#include "engine/screens/ConfigScreen.hpp"

#include "engine/Engine.hpp"
#include "graphics/kernels/Kernels.hpp"

namespace varnok {

bool ConfigScreen::Open() {
    // A second call must stop here: going on would copy the configuration picture into kept_, and
    // Close could no longer bring the game's picture back.
    if (Shown()) return true;
    const GameConfig& config = engine_.config;
    if (!engine_.pictures.Load(config.configPictures[0], base_) ||
        !engine_.pictures.Load(config.configPictures[1], highlight_))
        return false;
    // The knob picture is optional. Without one the surface is empty, Draw leaves the knobs out,
    // and the bars still take clicks.
    if (config.configVolumeKnob.empty() || !engine_.pictures.Load(config.configVolumeKnob, knob_))
        knob_ = Surface();
    kept_.CopyFrom(engine_.scene.screen);
    layout_.emplace(config, knob_.Width());
    hovered_ = kConfigNone;
    heldBar_ = -1;
    engine_.shell.configScreenShown = true;
    engine_.screens.Push(*this, OverlayRank::AboveEffects);
    Draw();
    return true;
}

// Bar 0 is read from the sound engine, bars 1 to 3 from volumes[bar - 1] of the player's settings.
// SetVolume must keep the same mapping, as Draw and MouseMove read back through here.
int ConfigScreen::Volume(int bar) const {
    const PlayerSettings& s = engine_.settings;
    switch (bar) {
        case 0:
            return engine_.sound.masterVolume;
        case 1:
            return s.volumes[0];
        case 2:
            return s.volumes[1];
        default:
            return s.volumes[2];
    }
}

void ConfigScreen::SetVolume(int bar, int volume) {
    PlayerSettings& s = engine_.settings;
    switch (bar) {
        case 0:
            engine_.sound.masterVolume = volume;
            break;
        case 1:
            s.volumes[0] = volume;
            break;
        case 2:
            s.volumes[1] = volume;
            break;
        default:
            s.volumes[2] = volume;
            break;
    }
    engine_.sound.ApplyVolumes();
}

// Builds the whole picture anew from the base, so old highlights and knob positions vanish without
// being erased one by one.
void ConfigScreen::Draw() {
    Surface& screen = engine_.scene.screen;
    // The base picture is meant to be screen-sized; a smaller one leaves
    // the game's picture showing around it.
    CopyRect(base_, 0, 0, screen, 0, 0, screen.Width(), screen.Height());
    const PlayerSettings& s = engine_.settings;
    // Both pictures share the screen's coordinates: an area is lit by copying its rectangle from
    // the highlight picture to the same place.
    const auto highlight = [&](int area) {
        const Rect r = layout_->AreaRect(area);
        CopyRect(highlight_, r.x, r.y, screen, r.x, r.y, r.width, r.height);
    };
    highlight(s.screenMode != 0 ? kConfigFullScreen : kConfigWindowed);
    highlight(s.graphicsMode != 0 ? kConfigGraphicsFast : kConfigGraphicsNormal);
    // The setting is a delay, so the sense is turned round: 0 lights typing on, any other value
    // typing off. Click writes it the same way.
    highlight(s.delay == 0 ? kConfigTypingOn : kConfigTypingOff);
    highlight(s.seen != 0 ? kConfigStopAtUnread : kConfigNoStop);
    if (knob_.Width() > 0)
        for (int bar = 0; bar < kConfigBarCount; ++bar) {
            const Point at = layout_->KnobAt(bar, Volume(bar));
            kernels::DrawRightHalfMask(screen, at.x, knob_, at.y);
        }
    // The base picture has just covered the hovered button's lit look, so it is lit again.
    if (ConfigScreenLayout::IsButton(hovered_)) highlight(hovered_);
    engine_.display.ShowAll(screen);
}

// Sends one button straight to the display and leaves the screen surface alone, so a hover change
// needs no full redraw.
void ConfigScreen::ShowButton(int area, bool highlighted) {
    const Rect r = layout_->AreaRect(area);
    engine_.display.ShowArea(highlighted ? highlight_ : base_, r);
}

bool ConfigScreen::MouseMove(Point at) {
    if (!Shown()) return false;
    // While a bar is held only the x position counts and no area is looked up, so the drag goes on
    // when the pointer slips off the bar.
    if (heldBar_ >= 0) {
        const int volume = layout_->VolumeFromX(heldBar_, at.x);
        if (volume != Volume(heldBar_)) {
            SetVolume(heldBar_, volume);
            Draw();
        }
        return true;
    }
    const int area = layout_->HitTest(at);
    if (area == hovered_) return true;
    if (ConfigScreenLayout::IsButton(hovered_)) ShowButton(hovered_, false);
    if (ConfigScreenLayout::IsButton(area)) ShowButton(area, true);
    hovered_ = area;
    return true;
}

bool ConfigScreen::MouseDown(MouseButton, Point at) {
    if (!Shown()) return false;
    Click(layout_->HitTest(at), at);
    return true;
}

// Cases that break end in the redraw below. The two that close the screen must return instead,
// because Close has already emptied the layout and pictures that Draw uses.
void ConfigScreen::Click(int area, Point at) {
    PlayerSettings& s = engine_.settings;
    switch (area) {
        case kConfigNone:
            return;
        case kConfigWindowed:
            s.screenMode = 0;
            break;
        case kConfigFullScreen:
            s.screenMode = 1;
            break;
        case kConfigGraphicsNormal:
        case kConfigGraphicsFast:
            s.graphicsMode = area == kConfigGraphicsFast ? 1 : 0;
            break;
        case kConfigTypingOn:
        case kConfigTypingOff:
            s.delay = area == kConfigTypingOff ? 1 : 0;
            break;
        case kConfigStopAtUnread:
        case kConfigNoStop:
            s.seen = area == kConfigStopAtUnread ? 1 : 0;
            break;
        case kConfigClose:
            // The rectangle the game calls CFG_CLOSE leads on to the dialog.
            Close();
            engine_.RunSettingsDialog();
            engine_.state.pacing.interpreterEnabled = true;
            engine_.shell.engineBusy = false;
            return;
        case kConfigDetail:
            engine_.state.pacing.interpreterEnabled = true;
            engine_.shell.engineBusy = false;
            Close();
            return;
        case kConfigVoiceTest:
            // Clearing the hover makes the redraw show the button unlit while it is pressed;
            // MouseUp lights it again.
            engine_.sound.PlaySoundByName("SAMPLECV");
            hovered_ = kConfigNone;
            break;
        case kConfigVolumeDefault: {
            // The master volume is the device's and keeps its level.
            const GameConfig& c = engine_.config;
            s.volumes[0] = c.defaultVolumes[0];
            s.volumes[1] = c.defaultVolumes[1];
            s.volumes[2] = c.defaultVolumes[2];
            engine_.sound.ApplyVolumes();
            hovered_ = kConfigNone;
            break;
        }
        // Whatever has no case of its own counts as a volume bar, so a new area needs its case
        // above. The press moves the knob to the pointer and starts the drag.
        default: {
            const int bar = area - kConfigFirstBar;
            SetVolume(bar, layout_->VolumeFromX(bar, at.x));
            heldBar_ = bar;
            break;
        }
    }
    Draw();
}

bool ConfigScreen::MouseUp(MouseButton, Point at) {
    if (!Shown()) return false;
    heldBar_ = -1;
    const int area = layout_->HitTest(at);
    if (area == kConfigVoiceTest || area == kConfigVolumeDefault) {
        hovered_ = area;
        ShowButton(area, true);
    }
    return true;
}

bool ConfigScreen::KeyDown(Key key) {
    if (!Shown()) return false;
    if (key == Key::Escape) Click(kConfigDetail, {});
    return true;
}

bool ConfigScreen::Character(std::uint16_t character) {
    if (!Shown()) return false;
    if (character == 0x1B) Click(kConfigDetail, {});
    return true;
}

void ConfigScreen::Close() {
    // The picture is copied back before kept_ is emptied.
    engine_.scene.screen.CopyFrom(kept_);
    base_ = Surface();
    highlight_ = Surface();
    knob_ = Surface();
    kept_ = Surface();
    layout_.reset();
    heldBar_ = -1;
    engine_.screens.Remove(*this);
    engine_.shell.configScreenShown = false;
    engine_.StoreConfigScreenSettings();
    // Click only notes the chosen screen mode; the display is switched here, and the game's
    // picture is shown after that.
    engine_.SwitchDisplayMode();
    engine_.display.ShowAll(engine_.scene.screen);
}

}  // namespace varnok

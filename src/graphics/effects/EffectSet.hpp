#pragma once

#include "graphics/effects/BackgroundAnimation.hpp"
#include "graphics/effects/EffectParts.hpp"
#include "graphics/effects/EmoteMark.hpp"
#include "graphics/effects/FrameAnimation.hpp"
#include "graphics/effects/MoviePlayer.hpp"
#include "graphics/effects/PanoramaScroll.hpp"
#include "graphics/effects/WindowEffects.hpp"
#include "graphics/objects/Meter.hpp"
#include "graphics/objects/ScreenObjects.hpp"

namespace varnok {

// The scripted effects over the screen, the frame animations and the movies,
// the screen objects and the meter, made together from the parts they share. The background
// animation and the emote mark, the screen objects and the meter are screen layers their owner adds
// to the scene.
struct EffectSet {
    EffectSet(const EffectParts& parts, WindowBackdropHooks hooks,
              const FrameAnimation::Parts& animationParts, const MoviePlayer::Parts& movieParts)
        : parts(parts),
          window(parts),
          background(parts, std::move(hooks)),
          emote(parts),
          panorama(parts),
          animation(parts, animationParts),
          movie(parts, movieParts),
          objects(parts),
          meter(parts) {}

    // While skipping, shake and effect are left out when EFX_CUT is set.
    bool CutWhileSkipping() const;

    EffectParts parts;
    WindowEffects window;
    BackgroundAnimation background;
    EmoteMark emote;
    PanoramaScroll panorama;
    FrameAnimation animation;
    MoviePlayer movie;
    ScreenObjects objects;
    Meter meter;
};

}  // namespace varnok

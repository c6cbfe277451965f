#pragma once

#include <string_view>

#include "graphics/effects/EffectParts.hpp"

namespace varnok {

// sprmv: groups of four fields (sprite name, target x, target y, frames)
// move that many sprites from their layout positions to the targets in
// 30 ms frames (5 ms while skipping); a sprite of 0 frames stays. "INIT"
// resets the sprite layout. A field count that is not a multiple of 4 does
// nothing.
void MoveSprites(const EffectParts& parts, std::string_view argument);

// The sprite layout's defaults with the configured x centres.
void ResetSpriteLayout(const EffectParts& parts);

// The first x variable of the layout for `count` sprites (1 to 4); the top
// edges follow 10 numbers later.
int SpriteLayoutBase(int count);

}  // namespace varnok

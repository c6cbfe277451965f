#pragma once

#include <string>

namespace varnok {

class Engine;

// The state dump's "effects" field: the animation or movie playing, the
// background animation, the emote mark, the screen objects shown, the meter
// and the cursor.
void AppendEffectsDump(std::string& out, const Engine& engine);

}  // namespace varnok

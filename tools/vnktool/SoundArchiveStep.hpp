#pragma once

#include <filesystem>
#include <ostream>

#include "vnktool/BuildSteps.hpp"

namespace varnok::vnktool {

// The sounds of a source tree, each folder into its archive:
//   sounds/se/*.wav      ramp codec  -> "vk_se0.vnk"  (effects played once)
//   sounds/seloop/*.wav  ramp codec  -> "vk_se2.vnk"  (effects that loop)
//   sounds/bgm/*.wav     delta codec -> "vk_bgm.vnk"  (streamed music; NAME.loop
//                                       holds the loop frame, default 0)
//   sounds/ogm/*.ogg     as they are -> "vk_ogm.vnk"  (Vorbis music)
//   voices/*.ogg         as they are -> "vk_ogg1.vnk" (voices)
// An entry is named after its file stem as written. An archive is made only
// when its folder has files; otherwise an old copy in the game folder is
// removed.
bool AddSoundArchives(const std::filesystem::path& sourceFolder, BuildPlan& plan,
                      std::ostream& err);

}  // namespace varnok::vnktool

#pragma once

#include <filesystem>

namespace demo_assets {

// The pictures of the demo's scene in the lighthouse, written as PNG files
// into `pictures`: the keeper's room ("A_ROOM"); the two characters as
// silhouettes, 灯 ("B_AKARI") and 守 ("B_MAMORU"), and the lighthouse cat
// ("B_NEKO"), each 200 x 600 with its mask ("M_..."); the parts of the
// composite sprite "#LENS" of "_sprset", a stand ("B_STAND") and the
// lighthouse lens on it ("B_LENS"), with their masks; the rain overlay
// ("O_RAIN", 1600 x 600, its mask in the right half) and the wipe pattern of
// the light spreading from the lamp ("W_LIGHT", 800 x 600 grey). False when a
// file cannot be written.
bool WriteSceneArt(const std::filesystem::path& pictures);

}  // namespace demo_assets

#pragma once

#include <filesystem>

namespace demo_assets {

// The scene recollection's pictures, written as PNG files into `pictures`:
// the screen ("ss_kaiso": a chapter tab, the preview frame, the ten slot
// buttons, the slot list and the exit, play, clear and name buttons), the
// same with everything lit ("ss_kaiso2") and the page selector strip
// ("ss_kaiso_p"). False when a file cannot be written.
bool WriteRecollectionArt(const std::filesystem::path& pictures);

}  // namespace demo_assets

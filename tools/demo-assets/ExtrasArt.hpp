#pragma once

#include <filesystem>

#include "core/Surface.hpp"

namespace demo_assets {

// The pictures of the demo's extras, written as PNG files into `pictures`:
// the CG viewer's page ("A_VIEW", and "A_VIEWH" with everything lit, item 1
// showing a small `cape`), its plate over locked items ("V_PLATE"), its
// completion digits ("V_DIGITS"), a tall picture of the lighthouse against
// the night sky ("A_TOWER", 800 x 1200), and the selection tree's level
// picture and row buttons ("treelv0", "tree1a", "tree1b", "tree2a",
// "tree2b"). False when a file cannot be written.
bool WriteExtrasArt(const std::filesystem::path& pictures, const varnok::Surface& cape);

}  // namespace demo_assets

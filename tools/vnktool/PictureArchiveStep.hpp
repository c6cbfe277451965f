#pragma once

#include <filesystem>
#include <ostream>

#include "vnktool/BuildSteps.hpp"

namespace varnok::vnktool {

// pictures/**/*.png encoded into "vk_gra.vnk", pictures/**/*.jpg and *.jpeg
// as they are into "vk_gjp.vnk". An archive is made only when the tree has
// pictures for it; otherwise an old copy in the game folder is removed.
bool AddPictureArchives(const std::filesystem::path& sourceFolder, BuildPlan& plan,
                        std::ostream& err);

}  // namespace varnok::vnktool

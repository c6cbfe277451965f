#pragma once

#include <string_view>

#include "core/Surface.hpp"

namespace varnok {

class ArchiveSet;
class Diagnostics;

// Fetches a picture by name (the JPEG archive first, then the packed picture
// archives 3, 2, 1) and decodes it into `target`, which takes the picture's
// size. Returns false, leaving `target` as it was, when no archive has the
// name or the picture cannot be decoded (damaged data is also reported once
// as a warning naming the picture).
bool LoadPicture(const ArchiveSet& archives, Diagnostics& diagnostics, std::string_view name,
                 Surface& target);

}  // namespace varnok

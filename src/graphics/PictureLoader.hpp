#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Surface.hpp"
#include "graphics/format/JpegPicture.hpp"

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

// LoadPicture with the JPEG decoder and the entry buffer kept between
// pictures, as the engine loads them.
class PictureLoader {
  public:
    PictureLoader(const ArchiveSet& archives, Diagnostics& diagnostics)
        : archives_(archives), diagnostics_(diagnostics) {}
    bool Load(std::string_view name, Surface& target);

  private:
    const ArchiveSet& archives_;
    Diagnostics& diagnostics_;
    JpegDecoder jpeg_;
    std::vector<std::uint8_t> entry_;
};

}  // namespace varnok

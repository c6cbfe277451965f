#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "resources/DataScript.hpp"

namespace varnok {

class ArchiveSet;
class Diagnostics;

// Reads scripts from the script archives ("vk_data2.vnk" before
// "vk_data.vnk"), undoing the stored byte transform, and keeps the one
// data-script buffer the data files are read through.
class ScriptLoader {
  public:
    ScriptLoader(const ArchiveSet& archives, Diagnostics& diagnostics)
        : archives_(archives), diagnostics_(diagnostics) {}

    // The script's lines; nullopt when neither archive has the name, the
    // entry cannot be read, or it does not fit a script buffer (the last two
    // are reported).
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name);
    // Reads a data script into `data`; false, changing nothing, as Read.
    bool LoadData(std::string_view name);

    DataScript data;

  private:
    const ArchiveSet& archives_;
    Diagnostics& diagnostics_;
};

}  // namespace varnok

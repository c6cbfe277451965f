#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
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

    // From now on the script `name` is read from this plain-text source
    // instead of the archives (the script editor saved it). When the file
    // cannot be read, or is too large for a script buffer, the archives'
    // version is read instead and that is reported.
    void UseSource(std::string_view name, std::filesystem::path source);
    const std::map<std::string, std::filesystem::path>& Sources() const { return sources_; }

    DataScript data;

  private:
    std::optional<std::vector<std::uint8_t>> ReadSource(std::string_view name,
                                                        const std::filesystem::path& source);

    const ArchiveSet& archives_;
    Diagnostics& diagnostics_;
    // By upper-cased script name.
    std::map<std::string, std::filesystem::path> sources_;
};

// A plain-text source (Shift-JIS lines ended by CR LF or LF) as a script
// buffer holds it: every line ended by one NUL.
std::vector<std::uint8_t> ScriptBytesFromSource(std::string_view sjisText);

}  // namespace varnok

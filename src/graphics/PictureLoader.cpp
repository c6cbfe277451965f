/*
 * Finds a picture's archive entry by upper-cased name, reads it into a buffer and hands it to the
 * decoder that fits the archive.
 */
#include "graphics/PictureLoader.hpp"

#include <string>

#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "graphics/format/JpegPicture.hpp"
#include "graphics/format/PackedPicture.hpp"
#include "resources/ArchiveSet.hpp"

namespace varnok {

bool LoadPicture(const ArchiveSet& archives, Diagnostics& diagnostics, std::string_view name,
                 Surface& target) {
    PictureLoader loader(archives, diagnostics);
    return loader.Load(name, target);
}

// The buffer and JPEG decoder are members reused by each call, so one loader must not run two
// loads at once.
bool PictureLoader::Load(std::string_view name, Surface& target) {
    const std::string upperName = sjis::UpperCase(name);
    const auto location = archives_.Find(ArchiveFamily::Pictures, upperName);
    // A missing name is reported by the return value alone; warnings are kept for entries that
    // exist but fail.
    if (!location) return false;
    auto describe = [&] {
        return "picture " + sjis::ToUtf8(upperName) + " in " +
               archives_.PathOf(location->archive).string();
    };
    // The entry's recorded size bounds what is read; a packed picture's own
    // header then says how much of it is token data.
    if (!archives_.ReadInto(*location, entry_)) {
        diagnostics_.Warning(describe() + " cannot be read");
        return false;
    }
    std::string reason;
    // The archive the entry was found in picks the decoder, not the name or the data.
    const bool decoded = location->archive == ArchiveId::JpegPictures
                             ? jpeg_.Decode(entry_, target, &reason)
                             : DecodePackedPicture(entry_, target, &reason);
    if (!decoded) diagnostics_.Warning(describe() + " is damaged: " + reason);
    return decoded;
}

}  // namespace varnok

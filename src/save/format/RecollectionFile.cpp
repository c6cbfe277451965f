/*
 * Converts the recollection slots to and from a file image of fixed size, in which the scene
 * numbers of all slots come first and the names of all slots follow. Both functions walk the slots
 * in that same order, so a change to the layout has to be made in both.
 */
#include "save/format/RecollectionFile.hpp"

#include <cstring>

#include "core/ByteReader.hpp"
#include "core/ByteWriter.hpp"

namespace varnok {

std::optional<RecollectionFile> ParseRecollectionFile(std::span<const std::uint8_t> bytes,
                                                      std::string* error) {
    // Only the exact size is accepted. The error pointer is written without a test, so callers
    // must pass a real string.
    if (bytes.size() != kRecollectionFileSize) {
        *error = std::to_string(bytes.size()) + " bytes: the recollection slots file has " +
                 std::to_string(kRecollectionFileSize);
        return std::nullopt;
    }
    ByteReader in(bytes);
    RecollectionFile file;
    for (RecollectionSlot& slot : file.slots)
        for (std::int32_t& scene : slot.scenes)
            scene = in.I32();
    for (int i = 0; i < kRecollectionSlots; ++i) {
        auto& name = file.slots[static_cast<std::size_t>(i)].name.Bytes();
        // Taken before the read, so that the message gives the start of the name.
        const std::size_t offset = in.Position();
        const auto field = in.Bytes(name.size());
        // The length is compared first, so the search and the copy below work on a full field.
        if (field.size() != name.size() || !std::memchr(field.data(), 0, field.size())) {
            *error = "slot " + std::to_string(i) + " name (at offset " + std::to_string(offset) +
                     ") has no terminating NUL";
            return std::nullopt;
        }
        std::memcpy(name.data(), field.data(), name.size());
    }
    return file;
}

std::vector<std::uint8_t> SerializeRecollectionFile(const RecollectionFile& file) {
    ByteWriter out;
    out.Data().reserve(kRecollectionFileSize);
    for (const RecollectionSlot& slot : file.slots)
        for (const std::int32_t scene : slot.scenes)
            out.I32(scene);
    // Names are written at full width, including the bytes after the NUL, so a parsed file keeps
    // them when it is written again.
    for (const RecollectionSlot& slot : file.slots)
        out.Bytes({reinterpret_cast<const std::uint8_t*>(slot.name.Bytes().data()),
                   slot.name.Bytes().size()});
    return std::move(out.Data());
}

}  // namespace varnok

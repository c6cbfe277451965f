#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "resources/format/ArchiveIndex.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    for (auto layout : {varnok::IndexLayout::Script, varnok::IndexLayout::Media}) {
        if (auto index = varnok::ParseArchiveIndex(layout, bytes, &error)) {
            for (const auto& entry : index->entries) {
                // Every entry the parser accepts lies inside the archive.
                if (static_cast<std::size_t>(entry.offset) + static_cast<std::size_t>(entry.size) >
                    size)
                    __builtin_trap();
            }
            index->Find("MAIN");
        }
    }
    return 0;
}

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "resources/format/ArchiveIndex.hpp"

namespace {

// Longer inputs are read the same way, only more slowly; the cap keeps the
// fuzzer above a thousand runs a second.
constexpr std::size_t kMaxInputBytes = 64 << 10;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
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

#include <cstddef>
#include <cstdint>
#include <span>

#include "extras/ViewerLists.hpp"

namespace {

// Longer inputs are read the same way, only more slowly; the cap keeps the
// fuzzer above a thousand runs a second.
constexpr std::size_t kMaxInputBytes = 16 << 10;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    const auto lists = varnok::ParseViewerLists(std::span<const std::uint8_t>(data, size));
    for (const auto& name : lists.pictures)
        (void)lists.PictureNumber(name);
    return 0;
}

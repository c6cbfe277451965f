#include <cstddef>
#include <cstdint>
#include <span>

#include "extras/ViewerLists.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lists = varnok::ParseViewerLists(std::span<const std::uint8_t>(data, size));
    for (const auto& name : lists.pictures)
        (void)lists.PictureNumber(name);
    return 0;
}

#include <cstddef>
#include <cstdint>

#include "graphics/format/BmpPicture.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    varnok::DecodeBmp({data, size});
    return 0;
}

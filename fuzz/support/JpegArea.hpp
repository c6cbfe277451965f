#pragma once

#include <turbojpeg.h>

#include <cstdint>
#include <span>

namespace varnok::fuzz {

// The pixels a JPEG stream's header declares (what decoding it would fill),
// read by the library the decoders use; 0 when the header does not read.
inline std::uint64_t JpegDeclaredPixels(std::span<const std::uint8_t> jpeg) {
    static const tjhandle handle = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (handle == nullptr || jpeg.empty() ||
        tjDecompressHeader3(handle, jpeg.data(), static_cast<unsigned long>(jpeg.size()), &width,
                            &height, &subsampling, &colourspace) != 0)
        return 0;
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
}

}  // namespace varnok::fuzz

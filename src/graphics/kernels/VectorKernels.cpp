#include "graphics/kernels/Kernels.hpp"

namespace varnok::kernels {

// The vector forms are not built yet.
const RowKernels* Sse2Kernels() {
    return nullptr;
}
const RowKernels* Avx2Kernels() {
    return nullptr;
}

}  // namespace varnok::kernels

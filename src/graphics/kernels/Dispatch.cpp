/*
 * Tries AVX2, then SSE2, then the portable set on the first call and keeps that choice for later
 * calls.
 */
#include "graphics/kernels/Kernels.hpp"

namespace varnok::kernels {

const RowKernels& ActiveKernels() {
    static const RowKernels& active = [&]() -> const RowKernels& {
        if (const RowKernels* avx2 = Avx2Kernels()) return *avx2;
        if (const RowKernels* sse2 = Sse2Kernels()) return *sse2;
        return PortableKernels();
    }();
    return active;
}

}  // namespace varnok::kernels

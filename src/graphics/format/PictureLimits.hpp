#pragma once

namespace varnok {

// Pictures wider or taller than this are taken for damage by every decoder,
// before anything is allocated for them.
inline constexpr int kMaxPictureSide = 16384;

}  // namespace varnok

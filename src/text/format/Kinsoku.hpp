#pragma once

#include <cstdint>

namespace varnok {

// Whether a two-byte Shift-JIS character may not begin a line (closing
// brackets, punctuation, small kana and the like): it may hang past the
// column limit instead. Single-byte characters never are.
bool IsKinsoku(std::uint32_t code);

}  // namespace varnok

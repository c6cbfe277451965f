#pragma once

#include <string>
#include <string_view>

namespace varnok {

// UTF-8 to code points. Malformed or cut-off sequences, overlong forms,
// surrogates and values above U+10FFFF each become one U+FFFD, so that any
// bytes decode and a damaged message still shows where it was damaged.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace varnok

#pragma once

#include <string>

#include "core/Surface.hpp"

namespace varnok::test {

// Compares a frame with tests/golden/NAME.png. With VARNOK_UPDATE_GOLDEN=1 in
// the environment the file is (re)written instead; a missing file is never
// made silently. Returns an empty string on a match, else what differs.
std::string CompareWithGolden(const Surface& frame, const std::string& name);

}  // namespace varnok::test

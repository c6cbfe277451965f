#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace varnok::test {

// The ramp codec decoded one code and one sample at a time, with every check
// made at every sample: the plain reading of the format that the engine's
// faster decoder is held to.
std::optional<std::vector<std::int16_t>> ReferenceDecodeWadyRamp(
    std::span<const std::uint8_t> object);

}  // namespace varnok::test

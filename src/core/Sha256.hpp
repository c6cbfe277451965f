#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace varnok {

// SHA-256, used to fingerprint the displayed frame in state dumps and tests.
std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> data);
std::string Sha256Hex(std::span<const std::uint8_t> data);

}  // namespace varnok

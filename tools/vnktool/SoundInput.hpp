#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sound/format/PcmSound.hpp"

namespace varnok::vnktool {

// Reads a 16-bit PCM WAV file; nullopt with a message starting with the path
// when it cannot be read or is not such a file.
std::optional<PcmSound> ReadWavFile(const std::filesystem::path& path, std::string* error);

// A loop point: a frame number in decimal, blanks around it allowed.
std::optional<std::uint32_t> ParseLoopFrame(std::string_view text);

// "SNR 38.2 dB", or "SNR inf dB (exact)" when nothing was lost.
std::string DescribeSnr(double snrDb);

}  // namespace varnok::vnktool

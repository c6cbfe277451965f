#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sound/format/PcmSound.hpp"

namespace varnok {

// RIFF WAVE files of 16-bit PCM, one or two channels: what the tool reads
// sounds from and writes decoded sounds to.

// Reads the "fmt " and "data" chunks and skips any others. A file that is
// not RIFF WAVE, holds another sample format, or whose chunks are cut short
// gives nullopt with the reason in `error`.
std::optional<PcmSound> ReadWav(std::span<const std::uint8_t> file, std::string* error);

// A canonical 44-byte header and the samples. The sound must have one or two
// channels and fit a RIFF file (under 4 GiB).
std::vector<std::uint8_t> WriteWav(const PcmSound& sound);

}  // namespace varnok

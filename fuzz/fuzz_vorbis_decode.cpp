#include <cstddef>
#include <cstdint>
#include <span>

#include "sound/format/VorbisDecode.hpp"

namespace {

// Longer inputs are read the same way, only more slowly; the cap keeps the
// fuzzer above a thousand runs a second.
constexpr std::size_t kMaxInputBytes = 64 << 10;

}  // namespace

// Decodes the input as an Ogg Vorbis voice from memory. What decodes has one
// or two channels, a rate, and whole frames.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    const auto sound = varnok::DecodeVorbis(std::span<const std::uint8_t>(data, size));
    if (!sound) return 0;
    if (sound->channels < 1 || sound->channels > 2 || sound->rate == 0) __builtin_trap();
    if (sound->samples.size() % sound->channels != 0) __builtin_trap();
    return 0;
}

/*
 * Reads WAV files and loop frame numbers and words a signal-to-noise figure; bad input comes back
 * as nullopt, with a message only from ReadWavFile.
 */
#include "vnktool/SoundInput.hpp"

#include <cmath>
#include <cstdio>

#include "core/Decimal.hpp"
#include "sound/format/Wav.hpp"
#include "vnktool/CommandLine.hpp"

namespace varnok::vnktool {

std::optional<PcmSound> ReadWavFile(const std::filesystem::path& path, std::string* error) {
    const auto bytes = ReadInputFile(path, error);
    if (!bytes) return std::nullopt;
    std::string reason;
    auto sound = ReadWav(*bytes, &reason);
    if (!sound) *error = path.string() + ": " + reason;
    return sound;
}

std::optional<std::uint32_t> ParseLoopFrame(std::string_view text) {
    const auto value = ParseDecimal(text);
    // Signs are looked for separately, since "-0" is not below zero.
    if (!value || *value < 0 || text.find_first_of("+-") != text.npos) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::string DescribeSnr(double snrDb) {
    // isinf also accepts minus infinity, which must not be called exact.
    if (std::isinf(snrDb) && snrDb > 0) return "SNR inf dB (exact)";
    char text[32];
    std::snprintf(text, sizeof text, "SNR %.1f dB", snrDb);
    return text;
}

}  // namespace varnok::vnktool

#include <cstddef>
#include <cstdint>
#include <span>

#include "extras/format/FlashbackScript.hpp"

namespace {

// Longer inputs are read the same way, only more slowly; the cap keeps the
// fuzzer above a thousand runs a second.
constexpr std::size_t kMaxInputBytes = 16 << 10;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    const auto flashback = varnok::ParseFlashbackScript(std::span<const std::uint8_t>(data, size));
    const auto all = [](int) { return true; };
    for (const auto& chapter : flashback.chapters)
        for (const auto& section : chapter)
            (void)varnok::LayOutSceneList(flashback, section, all);
    for (std::size_t i = 0; i < flashback.entries.size() && i < 64; ++i)
        (void)varnok::ScenesToMark(flashback, flashback.entries[i].script);
    return 0;
}

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "script/format/ClickMapScript.hpp"

namespace {

// Longer inputs are read the same way, only more slowly; the cap keeps the
// fuzzer above a thousand runs a second.
constexpr std::size_t kMaxInputBytes = 16 << 10;

}  // namespace

// The "map" data script as a click map reads it: the section named by the
// input's first line, looked up in the rest.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    const std::span<const std::uint8_t> bytes(data, size);
    std::size_t split = 0;
    while (split < size && split < 32 && data[split] != 0)
        ++split;
    const std::string_view name(reinterpret_cast<const char*>(data), split);
    const auto rest = bytes.subspan(split < size ? split + 1 : size);
    if (const auto section = varnok::ParseClickMapSection(rest, name)) {
        if (section->areas.size() > varnok::kClickMapAreaLimit) __builtin_trap();
        for (const varnok::ClickArea& area : section->areas)
            if (area.left > area.right || area.top > area.bottom) __builtin_trap();
    }
    return 0;
}

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "extras/format/CreditsRollLayout.hpp"
#include "extras/format/TextScrollScript.hpp"

namespace {

// Longer inputs are read the same way, only more slowly; the cap keeps the
// fuzzer above a thousand runs a second.
constexpr std::size_t kMaxInputBytes = 16 << 10;

}  // namespace

// The same bytes as a roll file, "sroll" and "endroll".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    const std::span<const std::uint8_t> script(data, size);
    varnok::RollBlock block;
    varnok::RollClock clock;
    for (const varnok::RollStep& step : varnok::ParseCreditsRoll(script)) {
        block.Apply(step);
        if (const auto* wait = std::get_if<varnok::RollWait>(&step))
            (void)varnok::NextRollSleep(0, clock.Deadline(*wait));
        if (std::holds_alternative<varnok::RollPut>(step)) {
            const std::vector<int> widths(block.lines.size(), 123);
            (void)varnok::PlaceRollBlock(block, widths);
        }
    }
    const auto scroll = varnok::ParseTextScroll(script);
    const int lines = static_cast<int>(scroll.size());
    (void)varnok::TextScrollVisibleLines(lines, varnok::TextScrollLastOffset(lines));
    const auto roll = varnok::ParseEndRoll(script);
    const int credits = static_cast<int>(roll.lines.size());
    (void)varnok::EndRollVisibleLines(credits, varnok::EndRollScrollEnd(credits));
    return 0;
}

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "devtools/EditHistory.hpp"

namespace {

// Longer inputs are read the same way, only more slowly; the cap keeps the
// fuzzer above a thousand runs a second.
constexpr std::size_t kMaxInputBytes = 16 << 10;

}  // namespace

// A script source as the script editor reads it: its history block is found,
// replaced and found again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    namespace eh = varnok::edit_history;
    const auto lines = eh::SplitLines({reinterpret_cast<const char*>(data), size});
    const auto history = eh::DialogLines(";new", eh::ExistingHistory(lines));
    if (history.size() > eh::kMaxHistoryLines) __builtin_trap();
    const auto saved = eh::WithHistoryBlock(lines, history);
    if (eh::ExistingHistory(saved).empty()) __builtin_trap();
    for (const auto& line : lines)
        (void)eh::CategoryOfLine(line);
    return 0;
}

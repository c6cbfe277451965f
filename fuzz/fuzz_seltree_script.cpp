#include <cstddef>
#include <cstdint>
#include <span>

#include "extras/format/SelectionTreeMenu.hpp"

namespace {

// Longer inputs are read the same way, only more slowly; the cap keeps the
// fuzzer above a thousand runs a second.
constexpr std::size_t kMaxInputBytes = 16 << 10;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    const auto trees = varnok::ParseSelectionTrees(std::span<const std::uint8_t>(data, size));
    const auto even = [](int n) { return n % 2 == 0; };
    for (const varnok::TreeSection& tree : trees.sections) {
        const auto rows = varnok::TreeMenuRows(tree, even);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const auto children = varnok::TreeChildren(tree, rows[row], even);
            const int top =
                varnok::TreeChildTop(static_cast<int>(children.size()), static_cast<int>(row));
            (void)varnok::TreePointAt(600, 300, static_cast<int>(rows.size()), top);
            for (const int child : children)
                (void)varnok::SplitTreeTarget(tree.entries[child].target);
        }
    }
    return 0;
}

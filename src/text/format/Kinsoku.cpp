/*
 * Looks character codes up in a fixed table, which PlaceCharacter uses to let some characters hang
 * past the column limit.
 */
#include "text/format/Kinsoku.hpp"

#include <algorithm>
#include <array>

namespace varnok {

namespace {

// 　、。？！ー～）」』％♪, ぁぃぅぇぉっゃゅょゎ, ァィゥェォッャュョヮヶ.
constexpr std::array<std::uint16_t, 33> kKinsokuCodes = {
    0x8140, 0x8141, 0x8142, 0x8148, 0x8149, 0x815B, 0x8160, 0x816A, 0x8176, 0x8178, 0x8193,
    0x81F4, 0x829F, 0x82A1, 0x82A3, 0x82A5, 0x82A7, 0x82C1, 0x82E1, 0x82E3, 0x82E5, 0x82EC,
    0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8362, 0x8383, 0x8385, 0x8387, 0x838E, 0x8396,
};

}  // namespace

// The whole code is compared, so a single-byte one matches nothing: the smallest entry is 0x8140.
bool IsKinsoku(std::uint32_t code) {
    return std::find(kKinsokuCodes.begin(), kKinsokuCodes.end(), code) != kKinsokuCodes.end();
}

}  // namespace varnok

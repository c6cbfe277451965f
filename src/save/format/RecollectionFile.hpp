#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/FixedText.hpp"

namespace varnok {

// "kaiso.dat": the ten recollection slots (playlists) of the scene
// recollection screen. The game writes it with every system-data save and
// never reads it back; vnktool shows it.
constexpr std::size_t kRecollectionFileSize = 2640;
constexpr int kRecollectionSlots = 10;
constexpr int kRecollectionSlotScenes = 50;

struct RecollectionSlot {
    std::array<std::int32_t, kRecollectionSlotScenes> scenes{};  // 0 = empty
    FixedText<64> name;                                          // empty shows as "Record Slot %d"
};

// The 500 scene numbers slot by slot, then the ten 64-byte names.
struct RecollectionFile {
    std::array<RecollectionSlot, kRecollectionSlots> slots;
};

// Reads "kaiso.dat"; another size or a name without its NUL is refused.
std::optional<RecollectionFile> ParseRecollectionFile(std::span<const std::uint8_t> bytes,
                                                      std::string* error);

std::vector<std::uint8_t> SerializeRecollectionFile(const RecollectionFile& file);

}  // namespace varnok

#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "save/format/RecollectionFile.hpp"
#include "save/format/SlotFile.hpp"
#include "save/format/SystemData.hpp"

namespace varnok::vnktool {

// Every field of a save file, one "name: value" line each. Texts are shown in
// UTF-8; big banks as their set bits or non-zero values, so that the listing
// of a fresh game stays short.
void PrintSlotFile(const SlotFile& slot, std::ostream& out);
void PrintSystemData(const SystemDataFile& data, std::ostream& out);
void PrintRecollectionFile(const RecollectionFile& file, std::ostream& out);

// The numbers of the set bits (bit n is bit n mod 8 of byte n div 8), runs
// written "first-last"; "none" when no bit is set.
std::string SetBits(std::span<const std::uint8_t> bytes);

// "zero" for a block of zero bytes, else the offsets and values of the bytes
// that are not.
std::string SpareBytes(std::span<const std::uint8_t> bytes);

// A Shift-JIS field for the listing.
std::string Text(std::string_view sjisText);

}  // namespace varnok::vnktool

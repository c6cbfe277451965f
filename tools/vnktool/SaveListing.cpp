/*
 * Formats save data as "name: value" lines, with system data and recollection slots each having a
 * print function. Large banks are shortened by SetBits and SpareBytes, which collect their parts
 * as strings and let List join them or put a word in place of nothing.
 */
#include "vnktool/SaveListing.hpp"

#include <cstdio>

#include "core/ShiftJis.hpp"

namespace varnok::vnktool {

namespace {

// Needs n below eight times the byte count, as nothing is checked here. Bit 10 is bit 2 of byte 1.
bool BitAt(std::span<const std::uint8_t> bytes, std::size_t n) {
    return (bytes[n / 8] >> (n % 8)) & 1;
}

std::string List(std::string_view separator, std::string_view empty, const auto& items) {
    std::string text;
    for (const std::string& item : items) {
        // The separator depends on text gathered so far, so the items must not be empty strings;
        // callers pass only non-empty ones.
        if (!text.empty()) text += separator;
        text += item;
    }
    return text.empty() ? std::string(empty) : text;
}

}  // namespace

std::string SetBits(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> runs;
    const std::size_t bits = bytes.size() * 8;
    // Runs cross byte borders: the bytes 0x80 0x01 give "7-8", and 0x0E 0x01 give "1-3 8".
    for (std::size_t n = 0; n < bits;) {
        if (!BitAt(bytes, n)) {
            ++n;
            continue;
        }
        std::size_t last = n;
        while (last + 1 < bits && BitAt(bytes, last + 1))
            ++last;
        runs.push_back(last == n ? std::to_string(n)
                                 : std::to_string(n) + "-" + std::to_string(last));
        n = last + 1;
    }
    return List(" ", "none", runs);
}

std::string SpareBytes(std::span<const std::uint8_t> bytes) {
    // The bytes 0, 5, 0, 255 give "1=5 3=255".
    std::vector<std::string> set;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != 0) set.push_back(std::to_string(i) + "=" + std::to_string(bytes[i]));
    return List(" ", "zero", set);
}

std::string Text(std::string_view sjisText) {
    return sjis::ToUtf8(sjisText);
}

void PrintSystemData(const SystemDataFile& data, std::ostream& out) {
    // Offsets in the output count from the start of the spare part: byte 251 of pictureSeen is
    // shown as offset 1.
    const auto spare = [](const auto& block, std::size_t from, std::size_t count) {
        return SpareBytes(std::span<const std::uint8_t>(block).subspan(from, count));
    };
    out << "file: system data\n";
    // Room for "0x", eight hex digits and the closing zero.
    char crc[11];
    std::snprintf(crc, sizeof crc, "0x%08X", static_cast<unsigned>(SystemDataCrc(data)));
    out << "crc: " << crc << "\n";
    out << "eFlags: " << SetBits(data.eFlags) << "\n";
    // The first 250 bytes are bits 0 to 1999; the 2 bytes after them are listed as spare, so that
    // stray values there still show.
    out << "pictureSeen: " << SetBits(std::span<const std::uint8_t>(data.pictureSeen).first(250))
        << "\n";
    out << "pictureSeen.spare: " << spare(data.pictureSeen, 250, 2) << "\n";
    out << "displayCounter: " << DisplayCounter(data) << "\n";
    out << "sceneSeen: " << SetBits(std::span<const std::uint8_t>(data.sceneSeen).first(250))
        << "\n";
    out << "sceneSeen.spare: " << spare(data.sceneSeen, 250, 6) << "\n";
    out << "readMarks: " << SetBits(data.readMarks) << "\n";
}

void PrintRecollectionFile(const RecollectionFile& file, std::ostream& out) {
    out << "file: recollection slots\n";
    for (int i = 0; i < kRecollectionSlots; ++i) {
        const RecollectionSlot& slot = file.slots[static_cast<std::size_t>(i)];
        const std::string key = "slot[" + std::to_string(i) + "]";
        out << key << ".name: " << Text(slot.name.View()) << "\n";
        // Scenes by position: a playlist may have gaps, so each non-empty
        // entry is shown with its place.
        std::vector<std::string> scenes;
        // Scene 0 marks an empty place: 12, 0, 7 at the start give "0=12 2=7".
        for (int k = 0; k < kRecollectionSlotScenes; ++k)
            if (const std::int32_t scene = slot.scenes[static_cast<std::size_t>(k)]; scene != 0)
                scenes.push_back(std::to_string(k) + "=" + std::to_string(scene));
        out << key << ".scenes: " << List(" ", "none", scenes) << "\n";
    }
}

}  // namespace varnok::vnktool

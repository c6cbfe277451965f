#include "vnktool/EntryFileNames.hpp"

#include <filesystem>

namespace varnok::vnktool {

namespace {

// Room for an extension, a duplicate suffix and the temporary-file decoration
// of an atomic write within the usual 255-byte limit of a file name.
constexpr std::size_t kMaxBaseBytes = 200;

bool StartsWith(std::span<const std::uint8_t> data, std::initializer_list<std::uint8_t> magic) {
    if (data.size() < magic.size()) return false;
    std::size_t i = 0;
    for (std::uint8_t b : magic)
        if (data[i++] != b) return false;
    return true;
}

// The longest prefix of at most `maxBytes` that does not cut a UTF-8 sequence.
std::string_view CutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<std::uint8_t>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

}  // namespace

std::string_view GuessExtension(std::span<const std::uint8_t> data) {
    if (StartsWith(data, {0xFF, 0xD8, 0xFF})) return ".jpg";
    if (StartsWith(data, {'O', 'g', 'g', 'S'})) return ".ogg";
    if (StartsWith(data, {'W', 'A', 'D', 'Y'})) return ".wady";
    return ".bin";
}

std::string SafeFileBase(std::string_view utf8Name) {
    std::string base(CutUtf8(utf8Name, kMaxBaseBytes));
    for (char& c : base)
        if (c == '/' || c == '\0') c = '_';
    // "." and ".." only name folders when nothing follows them; an extension
    // always follows, but an empty base would give a hidden file.
    if (base.empty()) base = "_";
    return base;
}

std::string UniqueFileNames::Claim(std::string_view base, std::string_view extension) {
    std::string name = std::string(base) + std::string(extension);
    for (int suffix = 2; used_.contains(name) || name == "." || name == ".."; ++suffix)
        name = std::string(base) + "~" + std::to_string(suffix) + std::string(extension);
    used_.insert(name);
    return name;
}

std::string EntryNameOfFile(std::string_view fileName) {
    return std::filesystem::path(std::string(fileName)).stem().string();
}

}  // namespace varnok::vnktool

/*
 * Holds the list of archives a build wrote and converts it to and from text. Parsing splits the
 * text into lines, keeps those that ParseRecord accepts and adds them through Put, so that a name
 * has one record at most. RecordOf and Matches belong together: the first takes size and digest
 * from the bytes, the second compares other bytes with them.
 */
#include "vnktool/BuildManifest.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/Sha256.hpp"
#include "core/ShiftJis.hpp"
#include "resources/format/ArchiveFamilies.hpp"

namespace varnok::vnktool {

namespace {

// Each line has to begin with '#', the mark by which ParseBuildManifest skips it.
constexpr std::string_view kHeading =
    "# The archives vnktool build wrote into this folder: name, size, SHA-256.\n"
    "# A later build replaces or removes only these; it leaves every other file alone.\n";
constexpr std::size_t kSha256HexDigits = 64;

bool IsLowerHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A run of spaces separates like a single one, and spaces at either end yield no empty word. The
// words are views into `line`, so its text must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<ManifestRecord> ParseRecord(std::string_view line) {
    // Lets a manifest saved with CRLF line ends parse as well; otherwise the '\r' would stick to
    // the digest and spoil its length.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> words = Words(line);
    if (words.size() != 3 || !IsGameArchiveName(words[0])) return std::nullopt;
    ManifestRecord record{std::string(words[0]), 0, std::string(words[2])};
    const std::string_view size = words[1];
    const auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), record.size);
    // The whole word must be a number: "12a" stops at the a, and a size beyond 64 bits sets `ec`.
    // Either way the line is dropped.
    if (ec != std::errc() || end != size.data() + size.size()) return std::nullopt;
    // Upper-case digits are refused because Matches compares digests as plain strings.
    if (record.sha256.size() != kSha256HexDigits || !IsLowerHex(record.sha256)) return std::nullopt;
    return record;
}

}  // namespace

const ManifestRecord* BuildManifest::Find(std::string_view fileName) const {
    for (const ManifestRecord& record : records)
        if (sjis::EqualsIgnoreCase(record.fileName, fileName)) return &record;
    return nullptr;
}

void BuildManifest::Put(ManifestRecord record) {
    // `record` is the function's own copy, so the name passed on stays valid while the old entry
    // is erased. A replaced record moves to the end of the list.
    Remove(record.fileName);
    records.push_back(std::move(record));
}

void BuildManifest::Remove(std::string_view fileName) {
    std::erase_if(records, [fileName](const ManifestRecord& record) {
        return sjis::EqualsIgnoreCase(record.fileName, fileName);
    });
}

ManifestRecord RecordOf(std::string fileName, std::span<const std::uint8_t> data) {
    return {std::move(fileName), data.size(), Sha256Hex(data)};
}

bool Matches(const ManifestRecord& record, std::span<const std::uint8_t> data) {
    // The digest is computed only when the sizes agree.
    return record.size == data.size() && record.sha256 == Sha256Hex(data);
}

BuildManifest ParseBuildManifest(std::string_view text) {
    BuildManifest manifest;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a further newline find returns npos, and the minimum turns that into the end of
        // the text. A last line without a newline is thus read, and `start` then lies past the end
        // and stops the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        if (!line.starts_with('#'))
            if (auto record = ParseRecord(line)) manifest.Put(std::move(*record));
        start = end + 1;
    }
    return manifest;
}

std::string FormatBuildManifest(const BuildManifest& manifest) {
    std::vector<const ManifestRecord*> sorted;
    for (const ManifestRecord& record : manifest.records)
        sorted.push_back(&record);
    // Sorts pointers, which leaves the manifest's own order alone and makes the text independent
    // of the order in which archives were written.
    std::sort(sorted.begin(), sorted.end(),
              [](const auto* a, const auto* b) { return a->fileName < b->fileName; });
    std::string text(kHeading);
    for (const ManifestRecord* record : sorted)
        text += record->fileName + " " + std::to_string(record->size) + " " + record->sha256 + "\n";
    return text;
}

bool IsGameArchiveName(std::string_view fileName) {
    // Relies on the ArchiveId values running from 0 up to Count without a gap.
    for (int i = 0; i < static_cast<int>(ArchiveId::Count); ++i)
        if (sjis::EqualsIgnoreCase(fileName, ArchiveFileName(static_cast<ArchiveId>(i))))
            return true;
    return false;
}

}  // namespace varnok::vnktool

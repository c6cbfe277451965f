/*
 * Hands out scripts as NUL-ended lines, from a registered plain-text source first and from the
 * script archives otherwise. UseSource only records a path; the file is opened afresh at each
 * Read, so later edits are picked up. A source that fails falls through to the archives, whose
 * bytes are transformed before they are returned. LoadData puts the same result into the one
 * shared buffer and rewinds it.
 */
#include "resources/ScriptLoader.hpp"

#include <algorithm>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "resources/ArchiveSet.hpp"

namespace varnok {

// Drops one CR before each LF and turns the LF into a NUL: A CR LF B becomes A 0 B 0. An empty
// line gives a lone 0, and a text that ends in LF gets no extra line.
std::vector<std::uint8_t> ScriptBytesFromSource(std::string_view sjisText) {
    std::vector<std::uint8_t> bytes;
    // The spare byte is for a last line without LF: A LF B is 3 bytes in and 4 out.
    bytes.reserve(sjisText.size() + 1);
    for (std::size_t start = 0; start < sjisText.size();) {
        std::size_t end = sjisText.find('\n', start);
        if (end == std::string_view::npos) end = sjisText.size();
        std::string_view line = sjisText.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.push_back(0);
        start = end + 1;
    }
    return bytes;
}

void ScriptLoader::UseSource(std::string_view name, std::filesystem::path source) {
    sources_[sjis::UpperCase(name)] = std::move(source);
}

std::optional<std::vector<std::uint8_t>> ScriptLoader::ReadSource(
    std::string_view name, const std::filesystem::path& source) {
    const auto text = ReadWholeFile(source);
    if (!text) {
        diagnostics_.Warning(source.string() + ": cannot read the edited source of script \"" +
                             sjis::ToUtf8(name) + "\"; the archive's version is used");
        return std::nullopt;
    }
    auto bytes = ScriptBytesFromSource(
        std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    // Measured after conversion, as dropping the CRs can bring a file under the limit.
    if (bytes.size() > kScriptBufferSize) {
        diagnostics_.Warning(source.string() + ": the edited source of script \"" +
                             sjis::ToUtf8(name) + "\" is " + std::to_string(bytes.size()) +
                             " bytes, more than the 262144 a script may have; the archive's "
                             "version is used");
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ScriptLoader::Read(std::string_view name) {
    const std::string upper = sjis::UpperCase(name);
    if (const auto source = sources_.find(upper); source != sources_.end())
        if (auto bytes = ReadSource(name, source->second)) return bytes;
    const auto location = archives_.Find(ArchiveFamily::Scripts, upper);
    if (!location) return std::nullopt;
    if (static_cast<std::size_t>(location->size) > kScriptBufferSize) {
        diagnostics_.Warning("script \"" + sjis::ToUtf8(name) + "\" is " +
                             std::to_string(location->size) +
                             " bytes, more than the 262144 a script may have; not loaded");
        return std::nullopt;
    }
    auto bytes = archives_.Read(*location);
    if (!bytes) {
        diagnostics_.Warning(archives_.PathOf(location->archive).string() +
                             ": cannot read script \"" + sjis::ToUtf8(name) + "\"");
        return std::nullopt;
    }
    // Only archive bytes need this; a source is plain text already.
    TransformScriptBytes(*bytes);
    return bytes;
}

bool ScriptLoader::LoadData(std::string_view name) {
    const auto bytes = Read(name);
    if (!bytes) return false;
    // Text of a longer earlier script may remain behind the copied bytes, so data.size marks the
    // end. The copy has no bounds check and relies on the limit in Read.
    std::copy(bytes->begin(), bytes->end(), data.text.begin());
    data.size = static_cast<std::int32_t>(bytes->size());
    data.readPosition = 0;
    return true;
}

}  // namespace varnok

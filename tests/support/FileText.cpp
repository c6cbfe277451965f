/*
 * Copies the bytes ReadWholeFile gives into a string one for one, or falls back to the caller's
 * text.
 */
#include "support/FileText.hpp"

#include "core/Files.hpp"

namespace varnok::test {

std::string ReadText(const std::filesystem::path& file, std::string_view ifMissing) {
    const auto bytes = ReadWholeFile(file);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string(ifMissing);
}

}  // namespace varnok::test

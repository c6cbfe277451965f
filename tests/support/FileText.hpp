#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace varnok::test {

// A file's bytes as text; `ifMissing` when it cannot be read.
std::string ReadText(const std::filesystem::path& file, std::string_view ifMissing = "");

}  // namespace varnok::test

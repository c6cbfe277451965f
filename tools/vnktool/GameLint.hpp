#pragma once

#include <filesystem>

#include "vnktool/LintFinding.hpp"

namespace varnok::vnktool {

// Checks a built game folder: every scenario script of its script archives
// (the data scripts aside) against the archives and files of the folder and
// the character grid of its configuration. The findings come sorted by file
// and line; a damaged archive or entry is a finding of its own.
LintFindings LintGameFolder(const std::filesystem::path& gameFolder);

}  // namespace varnok::vnktool

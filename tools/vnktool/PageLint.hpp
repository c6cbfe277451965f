#pragma once

#include <string>
#include <string_view>

#include "resources/format/GameConfig.hpp"
#include "vnktool/LintFinding.hpp"

namespace varnok::vnktool {

// Types the story text of the script `text` onto a simulated page in the
// configured character grid, line after line as the script stands, and
// reports text that runs past the text window's last row or its column
// limit. Waits, "▼" and "▽" clear the page as they do when played; text
// inserted at run time (string slots, values) is not known and counts as
// nothing. `scriptName` is UTF-8.
void LintScriptPages(const std::string& scriptName, std::string_view text, const GameConfig& config,
                     LintFindings& findings);

}  // namespace varnok::vnktool

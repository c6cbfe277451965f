#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/format/ArchiveFamilies.hpp"
#include "vnktool/LintFinding.hpp"

namespace varnok::vnktool {

// What the checks of one script need to know about the rest of the game.
class LintLookups {
  public:
    virtual ~LintLookups() = default;
    virtual bool Holds(ArchiveFamily family, std::string_view name) const = 0;
    // The loaded text of a script (NUL-separated Shift-JIS lines); nullopt
    // when no script archive holds it.
    virtual std::optional<std::string_view> Script(std::string_view name) const = 0;
    // Whether the script `name` has the label `label` (compared without
    // regard to case). This looks through the whole script; a game's
    // lookups keep an index of each script's labels instead.
    virtual bool ScriptHasLabel(std::string_view name, std::string_view label) const;
    // Movies are files of the game folder, not archive entries.
    virtual bool MovieExists(std::string_view name) const = 0;
    // TACHI_TYPE 1: a sprite picture holds its mask in its right half.
    virtual bool SpritesCarryMasks() const = 0;
};

// The lines of a loaded script, without their NULs.
std::vector<std::string_view> ScriptLines(std::string_view text);

// Checks every line of the script `text` on its own and against the game:
// command keywords, labels, blocks, choices, line lengths and the entries
// and files the commands and text tags name. `scriptName` is UTF-8.
void LintScriptLines(const std::string& scriptName, std::string_view text,
                     const LintLookups& lookups, LintFindings& findings);

// The data scripts the `roll` commands of `text` name.
std::vector<std::string> RollFilesOf(std::string_view text);

}  // namespace varnok::vnktool

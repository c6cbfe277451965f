#pragma once

#include <filesystem>
#include <ostream>

#include "vnktool/BuildSteps.hpp"

namespace varnok::vnktool {

struct BuildOutputOptions {
    // Overwrite archives of the game folder that no build made (or that were
    // changed after a build made them) when the build writes one of their
    // names. Without it such a build is refused and writes nothing.
    bool replaceForeign = false;
    // Remove the game's archives that this build did not write. Without it
    // they are kept, with a warning: the game reads them beside the new ones.
    bool prune = false;
};

// Writes the plan's archives into the game folder, each atomically, then the
// build's record of them (kBuildManifestName). Archives an earlier build
// wrote and this one does not are removed, so that an old copy cannot take
// precedence over the new data; nothing else is removed unless `prune`.
// Returns the exit status, after reporting on `out` and `err`.
int WriteBuildOutput(const BuildPlan& plan, const std::filesystem::path& gameFolder,
                     const BuildOutputOptions& options, std::ostream& out, std::ostream& err);

}  // namespace varnok::vnktool

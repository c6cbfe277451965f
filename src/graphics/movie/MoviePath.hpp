#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varnok {

// Finds the movie file a script names (Shift-JIS, a path relative to the game
// folder with "\" or "/" between folders) inside `gameFolder`. Each part of
// the path is matched without regard to ASCII case, as a game copied from
// Windows media needs; a part that is not found under its UTF-8 form is
// looked up under its raw bytes too. Names that would leave the game folder
// are refused: absolute paths and drive letters, "..", and symbolic links
// that lead outside it. nullopt when the file is missing or refused, with the
// reason in `why` when given.
std::optional<std::filesystem::path> ResolveMoviePath(const std::filesystem::path& gameFolder,
                                                      std::string_view nameFromScript,
                                                      std::string* why = nullptr);

// The folder a script names inside `gameFolder`, found and refused as movie
// files are; nullopt when there is none.
std::optional<std::filesystem::path> ResolveGameSubfolder(const std::filesystem::path& gameFolder,
                                                          std::string_view nameFromScript);

}  // namespace varnok

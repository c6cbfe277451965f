/*
 * Turns a path written in a script into a real path inside the game folder. Resolve first refuses
 * names by their text alone, then walks the folders one part at a time with FindPart, and at last
 * checks with Inside where the result really lies. Both public functions use it and differ in
 * whether a file or a folder is wanted.
 */
#include "graphics/movie/MoviePath.hpp"

#include <system_error>
#include <vector>

#include "core/Files.hpp"
#include "core/ShiftJis.hpp"

namespace varnok {

namespace fs = std::filesystem;

namespace {

// Splits at "\" and "/", leaving the second byte of a two-byte character
// (which may be 0x5C) inside its character. Empty parts are dropped.
std::vector<std::string> SplitPath(std::string_view name) {
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(name[i]);
        // A lead byte takes the next byte with it unseen, so a 0x5C there does not split. A lead
        // byte at the very end has no partner and is added alone.
        if (sjis::IsLeadByte(byte) && i + 1 < name.size()) {
            parts.back() += name.substr(i, 2);
            ++i;
        } else if (byte == '\\' || byte == '/') {
            if (!parts.back().empty()) parts.emplace_back();
        } else {
            parts.back() += static_cast<char>(byte);
        }
    }
    if (parts.back().empty()) parts.pop_back();
    return parts;
}

std::optional<fs::path> FindPart(const fs::path& folder, const std::string& part, bool last) {
    // Names on Linux are UTF-8; a folder unpacked without conversion keeps
    // the Shift-JIS bytes.
    const std::string utf8 = sjis::ToUtf8(part);
    for (const std::string& name : {utf8, part}) {
        auto found =
            last ? FindFileIgnoringCase(folder, name) : FindFolderIgnoringCase(folder, name);
        if (found) return found;
        // Plain ASCII names are the same in both forms, so a second search would find nothing new.
        if (utf8 == part) break;
    }
    return std::nullopt;
}

// Compares whole path parts, not text, so "/games/ab" is not inside "/games/a". Both paths must be
// canonical, or links and ".." would mislead it.
bool Inside(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // the trailing separator of a folder path
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

std::optional<fs::path> Resolve(const fs::path& gameFolder, std::string_view nameFromScript,
                                std::string* why, bool folder) {
    const auto refuse = [&](const std::string& reason) -> std::optional<fs::path> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const std::string shown = sjis::ToUtf8(nameFromScript);
    if (nameFromScript.empty()) return refuse("no movie file named");
    if (nameFromScript.find('\0') != std::string_view::npos)
        return refuse("\"" + shown + "\": not a file name");
    if (nameFromScript[0] == '\\' || nameFromScript[0] == '/' ||
        (nameFromScript.size() >= 2 && nameFromScript[1] == ':'))
        return refuse("\"" + shown + "\": an absolute path leaves the game folder");
    const std::vector<std::string> parts = SplitPath(nameFromScript);
    for (const std::string& part : parts)
        if (part == "..") return refuse("\"" + shown + "\": \"..\" leaves the game folder");

    fs::path path = gameFolder;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == ".") continue;
        // Only the last part of a movie name is looked up as a file; the parts before it, and
        // every part of a folder name, must be folders.
        const auto found = FindPart(path, parts[i], !folder && i + 1 == parts.size());
        if (!found) return refuse("\"" + shown + "\": no such file in " + gameFolder.string());
        path = *found;
    }
    std::error_code ec;
    // Needed even after the walk: a name such as "." adds no part and leaves `path` at the game
    // folder, which is no movie file.
    if (folder ? !fs::is_directory(path, ec) : !fs::is_regular_file(path, ec))
        return refuse("\"" + shown + "\": no such file in " + gameFolder.string());
    // Symbolic links may point anywhere: where the file really is decides.
    const fs::path real = fs::canonical(path, ec);
    // The second call would clear the error of the first, so it is made only when the first
    // succeeded.
    const fs::path realFolder = ec ? fs::path() : fs::canonical(gameFolder, ec);
    if (ec || !Inside(real, realFolder))
        return refuse("\"" + shown + "\": leads outside the game folder");
    // Returned as found in the game folder; the canonical form serves only for the check.
    return path;
}

}  // namespace

std::optional<fs::path> ResolveMoviePath(const fs::path& gameFolder,
                                         std::string_view nameFromScript, std::string* why) {
    return Resolve(gameFolder, nameFromScript, why, false);
}

std::optional<fs::path> ResolveGameSubfolder(const fs::path& gameFolder,
                                             std::string_view nameFromScript) {
    return Resolve(gameFolder, nameFromScript, nullptr, true);
}

}  // namespace varnok

#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace varnok::vnktool {

// The file extension extract gives an entry, from its first bytes: ".jpg",
// ".ogg", ".wady" or ".bin". pack strips it again.
std::string_view GuessExtension(std::span<const std::uint8_t> data);

// Makes a file name base out of an entry name (UTF-8) that stays inside the
// folder it is written to: no "/" or NUL, never empty, and short enough for
// the file system once an extension and a suffix are added.
std::string SafeFileBase(std::string_view utf8Name);

// Hands out file names within one folder so that no two entries overwrite
// each other: a base already taken gets "~2", "~3" ... before its extension.
class UniqueFileNames {
  public:
    std::string Claim(std::string_view base, std::string_view extension);

  private:
    std::set<std::string> used_;
};

// The entry name pack gives a file: its name without the last extension.
std::string EntryNameOfFile(std::string_view fileName);

}  // namespace varnok::vnktool

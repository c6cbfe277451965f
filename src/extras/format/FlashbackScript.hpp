#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

// The scene-recollection list "sys_flashbak", read in upper case up to its
// ":END" line: after ":SETTING" one line per chapter naming its pages, then
// the pages, each a ":" section of "*" headings and "title,script" scenes.

enum class FlashbackLine : std::uint8_t {
    Section,  // ":" and a page's name
    Heading,  // "*" and a title ("*" alone is the empty heading)
    Scene,    // title and story script; any other line, an empty one included
    End,      // ":END"
};

struct FlashbackEntry {
    FlashbackLine kind = FlashbackLine::Scene;
    std::string text;    // the line as read (upper-cased)
    std::string title;   // what the list shows: section name, heading without "*", scene title
    std::string script;  // the scene's story script; empty for the other lines
};

struct FlashbackScript {
    // Each chapter's pages, by section name.
    std::vector<std::vector<std::string>> chapters;
    // One entry per line from the first page section on, ":END" included; an
    // entry's index is its scene number and its scene-seen bit.
    std::vector<FlashbackEntry> entries;

    // The index of the section line ":" + name, or nullopt.
    std::optional<int> SectionEntry(std::string_view name) const;
};

FlashbackScript ParseFlashbackScript(std::span<const std::uint8_t> script);

// The scene-seen bits that entering the story script `name` sets: its scene's
// and the nearest non-empty heading's above it. Empty when it is no scene.
std::vector<int> ScenesToMark(const FlashbackScript& flashback, std::string_view name);

// The scene list of one page: 3 columns of 166 pixels from x 25, rows of 15
// pixels from y 155, at most 150 cells. A heading starts a new row and takes
// all of it; a scene takes one cell whether it has been seen or not.
constexpr int kSceneListColumns = 3;
constexpr int kSceneListCells = 150;
constexpr int kSceneListLeft = 25, kSceneListTop = 155;
constexpr int kSceneCellWidth = 166, kSceneCellHeight = 15;

struct SceneCell {
    int cell = 0;   // row * 3 + column
    int entry = 0;  // the line's index (its scene number)
    bool heading = false;
};

// The cells drawn on the page whose section is `section`: the seen headings
// (drawn without "*") and the seen scenes.
std::vector<SceneCell> LayOutSceneList(const FlashbackScript& flashback, std::string_view section,
                                       const std::function<bool(int)>& sceneSeen);

struct ScenePoint {
    int x = 0, y = 0;
};
ScenePoint SceneCellOrigin(int cell);

// The cell under (x, y) inside the list's mouse area (x 25 to 522, y 155 to
// 574), or nullopt.
std::optional<int> SceneCellAt(int x, int y);

}  // namespace varnok

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

// What the game needs of the CG viewer's "view" data script before the viewer
// is ever opened: the numbered list of gallery pictures (section VIEW_1),
// whose seen bits the scenes set as they show them, and the replayable
// scenes of section VIEW_2 with the flag that entering their script sets.
struct ViewerLists {
    struct SceneFlag {
        std::string script;  // upper-cased
        int flag = 0;
    };
    std::vector<std::string> pictures;  // upper-cased, in their numbering order
    std::vector<SceneFlag> sceneFlags;

    // The number of a picture in the list (its seen bit), by upper-cased name.
    std::optional<int> PictureNumber(std::string_view upperName) const;
};

// Reads the lists from the loaded "view" script (NUL-separated lines).
ViewerLists ParseViewerLists(std::span<const std::uint8_t> script);

}  // namespace varnok

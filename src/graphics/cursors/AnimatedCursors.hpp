#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "graphics/format/AniCursor.hpp"

namespace varnok {

class Diagnostics;
class Platform;

// The twelve animated cursors of the click maps, "icon\MSCUR01.ani" to
// "icon\MSCUR12.ani" in the game folder, shown as colour cursors and
// stepped through their frames by the timer. A cursor whose file is missing
// stays the system arrow; a damaged one too, with one warning.
class AnimatedCursors {
  public:
    static constexpr int kCount = 12;

    AnimatedCursors(Platform& platform, Diagnostics& diagnostics)
        : platform_(platform), diagnostics_(diagnostics) {}

    // Start-up: reads the twelve files.
    void Load(const std::filesystem::path& gameFolder);
    // Shows cursor `number` (1 to 12); 0 or a cursor that did not load shows
    // the system arrow.
    void Select(int number, std::uint64_t nowMs);
    // Steps the shown cursor's animation.
    void Tick(std::uint64_t nowMs);

    int Selected() const { return selected_; }
    bool Loaded(int number) const;

  private:
    void ShowStep();

    Platform& platform_;
    Diagnostics& diagnostics_;
    std::array<std::optional<AniCursor>, kCount> cursors_;
    int selected_ = 0;
    std::size_t step_ = 0;
    std::uint64_t stepStartMs_ = 0;
};

}  // namespace varnok

#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/screens/Screen.hpp"
#include "state/GameState.hpp"

namespace varnok {

// The screen modes by the game state's ScreenMode number, and the stack of
// overlays shown above them. A mode no screen is registered for does
// nothing with the pumps or the input.
class Screens {
  public:
    static constexpr int kModeCount = 10;

    void RegisterMode(ScreenMode mode, Screen& screen);
    Screen& Mode(ScreenMode mode);
    const Screen& Mode(ScreenMode mode) const;

    // Overlays: the newest of a rank is its top.
    void Push(Screen& overlay, OverlayRank rank);
    void Remove(Screen& overlay);
    bool Shown(const Screen& overlay) const;
    // The topmost overlay, or nullptr.
    Screen* Top() const;

    // Gives an event to the overlays of `rank`, top first, until one takes it.
    template <class Handler>
    bool Deliver(OverlayRank rank, Handler&& handler) {
        for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it)
            if (it->rank == rank && handler(*it->screen)) return true;
        return false;
    }

    // What owns the input: the topmost overlay, else the mode.
    std::string_view InputOwner(ScreenMode mode) const;

  private:
    struct Overlay {
        Screen* screen;
        OverlayRank rank;
    };
    // The ranks' routing order: a higher rank's overlays lie above.
    static int Order(OverlayRank rank) { return 2 - static_cast<int>(rank); }

    class Inert final : public Screen {
      public:
        std::string_view Name() const override { return "inert"; }
    };

    Inert inert_;
    std::array<Screen*, kModeCount> modes_{};
    std::vector<Overlay> overlays_;
};

}  // namespace varnok

/*
 * Looks up the screen that takes the pumps and the input. A fixed table holds the modes' screens,
 * and one vector holds the overlays with the topmost at the back. Both keep bare pointers, so a
 * screen must outlive its entry.
 */
#include "engine/screens/Screens.hpp"

#include <algorithm>
#include <utility>

namespace varnok {

namespace {

int Index(ScreenMode mode) {
    return static_cast<int>(mode);
}

}  // namespace

void Screens::RegisterMode(ScreenMode mode, Screen& screen) {
    const int index = Index(mode);
    if (index >= 0 && index < kModeCount) modes_[static_cast<std::size_t>(index)] = &screen;
}

Screen& Screens::Mode(ScreenMode mode) {
    return const_cast<Screen&>(std::as_const(*this).Mode(mode));
}

// A number outside 0 to 9 or an empty entry gives inert_, so callers get a usable screen without a
// check.
const Screen& Screens::Mode(ScreenMode mode) const {
    const int index = Index(mode);
    if (index < 0 || index >= kModeCount) return inert_;
    const Screen* screen = modes_[static_cast<std::size_t>(index)];
    return screen ? *screen : inert_;
}

void Screens::Push(Screen& overlay, OverlayRank rank) {
    // Removing first keeps an overlay in the list once; pushing it again moves it to the top of
    // its rank.
    Remove(overlay);
    // Kept in routing order: an overlay goes above those of its rank and
    // below those of higher ranks.
    auto at = std::find_if(overlays_.begin(), overlays_.end(),
                           [&](const Overlay& o) { return Order(o.rank) > Order(rank); });
    overlays_.insert(at, {&overlay, rank});
}

// Deliver walks overlays_ while the handlers run, so a handler that ends up here must return true:
// that ends the walk before its iterators are used again.
void Screens::Remove(Screen& overlay) {
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(),
                                   [&](const Overlay& o) { return o.screen == &overlay; }),
                    overlays_.end());
}

bool Screens::Shown(const Screen& overlay) const {
    return std::any_of(overlays_.begin(), overlays_.end(),
                       [&](const Overlay& o) { return o.screen == &overlay; });
}

Screen* Screens::Top() const {
    return overlays_.empty() ? nullptr : overlays_.back().screen;
}

std::string_view Screens::InputOwner(ScreenMode mode) const {
    if (Screen* top = Top()) return top->Name();
    return Mode(mode).Name();
}

}  // namespace varnok

#include "engine/screens/TreeScreen.hpp"

#include "engine/Engine.hpp"

namespace varnok {

void TreeScreen::Open(int tree) {
    engine_.selectionTree.Open(tree);
    if (!engine_.selectionTree.IsOpen()) return;
    engine_.screens.Push(*this, OverlayRank::View);
    // A pointer already over the menu shows what lies under it.
    engine_.selectionTree.MouseMove(engine_.lastMouse);
}

void TreeScreen::Close() {
    engine_.selectionTree.Close();
    engine_.screens.Remove(*this);
}

bool TreeScreen::MouseMove(Point at) {
    if (engine_.state.pacing.screenMode != ScreenMode::Story) return false;
    engine_.selectionTree.MouseMove(at);
    return true;
}

bool TreeScreen::MouseDown(MouseButton button, Point at) {
    if (button == MouseButton::Middle) return true;
    // An input file's click may arrive where no move was seen.
    if (at.x != engine_.lastMouse.x || at.y != engine_.lastMouse.y) {
        engine_.lastMouse = at;
        engine_.selectionTree.MouseMove(at);
    }
    const auto& strings = engine_.state.variables.strings;
    engine_.sound.PlayUnlessSkipping(strings[7].Empty() ? std::string_view("SSE01")
                                                        : strings[8].View());
    if (engine_.selectionTree.Confirm()) engine_.screens.Remove(*this);
    return true;
}

}  // namespace varnok

/*
 * Builds the visible frame in stages: background, sprites and overlay go into `scene`, the colour
 * filter alters that in place, the screen layers are laid over a copy in `screen`, and a
 * transition leads there from `previousScreen`. PresentScene runs the stages in this order. The
 * filter has to follow a fresh composition, since a second pass over the same pixels would apply
 * it twice. Sprite places, overlay and filter settings are read from the system variables at each
 * composition, so a changed variable shows at the next one.
 */
#include "graphics/Scene.hpp"

#include <algorithm>

#include "graphics/kernels/Kernels.hpp"
#include "state/GameState.hpp"
#include "state/ShellState.hpp"

namespace varnok {

namespace {

// Where each sprite count's positions start among the sprite x values
// (S080-S089) and tops (S090-S099): one sprite uses the first, two the next
// two, and so on.
constexpr int kLayoutStart[] = {0, 0, 1, 3, 6};

}  // namespace

// `transitions` keeps a reference to this scene, so the scene has to stay at one address; a copy's
// transitions would still refer to the first scene.
Scene::Scene(const Parts& parts, const Transitions::Parts& transitionParts)
    : transitions(transitionParts, *this), parts_(parts) {}

// With the count at 0 DrawSprites returns at once. Nothing is redrawn here, and the cache slots
// keep their pictures for later use.
void Scene::ClearSprites() {
    spriteCount = 0;
    positionNames[0].clear();
    positionNames[1].clear();
    parts_.state.scene.spriteList.Clear();
}

void Scene::ListLeftAndRight() {
    parts_.state.scene.spriteList.Assign(positionNames[0] + "," + positionNames[1]);
}

void Scene::ComposeScene() {
    const Variables& v = parts_.state.variables;
    layers.SceneChanged();
    scene.CopyFrom(background);
    const bool overlayOn = v.S(SystemValue::OverlayOn) != 0;
    // 0 puts the overlay behind the sprites and 1 in front of them; with another value it is not
    // drawn, even when it is on.
    const std::int32_t above = v.S(SystemValue::OverlayAboveSprites);
    if (overlayOn && above == 0) DrawOverlay();
    DrawSprites();
    if (overlayOn && above == 1) DrawOverlay();
}

void Scene::DrawOverlay() {
    const Variables& v = parts_.state.variables;
    const int left = v.S(SystemValue::OverlayLeft);
    const int top = v.S(SystemValue::OverlayTop);
    const int opacity = v.S(SystemValue::OverlayOpacity);
    // Opacity 0 does not mean invisible: it selects drawing through the mask held in the overlay
    // picture itself.
    if (opacity == 0) {
        kernels::DrawRightHalfMask(scene, left, overlay, top);
        return;
    }
    // Cross-fade the whole overlay in with weight opacity / 256, clipped.
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    // With `left` at -100 and an overlay 300 wide, x0 is 0 and x1 is 200, and each source row is
    // read from column 100.
    const int x1 = std::min(left + overlay.Width(), scene.Width());
    const int y1 = std::min(top + overlay.Height(), scene.Height());
    if (x1 <= x0 || y1 <= y0) return;
    // Counts whole groups of eight bytes: 800 pixels are 2400 bytes, or 300 groups.
    const std::size_t groups = static_cast<std::size_t>(x1 - x0) * 3 / 8;
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* row = scene.Row(y) + static_cast<std::size_t>(x0) * 3;
        const std::uint8_t* source = overlay.Row(y - top) + static_cast<std::size_t>(x0 - left) * 3;
        kernels::CrossfadeRow(row, source, groups, opacity, row);
    }
}

void Scene::DrawSprites() {
    // Keeps the table lookups below in range, as SetSprites can leave a count above four.
    if (spriteCount < 1 || spriteCount > 4) return;
    // Positions in drawing order, so a later one covers an earlier one: of three sprites, position
    // 1 is drawn last and lies on top. Reversing changes only the orders for two and four.
    static constexpr int kOrders[5][4] = {{}, {0}, {0, 1}, {0, 2, 1}, {0, 1, 3, 2}};
    static constexpr int kReversed2[] = {1, 0};
    static constexpr int kReversed4[] = {3, 2, 0, 1};
    const Variables& v = parts_.state.variables;
    const bool reversed = v.S(SystemValue::ReverseSpriteOrder) != 0;
    const int* order = kOrders[spriteCount];
    if (reversed && spriteCount == 2) order = kReversed2;
    if (reversed && spriteCount == 4) order = kReversed4;
    for (int i = 0; i < spriteCount; ++i) {
        const int position = order[i];
        const std::string& name = positionNames[static_cast<std::size_t>(position)];
        if (name.empty()) continue;
        // Position 2 of three sprites gives 3 + 2 = 5, hence S085 for x and S095 for the top.
        const int place = kLayoutStart[spriteCount] + position;
        const int x = v.S()[static_cast<int>(SystemValue::SpriteX) + place];
        const int y = v.S()[static_cast<int>(SystemValue::SpriteTop) + place];
        if (name[0] == '#') {
            DrawComposite(std::string_view(name).substr(1), x, y);
            continue;
        }
        const SpriteSlot& slot =
            spriteCache[static_cast<std::size_t>(slotOf[static_cast<std::size_t>(position)])];
        // `x` is the sprite's centre: at 400, a picture 200 wide starts at column 300. The kernel
        // takes the top before the left.
        kernels::DrawWithMask(scene, slot.image, slot.mask, y, x - slot.image.Width() / 2);
    }
}

void Scene::ApplySceneFilter() {
    const int filter = parts_.state.variables.S(SystemValue::SceneFilter);
    const int darken = parts_.state.variables.S(SystemValue::DarkenLevel);
    const std::size_t bytes = scene.ByteSize();
    std::uint8_t* p = scene.Bytes().data();
    switch (filter) {
        case 1:
            // The level counts sixteenths: 8 turns a byte of 200 into 100, and 16 leaves it as it
            // is.
            for (std::size_t i = 0; i < bytes; ++i)
                p[i] = static_cast<std::uint8_t>((darken * p[i]) >> 4);
            break;
        case 2:
        case 3:
            for (std::size_t i = 0; i + 2 < bytes; i += 3) {
                // For an average of 120, filter 2 writes 30, 90 and 120 to the pixel's three
                // bytes, a tint, while filter 3 writes 120 to each.
                const int grey = (p[i] + p[i + 1] + p[i + 2]) / 3;
                if (filter == 2) {
                    p[i] = static_cast<std::uint8_t>(grey >> 2);
                    p[i + 1] = static_cast<std::uint8_t>((3 * grey) >> 2);
                } else {
                    p[i] = p[i + 1] = static_cast<std::uint8_t>(grey);
                }
                p[i + 2] = static_cast<std::uint8_t>(grey);
            }
            break;
        // The size test matters because `j` is unsigned: for an empty surface, bytes - 3 would
        // wrap round to a huge index.
        case 4:
            // Turned 180 degrees: pixel i swaps with pixel (count - 1 - i).
            for (std::size_t i = 0, j = bytes - 3; bytes >= 3 && i < j; i += 3, j -= 3)
                std::swap_ranges(p + i, p + i + 3, p + j);
            break;
        default:
            break;
    }
}

void Scene::BuildScreen() {
    screen.CopyFrom(scene);
    layers.Compose(screen);
}

void Scene::PresentScene(int kind) {
    Variables& v = parts_.state.variables;
    ShellState& shell = transitions.Shell();
    // Transitions::Run leaves engineBusy false, so the caller's value is saved here and put back
    // at the end.
    const bool wasBusy = shell.engineBusy;
    shell.engineBusy = true;
    // The old frame has to be saved before `screen` is overwritten below.
    previousScreen.CopyFrom(screen);
    ComposeScene();
    ApplySceneFilter();
    const int twoStage = v.S(SystemValue::TwoStageSceneChange);
    // The change is split in two: the bare scene appears first with the requested kind, then
    // becomes the old frame from which the layers come in with kind 6. Mode 2 does this for every
    // change, mode 1 only after the background has changed.
    if (v.S(SystemValue::FullScreenText) != 0 &&
        (twoStage == 2 || (twoStage == 1 && backgroundChanged))) {
        screen.CopyFrom(scene);
        transitions.Run(kind);
        previousScreen.CopyFrom(screen);
        if (twoStage == 1) backgroundChanged = false;
        kind = 6;
    }
    BuildScreen();
    transitions.Run(kind);
    shell.engineBusy = wasBusy;
}

}  // namespace varnok

/*
 * Carries out the requests that change what the scene is made of. Each operation updates a surface
 * or the sprite names and, where the scene is to be rebuilt later, records the name in the game
 * state; most then go through PresentScene. While deferPresent is set, ShowPicture and
 * ShowBackground only prepare the change, which shows at the next presentation.
 */
#include "core/ShiftJis.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/PictureRequest.hpp"
#include "graphics/Scene.hpp"
#include "state/GameState.hpp"

namespace varnok {

namespace {

// A hex digit stands for its value times 16, so 'F' reaches only 240 and 'G' is needed for a full
// 255. Other characters count as 0.
int SolidColourChannel(char c) {
    if (c >= '0' && c <= '9') return (c - '0') * 16;
    if (c >= 'A' && c <= 'F') return (c - 'A' + 10) * 16;
    if (c >= 'a' && c <= 'f') return (c - 'a' + 10) * 16;
    if (c == 'G' || c == 'g') return 255;
    return 0;
}

bool Solid(const PictureRequest& request) {
    return !request.name.empty() && (request.name[0] == 'S' || request.name[0] == 's');
}

}  // namespace

void Scene::ShowPicture(const PictureRequest& request) {
    if (request.name.empty()) return;
    switch (request.name[0]) {
        case 'A':
        case 'a':
            ShowBackgroundPicture(request);
            break;
        case 'B':
        case 'b':
            ShowSpritePicture(request);
            break;
        case 'S':
        case 's':
            ShowSolidColour(request);
            break;
        default:
            break;
    }
}

// Unlike ShowPicture, this does not ask for an "A" in front: a name that is not a colour is loaded
// as a picture.
void Scene::ShowBackground(const PictureRequest& request) {
    if (Solid(request))
        ShowSolidColour(request);
    else
        ShowBackgroundPicture(request);
}

// "S" and three digits of blue, green and red in sixteenths ("G" full).
void Scene::ShowSolidColour(const PictureRequest& request) {
    const std::string& n = request.name;
    // Digits past the end of the name count as 0. They go to Fill last digit first: "S48C" passes
    // 192, 128, 64, and "S8" passes 0, 0, 128.
    auto channel = [&](std::size_t i) { return i < n.size() ? SolidColourChannel(n[i]) : 0; };
    background.Fill(static_cast<std::uint8_t>(channel(3)), static_cast<std::uint8_t>(channel(2)),
                    static_cast<std::uint8_t>(channel(1)));
    backgroundChanged = true;
    parts_.state.scene.background.Assign(request.name);
    // A deferred change leaves the sprites in place as well; they are cleared only when the new
    // background is presented here.
    if (!parts_.state.scene.deferPresent) {
        ClearSprites();
        PresentScene(request.transition);
    }
}

void Scene::LoadBackgroundSurface(std::string_view name) {
    if (!name.empty() && (name[0] == 'S' || name[0] == 's')) {
        auto channel = [&](std::size_t i) {
            return i < name.size() ? SolidColourChannel(name[i]) : 0;
        };
        background.Fill(static_cast<std::uint8_t>(channel(3)),
                        static_cast<std::uint8_t>(channel(2)),
                        static_cast<std::uint8_t>(channel(1)));
    } else {
        parts_.pictures.Load(name, background);
    }
    backgroundChanged = true;
}

void Scene::ShowBackgroundPicture(const PictureRequest& request) {
    backgroundChanged = true;
    // The callback is optional, and calling an empty std::function would throw.
    if (backgroundShown) backgroundShown(sjis::UpperCase(request.name));
    parts_.state.scene.background.Assign(request.name);
    // The name is already recorded by now, even if the picture fails to load; in that case the
    // sprites stay and nothing is presented.
    if (!parts_.pictures.Load(request.name, background)) return;
    if (!parts_.state.scene.deferPresent) {
        ClearSprites();
        PresentScene(request.transition);
    }
}

void Scene::ShowSpritePicture(const PictureRequest& request) {
    FixedText<60>& list = parts_.state.scene.spriteList;
    const std::string name = sjis::UpperCase(request.name);
    switch (request.side) {
        case 'L':
            positionNames[0] = name;
            ListLeftAndRight();
            break;
        case 'R':
            // A lone sprite also sits in position 0, the left one. It gives way to the new right
            // sprite: "B01" alone, then "B02" on the right, makes the list ",B02". A sprite shown
            // with "L" has a count of 2 and stays.
            if (spriteCount == 1) positionNames[0].clear();
            positionNames[1] = name;
            ListLeftAndRight();
            break;
        default:
            spriteCount = 1;
            list.Assign(name);
            for (int i = 0; i < 4; ++i)
                positionNames[static_cast<std::size_t>(i)].clear();
            break;
    }
    // Passes a copy because SetSprites rewrites this same list. The kind it returns is not used,
    // as the request carries its own transition.
    SetSprites(std::string(list.View()));
    if (!parts_.state.scene.deferPresent) PresentScene(request.transition);
}

// Removing one side leaves spriteCount alone, so the other sprite keeps its place in the
// two-sprite layout instead of moving to the single one.
void Scene::RemoveSprites(SpriteSide side, int transition) {
    if (side == SpriteSide::All) {
        ClearSprites();
    } else {
        positionNames[side == SpriteSide::Left ? 0 : 1].clear();
        ListLeftAndRight();
    }
    PresentScene(transition);
}

void Scene::ShowSprites(std::string_view list) {
    // SetSprites runs first, as the argument, so the composition already sees the new names and
    // slots.
    PresentScene(SetSprites(list));
}

void Scene::ShowOverlay(std::string_view name, int transition, std::optional<int> left,
                        std::optional<int> top) {
    Variables& v = parts_.state.variables;
    // A coordinate that is not given keeps its last value.
    if (left) v.S(SystemValue::OverlayLeft) = *left;
    if (top) v.S(SystemValue::OverlayTop) = *top;
    parts_.state.scene.overlay.Assign(name);
    if (!sjis::EqualsIgnoreCase(name, "OFF")) {
        // `overlay` holds the name asked for, "OFF" included, while `overlayLoaded` changes only
        // when a picture was really loaded into the surface.
        if (parts_.pictures.Load(name, overlay)) parts_.state.scene.overlayLoaded.Assign(name);
        v.S(SystemValue::OverlayOn) = 1;
    } else {
        v.S(SystemValue::OverlayOn) = 0;
    }
    PresentScene(transition);
    // The overlay's scene change draws the text window away.
    parts_.state.textWindowOpen = false;
}

// The pattern wipe's picture shares the overlay's surface and name:
// whichever of wipeset and ovr ran last is in it. A missing picture keeps
// the old one.
void Scene::SetWipePattern(std::string_view name) {
    // OverlayOn is not touched, so if the overlay is on, the next composition draws the pattern
    // picture.
    parts_.state.scene.overlay.Assign(name);
    if (parts_.pictures.Load(name, overlay)) parts_.state.scene.overlayLoaded.Assign(name);
}

// Only `scene` and `screen` take the image. The background surface stays as it was, so the next
// ComposeScene replaces what is fixed here.
void Scene::FixDisplayAsScene(const Surface& shown) {
    scene.CopyFrom(shown);
    parts_.state.variables.S(SystemValue::OverlayOpacity) = 0;
    screen.CopyFrom(scene);
    layers.SceneChanged();
}

}  // namespace varnok

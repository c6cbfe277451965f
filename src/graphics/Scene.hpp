#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Surface.hpp"
#include "graphics/PictureRequest.hpp"
#include "graphics/ScreenLayers.hpp"
#include "graphics/Transitions.hpp"

namespace varnok {

class PictureLoader;
class ScriptLoader;
struct GameConfig;
struct GameState;

constexpr int kSpriteCacheSlots = 5;
constexpr int kSpritePositions = 5;

// One slot of the sprite cache: a sprite picture and its mask, and the name
// loaded into it ("0" while empty).
struct SpriteSlot {
    Surface image{200, 600};
    Surface mask{200, 600};
    std::string name = "0";
};

// The layers of the visible scene and the operations that change them: a
// background, up to four sprites by a layout table, an overlay and a filter,
// composed into the scene, laid under the screen layers and shown through a
// transition. The names it is rebuilt from are the game state's.
class Scene {
  public:
    struct Parts {
        GameState& state;
        PictureLoader& pictures;
        ScriptLoader& scripts;
        const GameConfig& config;
    };
    Scene(const Parts& parts, const Transitions::Parts& transitionParts);

    // What the scripts ask for.
    // A picture by its name's first letter: "A" background, "B" sprite
    // ("L"/"R" sides), "S" solid colour; shown unless a grb defers it.
    void ShowPicture(const PictureRequest& request);
    // A background picture or solid colour, shown at once (bg).
    void ShowBackground(const PictureRequest& request);
    // Removes sprites and presents the scene with `transition`.
    void RemoveSprites(SpriteSide side, int transition);
    // Sets the sprite list and presents it with the transition it names.
    void ShowSprites(std::string_view list);
    // The overlay picture ("OFF" removes it) at an optional position.
    void ShowOverlay(std::string_view name, int transition, std::optional<int> left,
                     std::optional<int> top);
    // The pattern wipe's picture, which shares the overlay's surface.
    void SetWipePattern(std::string_view name);
    // Fills the background surface from a background name ("S" and three
    // hex digits for a colour, else a picture) without showing it or
    // changing the scene's names; a missing picture keeps the old one.
    void LoadBackgroundSurface(std::string_view name);
    // What is shown becomes the scene (fix).
    void FixDisplayAsScene(const Surface& shown);

    // Rebuilds `scene` from the background, sprites and overlay.
    void ComposeScene();
    // The whole-scene colour filter chosen by S011.
    void ApplySceneFilter();
    // Fills `screen` from the scene and lays the screen layers over it.
    void BuildScreen();
    // The common path of every scene change: compose, build the screen, run
    // the transition of `kind` from the old screen to the new one.
    void PresentScene(int kind);
    // Parses a sprite list, updates the sprite state and cache; returns the
    // transition kind the list names.
    int SetSprites(std::string_view list);

    // Surfaces, all 24-bit.
    Surface background{800, 600};
    Surface scene{800, 600};
    Surface screen{800, 600};          // what the screen must show
    Surface previousScreen{800, 600};  // the screen before a change: transitions start here
    Surface effectWork{800, 600};      // scratch frame of transitions and effects
    Surface overlay;                   // the overlay picture, or the wipe pattern
    Surface fullScreen{800, 600};      // darkened scene behind full-screen text
    Surface black{800, 600};
    Surface loadScratch{800, 600};  // sprite sheets that hold their own mask
    Surface parts;                  // the parts sheet and direct's picture

    std::array<SpriteSlot, kSpriteCacheSlots> spriteCache;
    std::array<std::string, kSpritePositions> positionNames;  // empty: no sprite
    int spriteCount = 0;
    std::array<int, kSpritePositions> slotOf{};
    int nextSlot = 0;
    bool backgroundChanged = false;

    // What is laid over the scene on the screen, bottom first.
    ScreenLayers layers;
    Transitions transitions;
    // Told the upper-cased name of every background picture shown.
    std::function<void(std::string_view upperName)> backgroundShown;

    // The "_sprset" lines: composite sprite groups.
    std::vector<std::string> compositeLines;
    void ReadCompositeSprites();

    // The sprite state emptied: no sprite shown.
    void ClearSprites();
    // Positions 0 and 1 joined as the sprite list.
    void ListLeftAndRight();

  private:
    void ShowSolidColour(const PictureRequest& request);
    void ShowBackgroundPicture(const PictureRequest& request);
    void ShowSpritePicture(const PictureRequest& request);
    void DrawOverlay();
    void DrawSprites();
    void DrawComposite(std::string_view group, int x, int y);
    void LoadSpriteIntoSlot(const std::string& name, SpriteSlot& slot);

    Parts parts_;
    // Scratch pictures of composite sprite parts.
    Surface partImage_, partMask_;
};

}  // namespace varnok

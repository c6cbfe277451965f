#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/FixedText.hpp"
#include "core/Surface.hpp"

namespace varnok {

class Engine;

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
// composed into the scene and shown through a transition.
class Scene {
  public:
    explicit Scene(Engine& engine);

    // Rebuilds `scene` from the background, sprites and overlay.
    void ComposeScene();
    // The whole-scene colour filter chosen by S011.
    void ApplySceneFilter();
    // Fills `screen` from the scene and lays the text window and the
    // on-screen chrome over it.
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

    // Kept with saved games.
    FixedText<30> backgroundName;
    FixedText<60> spriteList;
    FixedText<30> overlayName;

    bool deferPresent = false;  // set by grb until the next gra
    bool backgroundChanged = false;

    // The "_sprset" lines: composite sprite groups.
    std::vector<std::string> compositeLines;
    void ReadCompositeSprites();

    // The sprite state emptied: no sprite shown.
    void ClearSprites();
    // Positions 0 and 1 joined as the sprite list.
    void ListLeftAndRight();

  private:
    void DrawOverlay();
    void DrawSprites();
    void DrawComposite(std::string_view group, int x, int y);
    void LoadSpriteIntoSlot(const std::string& name, SpriteSlot& slot);

    Engine& engine_;
    // Scratch pictures of composite sprite parts.
    Surface partImage_, partMask_;
};

}  // namespace varnok

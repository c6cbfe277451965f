#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Surface.hpp"
#include "extras/ExtrasParts.hpp"
#include "extras/format/FlashbackScript.hpp"
#include "graphics/Scene.hpp"
#include "platform/InputEvent.hpp"
#include "save/format/RecollectionFile.hpp"
#include "state/GameState.hpp"

namespace varnok {

class TextWindow;

// What a click on the recollection screen asks of its owner.
enum class RecollectionAction {
    None,
    Leave,      // the exit button: the screen has closed
    Play,       // PlayScenes() names the scenes to play
    NameSlot,   // the name button: the owner asks for the current slot's name
    SceneMenu,  // a right click on a scene: MenuScene() names it
};

// The scene recollection screen: the scene list of "sys_flashbak" page by
// page, chapter tabs, a page selector, a preview of a scene's pictures and
// ten slots (playlists) that the player fills by dragging scenes into them.
// It is drawn from "ss_kaiso", its highlighted twin "ss_kaiso2" and the page
// selector strip "ss_kaiso_p"; the slots live in the system data.
class Recollection {
  public:
    Recollection(const ExtrasParts& parts, TextWindow& text, RecollectionFile& slots)
        : parts_(parts), text_(text), slots_(slots) {}

    // Reads "sys_flashbak" (start-up); without it no scene is listed.
    void Load();
    const FlashbackScript& Flashback() const { return flashback_; }
    // A story script was entered: its scene and its group heading are seen.
    void MarkSceneSeen(std::string_view name);

    void Open();
    bool IsOpen() const { return open_; }
    // Draws the whole screen as it stands and shows it.
    void Draw();
    void MouseMove(Point at);
    RecollectionAction Click(MouseButton button, Point at);
    void MouseUp(Point at);
    // Each timer tick: the preview and the double-click window.
    void Tick();
    // Frees the pictures; the owner hands the screen back to the story.
    void Leave();
    // Ends a running preview and gives the story its scene back.
    void StopPreview();

    // The scene the last right click was on.
    int MenuScene() const { return menuScene_; }
    // The scenes the last Play action asked for.
    const std::vector<int>& PlayScenes() const { return playScenes_; }
    // The story script of scene `n` (empty for none).
    std::string SceneScript(int n) const;
    // "登録" of the scene pop-up: the scene joins the current slot.
    void AddToCurrentSlot(int scene);

    // What the state dump shows.
    int Chapter() const { return chapter_; }
    int Page() const;
    int CurrentSlot() const { return slot_; }
    void SetCurrentSlot(int slot);
    int SelectedEntry() const { return selected_; }
    RecollectionSlot& Slot(int n) { return slots_.slots[static_cast<std::size_t>(n)]; }
    const RecollectionSlot& Slot(int n) const { return slots_.slots[static_cast<std::size_t>(n)]; }
    // The scene being dragged (0 for none) and whether it came from the slot.
    int DraggedScene() const { return drag_ ? drag_->scene : 0; }
    bool Previewing() const { return !previewLines_.empty(); }
    int PreviewIndex() const { return previewIndex_; }
    int PreviewLineCount() const { return static_cast<int>(previewLines_.size()); }
    int Hovered() const { return hovered_; }
    int PageCount() const;

  private:
    struct Drag {
        int scene = 0;
        std::optional<int> fromRow;  // a slot entry
        Point offset, at;
    };

    const std::vector<std::string>* ChapterPages() const;
    std::string CurrentSection() const;
    std::optional<SceneCell> SceneAt(Point at) const;
    std::optional<int> SlotRowAt(Point at) const;
    int HitAt(Point at) const;
    void DrawSceneList(Surface& screen);
    void DrawSlots(Surface& screen);
    void DrawHover(Surface& screen);
    // The story's scene as it stood before a preview, given back after it.
    struct SceneSnapshot {
        Surface background, scene;
        std::array<SpriteSlot, kSpriteCacheSlots> spriteCache;
        std::array<std::string, kSpritePositions> positionNames;
        int spriteCount = 0;
        std::array<int, kSpritePositions> slotOf{};
        int nextSlot = 0;
        SceneNames names;
    };
    void StartPreview(int scene);
    void PreviewStep();
    const std::string& Title(int scene) const;

    ExtrasParts parts_;
    TextWindow& text_;
    RecollectionFile& slots_;
    FlashbackScript flashback_;
    bool loaded_ = false;

    bool open_ = false;
    Surface normal_, lit_, pageStrip_;
    int chapter_ = 0;
    std::vector<int> pages_;  // page index per chapter
    int slot_ = 0;
    int selected_ = -1;
    int hovered_ = 0;
    std::optional<Drag> drag_;
    int doubleClickTicks_ = 0;
    std::vector<int> playScenes_;
    int menuScene_ = 0;

    std::vector<std::string> previewLines_;
    int previewIndex_ = 0;
    int previewCountdown_ = 0;
    Surface previewFrame_;
    std::optional<SceneSnapshot> snapshot_;
    bool previewShown_ = false;
};

}  // namespace varnok

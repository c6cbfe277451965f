#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Surface.hpp"
#include "extras/ExtrasParts.hpp"
#include "extras/format/ViewScript.hpp"
#include "extras/format/ViewUnlocks.hpp"
#include "platform/InputEvent.hpp"

namespace varnok {

class TextWindow;
struct GameConfig;

// What a click in the viewer asks of its owner.
enum class ViewerAction {
    None,
    Left,    // the exit button: the viewer has closed
    Replay,  // a scene of a scene list: ReplayItem() names it
};

// The CG viewer: one section of the data script "view" at a time, drawn
// page by page from its two pictures (as drawn, and all highlighted), with
// plates over locked items, marks over partly seen ones and the gallery's
// completion. Pointing at an element highlights it, the highlight fading
// out over the idle passes; clicks page, switch sections, show a picture in
// full view (scrolling tall and wide ones), play tracks, or hand a scene to
// replay back to the owner.
class CgViewer {
  public:
    struct Hooks {
        // Whether the menus may quick load, quick save, load and save.
        std::function<void(bool enabled)> saveLoadEntries;
        // S000 changed: the toolbar and menus follow it.
        std::function<void()> updateAvailability;
    };
    CgViewer(const ExtrasParts& parts, TextWindow& text, const GameConfig& config, Hooks hooks)
        : parts_(parts), text_(text), config_(config), hooks_(std::move(hooks)) {}

    // The viewer command: opens the section `name`; false (the viewer stays
    // closed) when "view" has no such section.
    bool Open(std::string_view name);
    bool IsOpen() const { return section_.has_value(); }
    // Draws the current page and shows it.
    void DrawPage();
    void MouseMove(Point at);
    ViewerAction Click(MouseButton button, Point at);
    // An idle pass: highlights fade.
    void Idle();
    // Leaves the viewer: its pictures are freed, the story's screen comes
    // back and the script goes on after the viewer command.
    void Leave();
    // A scene replay hands the screen back to the story for a while, and
    // back again.
    void Suspend();
    void Resume();

    // The scene item last clicked in a scene list.
    const ViewItem* ReplayItem() const;

    // What the state dump shows.
    const ViewSection* Section() const { return section_ ? &*section_ : nullptr; }
    int Page() const { return page_; }
    int PageCount() const;
    const ViewPageStates* PageStates() const;
    std::optional<int> Completion() const { return CompletionPercent(unlocks_); }
    bool FullView() const { return fullView_; }
    std::string_view FullViewPicture() const { return fullPictureName_; }
    int ScrollPhase() const { return scrollPhase_; }
    int PlayingTrack() const { return playingTrack_; }

  private:
    static constexpr int kHitCodes = 90;

    bool OpenSection(std::string_view name);
    std::optional<ViewRect> HitRect(int hit) const;
    int HitAt(Point at) const;
    void ShowLit(int hit);
    void ShowCaption(int item);
    void RestoreCaption();
    void ShowRect(const ViewRect& rect);
    void FadeRect(const ViewRect& rect, int weight);
    void DrawCompletion();
    void GoToPage(int page);
    void PlayTrack(int track);
    void EnterFullView(int item);
    void ShowFullViewPicture();
    void ShowPictureAt(int x, int y);
    void Scroll(int from, int to, bool vertical, int frameMs);

    ExtrasParts parts_;
    TextWindow& text_;
    const GameConfig& config_;
    Hooks hooks_;

    std::optional<ViewSection> section_;
    ViewMenuButtons menu_;
    ViewUnlocks unlocks_;
    int page_ = 0;
    // The page as drawn and as highlighted; the plate, the mark, the digits.
    Surface normal_, lit_, plate_, plate2_;
    std::array<Surface, 10> digits_;
    int digitWidth_ = 0;
    std::array<int, kHitCodes> counters_{};
    int hovered_ = 0;
    int captionItem_ = 0;
    int replayItem_ = 0;
    int playingTrack_ = 0, lastTrack_ = 0;
    int idlePasses_ = 0;

    bool fullView_ = false;
    int fullItem_ = 0;
    std::size_t fullIndex_ = 0;
    int scrollPhase_ = 0;
    std::string fullPictureName_;
    Surface fullPicture_;
};

}  // namespace varnok

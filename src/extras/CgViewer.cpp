/*
 * Shows one section of the "view" data script at a time: a gallery, a scene list, a track list or
 * a music player. OpenSection loads it and DrawPage composes two full pages, normal_ and lit_;
 * hovering copies rectangles from lit_ to the screen and Idle blends them back to normal_. Click
 * turns a hit code into a page change, a track, a full view or another section, and hands scene
 * replays and the exit back to the caller. An empty section_ means that the viewer is closed, and
 * the input methods then do nothing.
 */
#include "extras/CgViewer.hpp"

#include <algorithm>

#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/Scene.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "resources/ScriptLoader.hpp"
#include "resources/format/GameConfig.hpp"
#include "sound/MusicStream.hpp"
#include "state/GameState.hpp"
#include "state/ShellState.hpp"
#include "text/TextWindow.hpp"

namespace varnok {

namespace {

constexpr int kScreenW = 800, kScreenH = 600;
// Counted in idle passes: a highlight fades over 16 of them, and the playing track lights up again
// every 32.
constexpr int kHighlightPasses = 16;
constexpr int kReplayHighlightPasses = 32;
constexpr int kScrollStep = 20;
// Smaller excesses do not scroll: a picture 650 high is shown from its top and loses its last 50
// rows. Height is tested first, so one that reaches both limits scrolls vertically.
constexpr int kTallPicture = 700, kWidePicture = 900;
constexpr std::uint32_t kTallFrameMs = 30, kWideFrameMs = 20;

// A page picture on an 800 x 600 surface: a missing one keeps what the
// surface held, one of another size is cut or padded with black.
void LoadPagePicture(PictureLoader& pictures, std::string_view name, Surface& target) {
    // The surface gets its full size even when no picture follows, since FadeRect reads its rows
    // directly.
    if (target.Width() != kScreenW || target.Height() != kScreenH) {
        target.Resize(kScreenW, kScreenH);
        target.Fill(0, 0, 0);
    }
    // Loaded into a surface of its own, so that a failed load leaves the target as it was.
    Surface loaded;
    if (name.empty() || !pictures.Load(name, loaded)) return;
    target.Fill(0, 0, 0);
    CopyRect(loaded, 0, 0, target, 0, 0, kScreenW, kScreenH);
}

// A width of 0 is how the rest of the class tells that a picture is missing.
void LoadOrEmpty(PictureLoader& pictures, std::string_view name, Surface& target) {
    if (name.empty() || !pictures.Load(name, target)) target.Resize(0, 0);
}

// Turns corners into a position and size cut to the screen: x1 790 and x2 900 become x 790, width
// 10. Reversed corners give a size of 0. FadeRect relies on this to stay inside its rows.
Rect ToRect(const ViewRect& r) {
    const int x1 = std::clamp(r.x1, 0, kScreenW), y1 = std::clamp(r.y1, 0, kScreenH);
    const int x2 = std::clamp(r.x2, 0, kScreenW), y2 = std::clamp(r.y2, 0, kScreenH);
    return {x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)};
}

}  // namespace

bool CgViewer::Open(std::string_view name) {
    if (!OpenSection(name)) return false;
    return true;
}

// Used for the first opening and for the menu buttons inside the viewer. Both checks that can fail
// come before any member is changed, so a failed switch leaves the present section open on its
// page.
bool CgViewer::OpenSection(std::string_view name) {
    const std::string where = "viewer \"" + sjis::ToUtf8(name) + "\"";
    if (!parts_.scripts.LoadData("view")) {
        parts_.diagnostics.Warning(where + ": the game has no data script \"view\"");
        return false;
    }
    const auto bytes = parts_.scripts.data.Bytes();
    std::optional<ViewSection> section = ReadViewSection(bytes, name);
    // The viewer stays closed and the story goes on: nothing was disabled yet.
    if (!section) {
        parts_.diagnostics.Warning(where + ": no such section in the data script \"view\"");
        return false;
    }
    section_ = std::move(section);
    menu_ = SectionMenuButtons(ReadViewMenu(bytes), *section_);
    Variables& v = parts_.state.variables;
    v.S(SystemValue::SaveLoadPermission) = 2;
    hooks_.saveLoadEntries(false);
    hooks_.updateAvailability();

    PictureLoader& pictures = parts_.pictures;
    LoadOrEmpty(pictures, section_->plate, plate_);
    LoadOrEmpty(pictures, section_->plate2, plate2_);
    // PER_NUM: ten digits stacked, each its colour left and its mask right.
    Surface digits;
    LoadOrEmpty(pictures, section_->digitsPicture, digits);
    // A missing picture has height 0, so digitWidth_ becomes 0, the ten digits stay empty and
    // DrawCompletion draws nothing. A picture of 40 x 300 gives digits 20 wide and 30 high, each
    // kept with its mask as a 40 x 30 surface.
    const int digitHeight = digits.Height() / 10;
    digitWidth_ = digitHeight > 0 ? digits.Width() / 2 : 0;
    for (int d = 0; d < 10; ++d) {
        Surface& digit = digits_[static_cast<std::size_t>(d)];
        digit.Resize(digitWidth_ > 0 ? digits.Width() : 0, digitWidth_ > 0 ? digitHeight : 0);
        if (digitWidth_ > 0)
            CopyRect(digits, 0, d * digitHeight, digit, 0, 0, digits.Width(), digitHeight);
    }

    // Needs plate2_ loaded above: without that picture the unlocks are computed without partial
    // marks.
    const bool partialMarks = plate2_.Width() > 0;
    unlocks_ = ComputeViewUnlocks(
        *section_, partialMarks, [&v](int n) { return v.cgSeen.Test(n); },
        [&v](int n) { return v.e.Test(n); });
    for (const int number : unlocks_.picturesToMark)
        v.cgSeen.Set(number);
    // In the music player each item counts as Partial, whatever its unlocks say; DrawPage draws no
    // plates for this type, so no mark shows. Entry 0 is skipped because items are numbered from
    // 1.
    if (section_->type == kViewMusicPlayer)
        for (ViewPageStates& states : unlocks_.pages)
            std::fill(states.begin() + 1, states.end(), ViewItemState::Partial);

    if (section_->type != kViewMusicPlayer && section_->music) parts_.music.Music(*section_->music);
    playingTrack_ = lastTrack_ = 0;
    page_ = 0;
    fullView_ = false;
    parts_.state.pacing.screenMode = ScreenMode::CgViewer;
    DrawPage();
    return true;
}

int CgViewer::PageCount() const {
    return section_ ? std::max<int>(1, static_cast<int>(section_->pages.size())) : 0;
}

const ViewPageStates* CgViewer::PageStates() const {
    if (!section_ || page_ >= static_cast<int>(unlocks_.pages.size())) return nullptr;
    return &unlocks_.pages[static_cast<std::size_t>(page_)];
}

// The pointer leads into section_, so it holds until the section is replaced or closed. Null means
// that no item was chosen or that the page has none at that number.
const ViewItem* CgViewer::ReplayItem() const {
    if (!section_ || page_ >= static_cast<int>(section_->pages.size()) || replayItem_ < 1 ||
        replayItem_ > kViewItems)
        return nullptr;
    const ViewItem& item = section_->pages[static_cast<std::size_t>(page_)]
                               .items[static_cast<std::size_t>(replayItem_)];
    return item.present ? &item : nullptr;
}

// Plates and the completion figure are drawn into normal_, not straight onto the screen, so a
// highlight that fades back to normal_ brings them back too. It must run again after any change of
// page_ or of what the page shows.
void CgViewer::DrawPage() {
    if (!section_) return;
    const ViewSection& section = *section_;
    const bool hasPage = page_ < static_cast<int>(section.pages.size());
    if (hasPage) {
        const ViewPagePictures& names = section.pages[static_cast<std::size_t>(page_)].pictures;
        LoadPagePicture(parts_.pictures, names.normal, normal_);
        LoadPagePicture(parts_.pictures, names.highlight, lit_);
    } else {
        LoadPagePicture(parts_.pictures, {}, normal_);
        LoadPagePicture(parts_.pictures, {}, lit_);
    }
    const ViewPageStates* states = PageStates();
    if (states && section.type != kViewMusicPlayer) {
        for (int n = 1; n <= kViewItems; ++n) {
            const auto& corner = section.corners[static_cast<std::size_t>(n)];
            if (!corner) continue;
            const ViewItemState state = (*states)[static_cast<std::size_t>(n)];
            // A locked plate goes on the plain page alone, while a partial mark goes on both pages
            // so that it stays visible during a highlight.
            if (state == ViewItemState::Locked && plate_.Width() > 0) {
                CopyRect(plate_, 0, 0, normal_, corner->x, corner->y, plate_.Width(),
                         plate_.Height());
            } else if (state == ViewItemState::Partial && plate2_.Width() > 0) {
                kernels::DrawRightHalfMask(normal_, corner->x, plate2_, corner->y);
                kernels::DrawRightHalfMask(lit_, corner->x, plate2_, corner->y);
            }
        }
    }
    if (section.type == kViewGallery) DrawCompletion();
    // Counters left from the page before would make Idle fade rectangles on the new one.
    counters_.fill(0);
    hovered_ = 0;
    captionItem_ = 0;
    Surface& screen = parts_.scene.screen;
    CopyRect(normal_, 0, 0, screen, 0, 0, kScreenW, kScreenH);
    parts_.display.ShowAll(screen);
}

void CgViewer::DrawCompletion() {
    // No figure is drawn when the section yields no percentage, has no digits or gives no position
    // for them.
    const std::optional<int> percent = CompletionPercent(unlocks_);
    if (!percent || digitWidth_ <= 0 || !section_->percentPosition) return;
    const ViewPoint at = *section_->percentPosition;
    for (const ViewDigit& d : PercentDigits(*percent, at.x, digitWidth_))
        kernels::DrawRightHalfMask(normal_, d.x, digits_[static_cast<std::size_t>(d.digit)], at.y);
}

// Maps a hit code back to its rectangle; the code ranges must match those ViewHitTest returns.
// section_ is read unchecked, so callers make sure that it is set. An item or button without a
// rectangle gives nullopt, and the callers then draw nothing.
std::optional<ViewRect> CgViewer::HitRect(int hit) const {
    const ViewSection& s = *section_;
    if (hit >= 1 && hit <= kViewItems) return ItemRect(s, hit);
    if (hit == kViewHitNext) return s.next;
    if (hit == kViewHitPrev) return s.prev;
    if (hit == kViewHitExit) return s.exit;
    if (hit >= kViewHitPageButton && hit < kViewHitPageButton + kViewPageButtons) {
        const auto& button = s.pageButtons[static_cast<std::size_t>(hit - kViewHitPageButton)];
        if (button) return button->rect;
    }
    if (hit >= kViewHitMenuButton && hit < kViewHitMenuButton + kViewMenuButtons) {
        const auto& button = menu_[static_cast<std::size_t>(hit - kViewHitMenuButton)];
        if (button) return button->rect;
    }
    return std::nullopt;
}

int CgViewer::HitAt(Point at) const {
    const ViewPageStates* states = PageStates();
    if (!section_ || !states) return kViewHitNone;
    return ViewHitTest(*section_, menu_, *states, page_, at.x, at.y);
}

void CgViewer::ShowRect(const ViewRect& rect) {
    const Rect r = ToRect(rect);
    if (r.width > 0 && r.height > 0) parts_.display.ShowArea(parts_.scene.screen, r);
}

void CgViewer::ShowLit(int hit) {
    const auto rect = HitRect(hit);
    if (!rect) return;
    const Rect r = ToRect(*rect);
    CopyRect(lit_, r.x, r.y, parts_.scene.screen, r.x, r.y, r.width, r.height);
    ShowRect(*rect);
}

// Blends per colour byte with a weight out of 256. With weight 120, lit 200 and plain 100 it gives
// (24000 + 13600) >> 8 = 146. Weight 0 gives the plain byte exactly, so the last step of a fade
// leaves no trace of the highlight.
void CgViewer::FadeRect(const ViewRect& rect, int weight) {
    const Rect r = ToRect(rect);
    Surface& screen = parts_.scene.screen;
    for (int y = r.y; y < r.y + r.height; ++y) {
        const std::uint8_t* plain = normal_.Row(y) + r.x * 3;
        const std::uint8_t* lit = lit_.Row(y) + r.x * 3;
        std::uint8_t* out = screen.Row(y) + r.x * 3;
        for (int i = 0; i < r.width * 3; ++i)
            out[i] = static_cast<std::uint8_t>((lit[i] * weight + plain[i] * (256 - weight)) >> 8);
    }
    ShowRect(rect);
}

void CgViewer::RestoreCaption() {
    if (captionItem_ == 0) return;
    // Cleared at once, so that the same item draws its caption again when the pointer comes back.
    captionItem_ = 0;
    const Rect r = ToRect(section_->caption);
    CopyRect(normal_, r.x, r.y, parts_.scene.screen, r.x, r.y, r.width, r.height);
    ShowRect(section_->caption);
}

void CgViewer::ShowCaption(int item) {
    const ViewRect& area = section_->caption;
    if (area.x2 <= area.x1 || area.y2 <= area.y1) return;
    const ViewItem& entry =
        section_->pages[static_cast<std::size_t>(page_)].items[static_cast<std::size_t>(item)];
    // The text is centred 10 pixels left of the area's middle: an area from 100 to 300 gives x
    // 190. Vertically, half the font size is taken off the middle: 500 to 540 with size 24 gives y
    // 508.
    const int x = (area.x1 + area.x2) / 2 - 10;
    const int y = (area.y1 + area.y2) / 2 - config_.fontSize / 2;
    text_.DrawGlyphTextCentred(entry.caption, x, parts_.scene.screen, 0, y);
    captionItem_ = item;
    ShowRect(area);
}

void CgViewer::MouseMove(Point at) {
    if (!section_ || fullView_) return;
    const int hit = HitAt(at);
    if (hit != kViewHitNone) {
        ShowLit(hit);
        const bool item = hit >= 1 && hit <= kViewItems;
        // The caption is drawn again only when the item changes, and the old one is wiped first
        // because glyphs are drawn over what is there. Moving from an item to a button keeps the
        // caption; moving to empty ground removes it.
        if (section_->type == kViewSceneList && item && hit != captionItem_ &&
            page_ < static_cast<int>(section_->pages.size())) {
            RestoreCaption();
            ShowCaption(hit);
        }
        // The count stays full while the pointer rests here, since Idle skips the hovered code;
        // the fade starts once the pointer leaves.
        counters_[static_cast<std::size_t>(hit)] = kHighlightPasses;
    } else {
        RestoreCaption();
    }
    hovered_ = hit;
}

void CgViewer::Idle() {
    if (!section_ || fullView_) return;
    idlePasses_ += 1;
    for (int code = 1; code < kHitCodes; ++code) {
        int& counter = counters_[static_cast<std::size_t>(code)];
        if (counter <= 0 || code == hovered_) continue;
        counter -= 1;
        // The count has already dropped, so a fade starts at 15 * 8 = 120 of 256, a little under
        // half lit, and ends at 0 after 16 passes.
        if (const auto rect = HitRect(code)) FadeRect(*rect, counter * 8);
    }
    // The playing track pulses: it is lit every 32 passes, and the loop above fades it over the
    // next 16 unless the pointer is on it.
    if (section_->type == kViewMusicPlayer && playingTrack_ >= 1 && playingTrack_ <= kViewItems &&
        idlePasses_ % kReplayHighlightPasses == 0) {
        ShowLit(playingTrack_);
        counters_[static_cast<std::size_t>(playingTrack_)] = kHighlightPasses;
    }
}

void CgViewer::PlayTrack(int track) {
    parts_.music.Music(track);
}

void CgViewer::GoToPage(int page) {
    if (page < 0 || page >= PageCount()) return;
    page_ = page;
    DrawPage();
}

ViewerAction CgViewer::Click(MouseButton button, Point at) {
    if (!section_) return ViewerAction::None;
    const int type = section_->type;
    // In full view the click's position does not matter: left goes on to the next picture, right
    // returns to the page. This comes before the hit test so that the hidden page's buttons do not
    // react.
    if (fullView_) {
        if (button == MouseButton::Right) {
            fullView_ = false;
            DrawPage();
        } else if (button == MouseButton::Left) {
            ShowFullViewPicture();
        }
        return ViewerAction::None;
    }
    if (button != MouseButton::Left) return ViewerAction::None;
    const int hit = HitAt(at);
    if (hit >= 1 && hit <= kViewItems) {
        switch (type) {
            case kViewGallery:
                EnterFullView(hit);
                break;
            case kViewSceneList:
                // Stored before the test because ReplayItem reads it, both here and later when the
                // caller fetches the scene.
                replayItem_ = hit;
                return ReplayItem() ? ViewerAction::Replay : ViewerAction::None;
            case kViewTrackList:
                if (const auto rect = HitRect(hit)) {
                    const Rect r = ToRect(*rect);
                    // The lit look is copied into normal_ itself, so the chosen track stays marked
                    // after the highlight fades, until the page is drawn again.
                    CopyRect(lit_, r.x, r.y, normal_, r.x, r.y, r.width, r.height);
                    ShowLit(hit);
                }
                PlayTrack(hit);
                playingTrack_ = hit;
                break;
            case kViewMusicPlayer:
                PlayTrack(hit);
                playingTrack_ = lastTrack_ = hit;
                break;
            default:
                break;
        }
        return ViewerAction::None;
    }
    const int pages = PageCount();
    switch (hit) {
        case kViewHitNext:
            if (type == kViewMusicPlayer) {
                // In the music player this button starts the last chosen track again, and only
                // while no music plays. lastTrack_ is kept when the music is stopped for that
                // purpose.
                if (parts_.state.variables.S(SystemValue::MusicPlaying) == 0 && lastTrack_ > 0) {
                    PlayTrack(lastTrack_);
                    playingTrack_ = lastTrack_;
                }
            } else {
                // Pages wrap round: with 3 pages, next from page 2 gives 3 % 3 = 0, and previous
                // from page 0 gives (0 + 3 - 1) % 3 = 2. PageCount is at least 1 for an open
                // section, so the division holds.
                GoToPage((page_ + 1) % pages);
            }
            return ViewerAction::None;
        case kViewHitPrev:
            if (type == kViewMusicPlayer) {
                parts_.music.Music(0);
                playingTrack_ = 0;
            } else {
                GoToPage((page_ + pages - 1) % pages);
            }
            return ViewerAction::None;
        case kViewHitExit:
            parts_.music.Music(0);
            if (type != kViewMusicPlayer)
                parts_.state.variables.S(SystemValue::SaveLoadPermission) = 1;
            Leave();
            return ViewerAction::Left;
        default:
            break;
    }
    if (hit >= kViewHitPageButton && hit < kViewHitPageButton + kViewPageButtons) {
        const auto& b = section_->pageButtons[static_cast<std::size_t>(hit - kViewHitPageButton)];
        // A button may name a page the section does not have: nothing happens.
        if (b) GoToPage(b->page);
    } else if (hit >= kViewHitMenuButton && hit < kViewHitMenuButton + kViewMenuButtons) {
        const std::string name = "VIEW_" + std::to_string(hit - kViewHitMenuButton);
        // On success this replaces section_ and menu_, so nothing taken from the old section may
        // be used after it.
        OpenSection(name);
    }
    return ViewerAction::None;
}

// Closes the viewer and empties its large pictures. Without an open section it returns at once, so
// a second call does not rebuild the screen. The story's screen is built anew because the viewer
// drew over scene.screen.
void CgViewer::Leave() {
    if (!section_) return;
    hooks_.saveLoadEntries(true);
    section_.reset();
    fullView_ = false;
    normal_ = Surface{};
    lit_ = Surface{};
    plate_ = Surface{};
    plate2_ = Surface{};
    fullPicture_ = Surface{};
    for (Surface& digit : digits_)
        digit = Surface{};
    parts_.state.pacing.screenMode = ScreenMode::Story;
    parts_.scene.BuildScreen();
    parts_.display.ShowAll(parts_.scene.screen);
}

// section_ and page_ are kept through a replay; Resume draws the page from them.
void CgViewer::Suspend() {
    fullView_ = false;
}

void CgViewer::Resume() {
    if (!section_) return;
    if (section_->music) parts_.music.Music(*section_->music);
    parts_.state.pacing.screenMode = ScreenMode::CgViewer;
    DrawPage();
}

void CgViewer::EnterFullView(int item) {
    fullItem_ = item;
    fullIndex_ = 0;
    scrollPhase_ = 0;
    fullView_ = true;
    ShowFullViewPicture();
}

// Shows the next seen picture of the item from fullIndex_ on and moves the index past it. When
// none is left, the full view ends and the page comes back, so repeated left clicks run through
// the item and out again.
void CgViewer::ShowFullViewPicture() {
    const ViewSection& section = *section_;
    if (page_ >= static_cast<int>(section.pages.size())) return;
    const ViewItem& item =
        section.pages[static_cast<std::size_t>(page_)].items[static_cast<std::size_t>(fullItem_)];
    const Variables& v = parts_.state.variables;
    const auto index =
        NextFullViewPicture(item, fullIndex_, [&v](int n) { return v.cgSeen.Test(n); });
    if (!index) {
        fullView_ = false;
        DrawPage();
        return;
    }
    fullPictureName_ = item.pictures[*index].name;
    // A failed load ends the full view only when fullPicture_ is empty; otherwise the view goes on
    // with what that surface holds.
    if (!parts_.pictures.Load(fullPictureName_, fullPicture_) && fullPicture_.Width() == 0) {
        fullView_ = false;
        DrawPage();
        return;
    }
    const int w = fullPicture_.Width(), h = fullPicture_.Height();
    if (h >= kTallPicture) {
        // The offset that brings the last 600 rows into view: height 1000 gives 400.
        const int bottom = h - kScreenH;
        if (scrollPhase_ == 0) ShowPictureAt(0, bottom);
        if (scrollPhase_ == 1) Scroll(bottom, 0, true, kTallFrameMs);
        if (scrollPhase_ == 2) Scroll(0, bottom, true, kTallFrameMs);
    } else if (w >= kWidePicture) {
        const int right = w - kScreenW;
        if (scrollPhase_ == 0) ShowPictureAt(right, 0);
        if (scrollPhase_ == 1) Scroll(right, 0, false, kWideFrameMs);
        if (scrollPhase_ == 2) Scroll(0, right, false, kWideFrameMs);
    } else {
        ShowPictureAt(0, 0);
    }
    // The phase runs 0, 1, 2, 1, 2 over the pictures of one full view: the first stands still at
    // its far end, and later ones scroll towards the start and the far end in turn. Pictures that
    // do not scroll advance it too.
    scrollPhase_ = scrollPhase_ == 1 ? 2 : 1;
    fullIndex_ = *index + 1;
}

void CgViewer::ShowPictureAt(int x, int y) {
    Surface& screen = parts_.scene.screen;
    screen.Fill(0, 0, 0);
    CopyRect(fullPicture_, x, y, screen, 0, 0, kScreenW, kScreenH);
    parts_.display.ShowAll(screen);
}

// Blocks until the end position is reached or the window closes. engineBusy is set for that time,
// so the mode's idle passes rest and draw nothing in between; it must be cleared on the way out or
// they would not start again.
void CgViewer::Scroll(int from, int to, bool vertical, int frameMs) {
    // Clicks during the scroll are only pumped: the engine is busy.
    ShellState& shell = parts_.shell;
    BlockingScope scope(parts_.host, "viewer scroll");
    shell.engineBusy = true;
    int at = from;
    for (;;) {
        ShowPictureAt(vertical ? 0 : at, vertical ? at : 0);
        // Tested after drawing, so the start and the end position are both shown.
        if (at == to || parts_.host.Closed()) break;
        // The last step is shortened to land on the end: from 610 down to 0, the step after 10
        // stops at 0 instead of -10.
        at = to > at ? std::min(to, at + kScrollStep) : std::max(to, at - kScrollStep);
        parts_.host.WaitPumping(static_cast<std::uint32_t>(frameMs));
    }
    shell.engineBusy = false;
}

}  // namespace varnok

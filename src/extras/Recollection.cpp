/*
 * Runs the recollection screen from mouse events and timer ticks. A mouse position becomes one
 * integer hit code; MouseMove, Click and MouseUp turn it into changes of chapter, page, slot or
 * drag, and Draw then repaints everything from that state. Click hands back what the owner must do
 * itself. The screen and its previews work on the story's own Scene, so StartPreview takes a
 * snapshot that StopPreview returns, and Leave rebuilds the story picture. Load has to precede
 * Open, which sizes the page list by the chapters read.
 */
#include "extras/Recollection.hpp"

#include <algorithm>

#include "core/DataLines.hpp"
#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "extras/RecollectionSlots.hpp"
#include "graphics/Display.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/PictureRequest.hpp"
#include "graphics/Scene.hpp"
#include "resources/ScriptLoader.hpp"
#include "state/GameState.hpp"
#include "text/TextWindow.hpp"

namespace varnok {

namespace {

constexpr int kScreenW = 800, kScreenH = 600;
// Hover and hit codes: the buttons 1 to 7, then one range per kind.
constexpr int kHitSlotButton = 100, kHitScene = 200, kHitSlotEntry = 300, kHitTab = 400;
// The last range is open-ended: Click takes any code from here up as a page row, so a new kind of
// hit needs a bound added there.
constexpr int kHitPageSelector = 500;
constexpr int kExitButton = 1, kPlayButton = 2, kClearButton = 3, kNameButton = 7;
// Indexed by hit code. A rectangle of zero width matches no point, which keeps codes 4 to 6 from
// being hit. The exit button reaches x 802, and Copy clips it to the screen.
constexpr std::array<Rect, 8> kButtons = {{
    {0, 0, 0, 0},
    {718, 0, 84, 32},     // exit
    {705, 517, 80, 80},   // play the slot
    {558, 545, 128, 45},  // clear the slot
    {-1000, 0, 0, 0},     // remove an entry, add a scene, play the selected
    {-1000, 0, 0, 0},     // scene: these three have no place on the screen
    {-1000, 0, 0, 0},
    {609, 38, 125, 46},  // name the slot
}};
constexpr int kSlotButtonsX = 420, kSlotButtonsY = 20, kSlotButtonW = 36, kSlotButtonH = 40;
constexpr int kSlotListX = 570, kSlotListY = 160, kSlotRowH = 14;
// 350 is 25 rows of 14 pixels, so a point inside gives a row from 0 to 24.
constexpr Rect kSlotListMouse{576, 160, 200, 350};
constexpr int kPreviewX = 211, kPreviewY = 21, kPreviewW = 160, kPreviewH = 120;
// Both are counted in calls of Tick.
constexpr int kPreviewTicks = 10, kDoubleClickTicks = 5;
constexpr int kPageSelectorX = 520, kPageSelectorY = 402, kPageRowH = 46;
// Red is the low byte and blue the high one: 0x3000FF is red 255, green 0, blue 48.
constexpr std::uint32_t kWhite = 0xFFFFFF, kRed = 0x3000FF, kBlue = 0xFF0000, kLime = 0x00FF00;
constexpr std::uint32_t kBlack = 0x000000;

// The right and bottom edges are outside, so a point on the border of two adjoining buttons
// belongs to just one.
bool Inside(const Rect& r, Point p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// Five buttons to a row: slot 7 is column 2 of row 1, at x 492, y 60.
Rect SlotButtonRect(int s) {
    return {kSlotButtonsX + kSlotButtonW * (s % 5), kSlotButtonsY + kSlotButtonH * (s / 5),
            kSlotButtonW, kSlotButtonH};
}

Rect TabRect(int k) {
    return {20, 20 + 30 * k, 178, 30};
}

// Copies an area to the same place in the target, clipped to the screen. A source that doesn't
// reach the far corner of the clipped area copies nothing at all, not the part it has.
void Copy(const Surface& from, Surface& to, const Rect& r) {
    if (from.Width() == 0 || r.width <= 0 || r.height <= 0) return;
    const int x = std::clamp(r.x, 0, kScreenW), y = std::clamp(r.y, 0, kScreenH);
    const int x2 = std::clamp(r.x + r.width, 0, kScreenW),
              y2 = std::clamp(r.y + r.height, 0, kScreenH);
    if (x2 > x && y2 > y && x2 <= from.Width() && y2 <= from.Height())
        CopyRect(from, x, y, to, x, y, x2 - x, y2 - y);
}

// A screen picture on an 800 x 600 surface; a missing one is black.
void LoadScreenPicture(PictureLoader& pictures, std::string_view name, Surface& target) {
    // Sized before the load, so that even a failed load leaves the full-size surface Copy needs.
    target.Resize(kScreenW, kScreenH);
    Surface loaded;
    if (!pictures.Load(name, loaded)) return;
    CopyRect(loaded, 0, 0, target, 0, 0, std::min(kScreenW, loaded.Width()),
             std::min(kScreenH, loaded.Height()));
}

// Every fifth pixel: the 800 x 600 scene as the 160 x 120 preview.
void ScaleDown(const Surface& from, Surface& to) {
    to.Resize(kPreviewW, kPreviewH);
    // The loop reads as far as row 595 and pixel 795, so a smaller source can't be sampled.
    if (from.Width() < kScreenW || from.Height() < kScreenH) return;
    for (int y = 0; y < kPreviewH; ++y) {
        const std::uint8_t* src = from.Row(y * 5);
        std::uint8_t* dst = to.Row(y);
        for (int x = 0; x < kPreviewW; ++x)
            std::copy_n(src + static_cast<std::size_t>(x) * 15, 3, dst + x * 3);
    }
}

}  // namespace

// The old list is dropped first, so a failed reload leaves no scenes rather than stale ones.
void Recollection::Load() {
    loaded_ = false;
    flashback_ = FlashbackScript{};
    if (!parts_.scripts.LoadData("sys_flashbak")) return;
    flashback_ = ParseFlashbackScript(parts_.scripts.data.Bytes());
    loaded_ = true;
}

// Works whether the screen is open or not. It only sets marks and never clears one.
void Recollection::MarkSceneSeen(std::string_view name) {
    if (!loaded_) return;
    for (const int n : ScenesToMark(flashback_, sjis::UpperCase(name)))
        parts_.state.variables.recollectionUnlocked.Set(n);
}

// Returns a reference, so an unknown number gets a static empty string instead of a temporary.
// Slot entries come from stored data and may name scenes the script doesn't have.
const std::string& Recollection::Title(int scene) const {
    static const std::string kNone;
    if (scene < 0 || scene >= static_cast<int>(flashback_.entries.size())) return kNone;
    return flashback_.entries[static_cast<std::size_t>(scene)].title;
}

// Number 0 is refused because it marks an empty slot place, and a heading has no script to play.
// StartPreview takes the empty result as nothing to show.
std::string Recollection::SceneScript(int n) const {
    if (n <= 0 || n >= static_cast<int>(flashback_.entries.size())) return {};
    const FlashbackEntry& entry = flashback_.entries[static_cast<std::size_t>(n)];
    return entry.kind == FlashbackLine::Scene ? entry.script : std::string();
}

// Null when the chapter doesn't exist, as with an empty script; PageCount and CurrentSection turn
// that into no pages and no section. The pointer leads into flashback_, so it doesn't outlive a
// Load.
const std::vector<std::string>* Recollection::ChapterPages() const {
    if (chapter_ < 0 || chapter_ >= static_cast<int>(flashback_.chapters.size())) return nullptr;
    return &flashback_.chapters[static_cast<std::size_t>(chapter_)];
}

int Recollection::PageCount() const {
    const auto* pages = ChapterPages();
    return pages ? static_cast<int>(pages->size()) : 0;
}

// pages_ is empty until Open, hence the bound.
int Recollection::Page() const {
    return chapter_ < static_cast<int>(pages_.size()) ? pages_[static_cast<std::size_t>(chapter_)]
                                                      : 0;
}

std::string Recollection::CurrentSection() const {
    const auto* pages = ChapterPages();
    const int page = Page();
    if (!pages || page < 0 || page >= static_cast<int>(pages->size())) return {};
    return (*pages)[static_cast<std::size_t>(page)];
}

// The selection is a row of the old slot, so it can't be carried over. Nothing is redrawn here;
// Click does that itself.
void Recollection::SetCurrentSlot(int slot) {
    if (slot < 0 || slot >= kRecollectionSlots) return;
    slot_ = slot;
    selected_ = -1;
}

// Resets the view but not the slots, which belong to the system data.
void Recollection::Open() {
    LoadScreenPicture(parts_.pictures, "ss_kaiso", normal_);
    LoadScreenPicture(parts_.pictures, "ss_kaiso2", lit_);
    // An empty strip is the sign for Draw to leave the page selector out.
    if (!parts_.pictures.Load("ss_kaiso_p", pageStrip_)) pageStrip_.Resize(0, 0);
    chapter_ = 0;
    pages_.assign(flashback_.chapters.size(), 0);
    slot_ = 0;
    selected_ = -1;
    hovered_ = 0;
    drag_.reset();
    doubleClickTicks_ = 0;
    previewLines_.clear();
    previewShown_ = false;
    // Must be set before Draw, which does nothing on a closed screen.
    open_ = true;
    parts_.state.pacing.screenMode = ScreenMode::Recollection;
    Draw();
}

void Recollection::Leave() {
    if (!open_) return;
    open_ = false;
    drag_.reset();
    // Has to come before BuildScreen below, or the story screen would be built from the preview's
    // pictures.
    StopPreview();
    normal_ = Surface{};
    lit_ = Surface{};
    pageStrip_ = Surface{};
    previewFrame_ = Surface{};
    parts_.state.pacing.screenMode = ScreenMode::Story;
    parts_.scene.BuildScreen();
    parts_.display.ShowAll(parts_.scene.screen);
}

// Paints from back to front over the story's screen surface: lists first, then the preview, the
// hover highlight on top of the plain titles, and the drag label last.
void Recollection::Draw() {
    if (!open_) return;
    Surface& screen = parts_.scene.screen;
    screen.CopyFrom(normal_);
    Copy(lit_, screen, TabRect(chapter_));
    const int pages = PageCount();
    // The strip holds two columns of 20 pixels, the plain rows on the left and the highlighted
    // ones on the right. The left column is drawn for all pages, then the current row is covered
    // from the right: page index 2 takes strip row 92 and lands at y 494.
    if (pages > 1 && pageStrip_.Width() >= 40) {
        const int h = std::min(pageStrip_.Height(), kPageRowH * pages);
        CopyRect(pageStrip_, 0, 0, screen, kPageSelectorX, kPageSelectorY, 20,
                 std::min(h, kScreenH - kPageSelectorY));
        const int rowY = kPageRowH * Page();
        if (rowY + kPageRowH <= pageStrip_.Height() && kPageSelectorY + rowY < kScreenH)
            CopyRect(pageStrip_, 20, rowY, screen, kPageSelectorX, kPageSelectorY + rowY, 20,
                     std::min(kPageRowH, kScreenH - kPageSelectorY - rowY));
    }
    DrawSceneList(screen);
    DrawSlots(screen);
    if (previewShown_ && previewFrame_.Width() > 0)
        CopyRect(previewFrame_, 0, 0, screen, kPreviewX, kPreviewY,
                 std::min(kPreviewW, previewFrame_.Width()),
                 std::min(kPreviewH, previewFrame_.Height()));
    DrawHover(screen);
    if (drag_) {
        // The drag label: the title in white with a black shadow on grey.
        const int x = drag_->at.x - drag_->offset.x, y = drag_->at.y - drag_->offset.y;
        Surface label(160, 16);
        label.Fill(128, 128, 128);
        text_.DrawPlainText(label, 3, 3, Title(drag_->scene), 12, kBlack);
        text_.DrawPlainText(label, 2, 2, Title(drag_->scene), 12, kWhite);
        // The label is kept whole on the screen, with x at most 640 and y at most 584, even when
        // the mouse goes past the edge.
        const int lx = std::clamp(x, 0, kScreenW - 160), ly = std::clamp(y, 0, kScreenH - 16);
        CopyRect(label, 0, 0, screen, lx, ly, 160, 16);
    }
    parts_.display.ShowAll(screen);
}

void Recollection::DrawSceneList(Surface& screen) {
    const auto seen = [this](int n) { return parts_.state.variables.recollectionUnlocked.Test(n); };
    for (const SceneCell& cell : LayOutSceneList(flashback_, CurrentSection(), seen)) {
        const ScenePoint at = SceneCellOrigin(cell.cell);
        // A title that would cross the bottom edge is left out whole.
        if (at.y + kSceneCellHeight > kScreenH) continue;
        text_.DrawPlainText(screen, at.x, at.y, Title(cell.entry), 11, kWhite);
    }
}

void Recollection::DrawSlots(Surface& screen) {
    Copy(normal_, screen, {kSlotButtonsX, kSlotButtonsY, 180, 80});
    Copy(lit_, screen, SlotButtonRect(slot_));
    RecollectionSlot& slot = Slot(slot_);
    // Drawing writes to the stored data here: an unnamed slot receives its default name, such as
    // "Record Slot 1" for slot 0, and from then on counts as named.
    if (slot.name.Empty()) slot.name.Assign(SlotDisplayName(slot, slot_));
    text_.DrawPlainText(screen, 428, 108, slot.name.View(), 22, kWhite);
    const int count = SlotEntryCount(slot);
    for (int row = 0; row < count; ++row)
        text_.DrawPlainText(screen, kSlotListX + 6, kSlotListY + kSlotRowH * row,
                            Title(slot.scenes[static_cast<std::size_t>(row)]), 12,
                            row == selected_ ? kRed : kWhite);
}

// Redraws the hovered item in its highlighted form at the place where it already stands, so it
// must run after the lists. Code 0 matches no branch.
void Recollection::DrawHover(Surface& screen) {
    const int h = hovered_;
    if (h >= kHitScene && h < kHitSlotEntry) {
        const ScenePoint at = SceneCellOrigin(h - kHitScene);
        const auto seen = [this](int n) {
            return parts_.state.variables.recollectionUnlocked.Test(n);
        };
        for (const SceneCell& cell : LayOutSceneList(flashback_, CurrentSection(), seen))
            if (cell.cell == h - kHitScene && !cell.heading)
                text_.DrawPlainText(screen, at.x, at.y, Title(cell.entry), 11, kLime);
    } else if (h >= kHitSlotEntry && h < kHitTab) {
        const int row = h - kHitSlotEntry;
        text_.DrawPlainText(screen, kSlotListX + 6, kSlotListY + kSlotRowH * row,
                            Title(Slot(slot_).scenes[static_cast<std::size_t>(row)]), 12, kBlue);
    } else if (h >= kHitSlotButton && h < kHitSlotButton + kRecollectionSlots) {
        Copy(lit_, screen, SlotButtonRect(h - kHitSlotButton));
    } else if (h >= 1 && h <= 7) {
        Copy(lit_, screen, kButtons[static_cast<std::size_t>(h)]);
    }
}

// Lays the list out anew with the current page and seen marks, so it agrees with what
// DrawSceneList paints. Headings and empty cells give nothing, which makes them impossible to
// drag, play or preview.
std::optional<SceneCell> Recollection::SceneAt(Point at) const {
    const auto cell = SceneCellAt(at.x, at.y);
    if (!cell) return std::nullopt;
    const auto seen = [this](int n) { return parts_.state.variables.recollectionUnlocked.Test(n); };
    for (const SceneCell& c : LayOutSceneList(flashback_, CurrentSection(), seen))
        if (c.cell == *cell && !c.heading) return c;
    return std::nullopt;
}

std::optional<int> Recollection::SlotRowAt(Point at) const {
    if (!Inside(kSlotListMouse, at)) return std::nullopt;
    // The check above keeps the difference from being negative: y 188 gives 28 / 14, row 2.
    const int row = (at.y - kSlotListY) / kSlotRowH;
    if (row >= SlotEntryCount(Slot(slot_))) return std::nullopt;
    return row;
}

// The first match wins, so the order of the tests is the precedence where areas overlap. A kind's
// base plus an index forms the code: y 500 on the page selector gives 98 / 46 = 2, code 502.
int Recollection::HitAt(Point at) const {
    for (int k = 0; k < static_cast<int>(flashback_.chapters.size()); ++k)
        if (Inside(TabRect(k), at)) return kHitTab + k;
    const int pages = PageCount();
    if (pages > 1 && Inside({kPageSelectorX, kPageSelectorY, 20, kPageRowH * pages}, at))
        return kHitPageSelector + (at.y - kPageSelectorY) / kPageRowH;
    if (const auto cell = SceneAt(at)) return kHitScene + cell->cell;
    if (const auto row = SlotRowAt(at)) return kHitSlotEntry + *row;
    for (int s = 0; s < kRecollectionSlots; ++s)
        if (Inside(SlotButtonRect(s), at)) return kHitSlotButton + s;
    for (int b = 1; b <= 7; ++b)
        if (Inside(kButtons[static_cast<std::size_t>(b)], at)) return b;
    return 0;
}

void Recollection::MouseMove(Point at) {
    if (!open_) return;
    // While dragging, only the label moves; the hover stays as it was until the button is
    // released.
    if (drag_) {
        drag_->at = at;
        Draw();
        return;
    }
    int hit = HitAt(at);
    // Tabs and the page selector have no highlight, nor has the current slot.
    if (hit >= kHitTab || hit == kHitSlotButton + slot_) hit = 0;
    // Without this, each mouse movement would repaint the full screen.
    if (hit == hovered_) return;
    hovered_ = hit;
    Draw();
}

// Tabs and the page selector are handled first, then scenes, slot entries and slot buttons, and
// the fixed buttons last. The state is changed and drawn here; playing, naming and the pop-up menu
// are left to the owner through the returned action.
RecollectionAction Recollection::Click(MouseButton button, Point at) {
    if (!open_) return RecollectionAction::None;
    const int hit = HitAt(at);
    const auto scene = SceneAt(at);
    if (button == MouseButton::Right) {
        if (!scene) return RecollectionAction::None;
        // The preview starts along with the menu; starting it also ends one that is still running.
        StartPreview(scene->entry);
        menuScene_ = scene->entry;
        return RecollectionAction::SceneMenu;
    }
    if (button != MouseButton::Left) return RecollectionAction::None;
    if (hit >= kHitTab && hit < kHitPageSelector) {
        if (hit - kHitTab != chapter_) {
            chapter_ = hit - kHitTab;
            hovered_ = 0;
            Draw();
        }
        return RecollectionAction::None;
    }
    if (hit >= kHitPageSelector) {
        // Each chapter keeps its own page, so going back to a tab shows the page last chosen
        // there.
        if (chapter_ < static_cast<int>(pages_.size()))
            pages_[static_cast<std::size_t>(chapter_)] = hit - kHitPageSelector;
        hovered_ = 0;
        Draw();
        return RecollectionAction::None;
    }
    // An earlier press on a scene has set the counter to 5 and Tick lowers it, so a second press
    // counts as a double click until the fifth tick.
    if (scene && doubleClickTicks_ > 0) {
        doubleClickTicks_ = 0;
        drag_.reset();
        playScenes_ = {scene->entry};
        return RecollectionAction::Play;
    }
    if (scene) {
        const ScenePoint origin = SceneCellOrigin(scene->cell);
        // No source row marks a scene taken from the list, which MouseUp adds without removing
        // anything. The offset is the grabbed point within the cell, so the label doesn't jump to
        // the mouse.
        drag_ = Drag{scene->entry, std::nullopt, {at.x - origin.x, at.y - origin.y}, at};
        doubleClickTicks_ = kDoubleClickTicks;
        Draw();
        return RecollectionAction::None;
    }
    if (const auto row = SlotRowAt(at)) {
        const int entry = Slot(slot_).scenes[static_cast<std::size_t>(*row)];
        // The source row is what lets MouseUp move or remove this entry.
        drag_ = Drag{entry, *row, {at.x - kSlotListX, at.y - (kSlotListY + kSlotRowH * *row)}, at};
        selected_ = *row;
        Draw();
        return RecollectionAction::None;
    }
    if (hit >= kHitSlotButton && hit < kHitSlotButton + kRecollectionSlots) {
        SetCurrentSlot(hit - kHitSlotButton);
        hovered_ = 0;
        Draw();
        return RecollectionAction::None;
    }
    switch (hit) {
        case kExitButton:
            // Closed before returning, so the owner already finds the story screen restored.
            Leave();
            return RecollectionAction::Leave;
        case kPlayButton: {
            const RecollectionSlot& slot = Slot(slot_);
            playScenes_.clear();
            for (int i = 0; i < SlotEntryCount(slot); ++i)
                playScenes_.push_back(slot.scenes[static_cast<std::size_t>(i)]);
            // An empty slot asks for nothing, so the owner gets a Play action only with at least
            // one scene.
            return playScenes_.empty() ? RecollectionAction::None : RecollectionAction::Play;
        }
        case kClearButton:
            // Empties every place of the slot but keeps its name.
            Slot(slot_).scenes.fill(0);
            selected_ = -1;
            Draw();
            return RecollectionAction::None;
        case kNameButton:
            return RecollectionAction::NameSlot;
        default:
            return RecollectionAction::None;
    }
}

// Ends a drag. Inside the slot list the scene is inserted or moved; outside it, an entry dragged
// from the slot is removed and a scene from the list is simply let go.
void Recollection::MouseUp(Point at) {
    if (!open_ || !drag_) return;
    const Drag drag = *drag_;
    // Cleared before the final Draw, which would otherwise paint the label again.
    drag_.reset();
    RecollectionSlot& slot = Slot(slot_);
    if (Inside(kSlotListMouse, at)) {
        // Goes by the label's top edge, not the mouse. 150 is 10 above the list, so a top edge
        // from 10 pixels above a row to 3 below its start picks that row: 192 gives 42 / 14 = 3,
        // whose row starts at 202. An entry clicked without moving thus falls back on its own row.
        const int row = (at.y - drag.offset.y - 150) / kSlotRowH;
        DropOnSlot(slot, drag.scene, row, drag.fromRow);
    } else if (drag.fromRow) {
        RemoveFromSlot(slot, *drag.fromRow);
    }
    CompactSlot(slot);
    selected_ = -1;
    Draw();
}

void Recollection::AddToCurrentSlot(int scene) {
    // A full slot stays unchanged, and the refusal isn't reported.
    AppendToSlot(Slot(slot_), scene);
    Draw();
}

// Can be called at any time: without a snapshot the story's scene isn't touched. It doesn't
// redraw, so the caller has to.
void Recollection::StopPreview() {
    previewLines_.clear();
    previewIndex_ = 0;
    previewShown_ = false;
    if (!snapshot_) return;
    Scene& scene = parts_.scene;
    SceneSnapshot& kept = *snapshot_;
    // Moving is fine because the snapshot is discarded at the end.
    scene.background = std::move(kept.background);
    scene.scene = std::move(kept.scene);
    scene.spriteCache = std::move(kept.spriteCache);
    scene.positionNames = std::move(kept.positionNames);
    scene.spriteCount = kept.spriteCount;
    scene.slotOf = kept.slotOf;
    scene.nextSlot = kept.nextSlot;
    parts_.state.scene = kept.names;
    snapshot_.reset();
}

void Recollection::StartPreview(int scene) {
    // A running preview must give the scene back first, or the snapshot below would keep preview
    // pictures as the story's.
    StopPreview();
    const std::string script = SceneScript(scene);
    if (script.empty() || !parts_.scripts.LoadData(script)) return;
    for (const std::string_view line : DataLines(parts_.scripts.data.Bytes())) {
        // One leading character and a three-letter command are the least a usable line has;
        // PreviewStep relies on this when it cuts at 4.
        if (line.size() < 4) continue;
        const std::string name = sjis::UpperCase(line.substr(1, 3));
        // Stored as copies, because the views point into the loader's data, which another load can
        // replace.
        if (name == "GRA" || name == "GRB" || name == "SPR") previewLines_.emplace_back(line);
    }
    // Makes the very next Tick show the first picture.
    previewCountdown_ = 0;
    // Nothing to show means nothing to restore, so the surfaces aren't copied.
    if (previewLines_.empty()) return;
    const Scene& story = parts_.scene;
    snapshot_ =
        SceneSnapshot{story.background,  story.scene,  story.spriteCache, story.positionNames,
                      story.spriteCount, story.slotOf, story.nextSlot,    parts_.state.scene};
}

// Carries out one stored line. Tick makes sure that the index is in range.
void Recollection::PreviewStep() {
    const std::string line = previewLines_[static_cast<std::size_t>(previewIndex_)];
    // Advanced before the early returns below, or a line that returns early would be repeated
    // forever.
    ++previewIndex_;
    const std::string command = sjis::UpperCase(line.substr(1, 3));
    // Takes up its turn without changing the picture.
    if (command == "GRB") return;
    const std::string_view args = TrimBlanks(std::string_view(line).substr(4));
    Scene& scene = parts_.scene;
    if (command == "GRA" && !args.empty() && (args[0] == 'A' || args[0] == 'a')) {
        const std::string name(args.substr(0, args.find(',')));
        Surface small;
        // The first letter gives way to T, so "A01" looks for a small picture "T01". If there is
        // one it becomes the frame directly; otherwise the full background is loaded, composed and
        // scaled down.
        if (parts_.pictures.Load("T" + name.substr(1), small)) {
            previewFrame_.Resize(kPreviewW, kPreviewH);
            CopyRect(small, 0, 0, previewFrame_, 0, 0, std::min(kPreviewW, small.Width()),
                     std::min(kPreviewH, small.Height()));
            previewShown_ = true;
            return;
        }
        scene.LoadBackgroundSurface(name);
    } else if (command == "GRA" && !args.empty() && (args[0] == 'S' || args[0] == 's')) {
        scene.LoadBackgroundSurface(args.substr(0, args.find(',')));
    } else if (command == "GRA" && !args.empty() && (args[0] == 'B' || args[0] == 'b')) {
        // A sprite on one side: the other keeps what it shows.
        const PictureRequest request = ParsePictureRequest(args, true);
        // The pair is ordered left, right.
        scene.SetSprites(request.side == 'R' ? "-," + request.name : request.name + ",-");
    } else if (command == "SPR") {
        scene.SetSprites(args);
    }
    scene.ComposeScene();
    ScaleDown(scene.scene, previewFrame_);
    previewShown_ = true;
}

// The double-click window runs down even when no preview is active.
void Recollection::Tick() {
    if (!open_) return;
    if (doubleClickTicks_ > 0) --doubleClickTicks_;
    if (previewLines_.empty()) return;
    // Three lines are taken at ticks 1, 11 and 21, and the preview ends at tick 31, so the last
    // picture stays as long as the others.
    if (--previewCountdown_ > 0) return;
    previewCountdown_ = kPreviewTicks;
    if (previewIndex_ >= static_cast<int>(previewLines_.size())) {
        StopPreview();
        Draw();
        return;
    }
    PreviewStep();
    Draw();
}

}  // namespace varnok

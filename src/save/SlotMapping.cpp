/*
 * Turns a running game into the in-memory image of a slot file and back, and shrinks the scene
 * into the picture stored with it; the disk is not touched here. CaptureSlot and RestoreSlot copy
 * the large blocks themselves and leave the state numbers, names and page records to pairs of
 * helpers that mirror each other, so a field added on one side needs its line on the other. The
 * mirror is not exact: the title screen mode, the overlay names and the read offset may come back
 * different from what was running.
 */
#include "save/SlotMapping.hpp"

#include <algorithm>
#include <cstring>

#include "core/Surface.hpp"

namespace varnok {

namespace {

// The two capacities may differ, because the slot fields have sizes of their own; a name longer
// than M is left to Assign.
template <std::size_t N, std::size_t M>
void CopyText(const FixedText<N>& from, FixedText<M>& to) {
    to.Assign(from.View());
}

void CaptureState(const GameState& g, const SlotExtras& extras, const SlotCapture& capture,
                  SlotState& s) {
    // Starting from a fresh SlotState keeps values left in a reused slot out of the save.
    s = SlotState{};
    s.callDepth = g.callStack.depth;
    // All kSlotCallFrames frames are copied whatever the depth is. Each frame is split: its offset
    // goes here, its script name in CaptureNames.
    for (int i = 0; i < kSlotCallFrames; ++i)
        s.returnPositions[static_cast<std::size_t>(i)] =
            g.callStack.frames[static_cast<std::size_t>(i)].readOffset;
    s.textWindowShown = g.textWindowOpen ? 1 : 0;
    s.waitTicks = g.pacing.waitTicks;
    s.charDelay = g.message.charDelay;
    s.waitKind = static_cast<std::int32_t>(g.pacing.waitKind);
    // The title screen is stored as 0 and RestoreState casts the number straight back, so a save
    // made there loads in the mode numbered 0. Only the header is told that the title screen was
    // up.
    s.screenMode = g.pacing.screenMode == ScreenMode::TitleScreen
                       ? 0
                       : static_cast<std::int32_t>(g.pacing.screenMode);
    s.deferPresent = g.scene.deferPresent ? 1 : 0;
    s.reservedFlag = extras.reservedFlag;
    s.column = g.page.column;
    s.row = g.page.row;
    s.wide = g.message.wide ? 1 : 0;
    s.colourNumber = g.message.colourNumber;
    s.backlogLine = g.backlog.LineIndex();
    s.backlogPosition = g.backlog.WritePosition();
    s.interpreterEnabled = g.pacing.interpreterEnabled ? 1 : 0;
    s.fetchNextLine = g.script.needLine ? 1 : 0;
    // The names cross here: the slot's linePosition takes the script's lineOffset, while the
    // script's own linePosition goes into positionInLine.
    s.linePosition = g.script.lineOffset;
    s.resumePosition = ResumePosition(g, capture);
    s.scriptSize = g.script.size;
    s.positionInLine = g.script.linePosition;
    s.fullScreenText = g.variables.S(SystemValue::FullScreenText);
    s.pageHistoryCount = g.pageHistory.Count();
    s.pageBlank = g.page.blank ? 1 : 0;
}

// Casts the stored numbers back to enums and offsets without checking their range, so it relies on
// a slot whose values are already known to be valid.
void RestoreState(const SlotState& s, GameState& g, SlotExtras& extras) {
    g.callStack.depth = s.callDepth;
    for (int i = 0; i < kSlotCallFrames; ++i)
        g.callStack.frames[static_cast<std::size_t>(i)].readOffset =
            s.returnPositions[static_cast<std::size_t>(i)];
    g.textWindowOpen = s.textWindowShown != 0;
    g.pacing.waitTicks = s.waitTicks;
    g.message.charDelay = s.charDelay;
    g.pacing.waitKind = static_cast<WaitKind>(s.waitKind);
    g.pacing.screenMode = static_cast<ScreenMode>(s.screenMode);
    g.scene.deferPresent = s.deferPresent != 0;
    extras.reservedFlag = s.reservedFlag;
    g.page.column = s.column;
    g.page.row = s.row;
    g.message.wide = s.wide != 0;
    g.message.colourNumber = s.colourNumber;
    g.backlog.Restore(s.backlogLine, s.backlogPosition);
    g.pacing.interpreterEnabled = s.interpreterEnabled != 0;
    g.script.needLine = s.fetchNextLine != 0;
    g.script.lineOffset = s.linePosition;
    // The place that ResumePosition chose at save time becomes the read offset, so the script may
    // go on from an earlier line than the one it had reached.
    g.script.readOffset = s.resumePosition;
    g.script.size = s.scriptSize;
    g.script.linePosition = s.positionInLine;
    g.variables.S(SystemValue::FullScreenText) = s.fullScreenText;
    g.pageHistory.SetCount(s.pageHistoryCount);
    g.page.blank = s.pageBlank != 0;
}

void CaptureNames(const GameState& g, SlotNames& n) {
    n = SlotNames{};
    for (int i = 0; i < kSlotCallFrames; ++i)
        CopyText(g.callStack.frames[static_cast<std::size_t>(i)].scriptName,
                 n.returnScripts[static_cast<std::size_t>(i)]);
    CopyText(g.script.currentName, n.runningScript);
    CopyText(g.script.lastLoadedName, n.loadedScript);
    CopyText(g.scene.background, n.background);
    CopyText(g.scene.spriteList, n.spriteSet);
    // The field names the picture to load into the overlay surface: the
    // pending wipe pattern, or else the overlay still on the screen.
    if (!g.scene.overlay.Empty() || g.variables.S(SystemValue::OverlayOn) == 0)
        CopyText(g.scene.overlay, n.wipePicture);
    else
        CopyText(g.scene.overlayLoaded, n.wipePicture);
    CopyText(g.recollectionReturn, n.recollectionReturn);
    CopyText(g.loopEffectName, n.loopingEffect);
    CopyText(g.message.lastVoice, n.lastVoice);
    n.SetSpeaker(g.message.speakerName.View());
}

void RestoreNames(const SlotNames& n, GameState& g) {
    for (int i = 0; i < kSlotCallFrames; ++i)
        CopyText(n.returnScripts[static_cast<std::size_t>(i)],
                 g.callStack.frames[static_cast<std::size_t>(i)].scriptName);
    CopyText(n.runningScript, g.script.currentName);
    CopyText(n.loadedScript, g.script.lastLoadedName);
    CopyText(n.background, g.scene.background);
    CopyText(n.spriteSet, g.scene.spriteList);
    // The file has one name for both fields, so which of them it came from is not kept. Filling
    // both means that saving again straight after a load picks the same name whichever branch
    // CaptureNames takes.
    CopyText(n.wipePicture, g.scene.overlay);
    CopyText(n.wipePicture, g.scene.overlayLoaded);
    CopyText(n.recollectionReturn, g.recollectionReturn);
    CopyText(n.loopingEffect, g.loopEffectName);
    CopyText(n.lastVoice, g.message.lastVoice);
    g.message.speakerName.Assign(n.Speaker());
}

// Copies a fixed number of records, in use or not; the count travels separately in SlotState.
void CapturePageHistory(const PageHistory& history, SlotFile& slot) {
    for (int i = 0; i < kSlotPageRecords; ++i) {
        const PageRecord& from = history.At(i);
        SlotPageRecord& to = slot.pageHistory[static_cast<std::size_t>(i)];
        to.page = from.page;
        to.filter = from.filter;
        to.spriteX = from.spriteX;
        to.spriteY = from.spriteY;
        to.scene = from.scene;
        to.voices = from.voices;
        to.fullScreen = from.fullScreen;
    }
}

void RestorePageHistory(const SlotFile& slot, PageHistory& history) {
    for (int i = 0; i < kSlotPageRecords; ++i) {
        const SlotPageRecord& from = slot.pageHistory[static_cast<std::size_t>(i)];
        PageRecord& to = history.Slot(i);
        to.page = from.page;
        to.filter = from.filter;
        to.spriteX = from.spriteX;
        to.spriteY = from.spriteY;
        to.scene = from.scene;
        to.voices = from.voices;
        to.fullScreen = from.fullScreen;
    }
}

}  // namespace

std::int32_t ResumePosition(const GameState& state, const SlotCapture& capture) {
    // Pending choices are tested first, so they win over the title screen rule. A mark of 0 means
    // that none is set: with choiceLineOffset 1200, a mark of 900 resumes at 900 and a mark of 0
    // at 1200.
    if (capture.choicesPending) {
        const std::int32_t mark = state.variables.S(SystemValue::BacktoMark);
        return mark != 0 ? mark : capture.choiceLineOffset;
    }
    if (state.pacing.screenMode == ScreenMode::TitleScreen) return state.script.lineOffset;
    return state.script.readOffset;
}

void CaptureSlot(const GameState& g, const SlotExtras& extras, const SlotCapture& capture,
                 SlotFile& slot) {
    const Variables& v = g.variables;
    slot.header = MakeSlotHeader(capture.time, g.sceneTitle.View(),
                                 g.pacing.screenMode == ScreenMode::TitleScreen, capture.comment);
    slot.fFlags = v.f.Bytes();
    slot.reserved = extras.reserved;
    // The slot's constants set how much is copied, so the live banks must hold at least that many
    // values.
    std::copy_n(v.V(), kSlotValueCount, slot.values.begin());
    std::copy_n(v.S(), kSlotSystemValueCount, slot.systemValues.begin());
    slot.readMarks = g.readMarks.Bytes();
    slot.tFlags = v.t.Bytes();
    CaptureState(g, extras, capture, slot.state);
    std::copy_n(g.backlog.text.begin(), slot.backlog.size(), slot.backlog.begin());
    slot.currentLine.Assign(g.script.Line());
    CaptureNames(g, slot.names);
    for (int i = 0; i < kSlotStringSlots; ++i)
        slot.strings[static_cast<std::size_t>(i)] = v.strings[static_cast<std::size_t>(i)];
    slot.pageCharacters = g.page.characters;
    slot.pageColours = g.page.colours;
    CapturePageHistory(g.pageHistory, slot);
    // A picture of another size, the empty span included, leaves the thumbnail black instead of
    // being copied in part.
    slot.thumbnail.fill(0);
    if (capture.thumbnail.size() == slot.thumbnail.size())
        std::copy(capture.thumbnail.begin(), capture.thumbnail.end(), slot.thumbnail.begin());
}

void RestoreSlot(const SlotFile& slot, GameState& g, SlotExtras& extras) {
    Variables& v = g.variables;
    v.f.Bytes() = slot.fFlags;
    extras.reserved = slot.reserved;
    std::copy(slot.values.begin(), slot.values.end(), v.V());
    // This has to come before RestoreState, which sets FullScreenText again from its own field and
    // so has the last word on it.
    std::copy(slot.systemValues.begin(), slot.systemValues.end(), v.S());
    g.readMarks.Bytes() = slot.readMarks;
    v.t.Bytes() = slot.tFlags;
    // The lines past the saved 200 are not kept: they start empty.
    g.backlog.text.fill(0);
    std::copy(slot.backlog.begin(), slot.backlog.end(), g.backlog.text.begin());
    RestoreState(slot.state, g, extras);
    // Only the length of the saved text is copied, so without the clearing a shorter line would
    // keep the tail of the one that was there before.
    g.script.line.fill(0);
    const std::string_view line = slot.currentLine.View();
    std::copy(line.begin(), line.end(), g.script.line.begin());
    RestoreNames(slot.names, g);
    for (int i = 0; i < kSlotStringSlots; ++i)
        v.strings[static_cast<std::size_t>(i)] = slot.strings[static_cast<std::size_t>(i)];
    g.page.characters = slot.pageCharacters;
    g.page.colours = slot.pageColours;
    RestorePageHistory(slot, g.pageHistory);
}

void MakeThumbnail(const Surface& scene, std::span<std::uint8_t> thumbnail) {
    std::fill(thumbnail.begin(), thumbnail.end(), 0);
    // A buffer that is too small stays zeroed as a whole; in a larger one only the leading part is
    // drawn.
    if (thumbnail.size() < static_cast<std::size_t>(kThumbnailWidth * kThumbnailHeight * 3)) return;
    // Whole division drops what does not fill a block: a scene 810 wide still gives blocks of 5,
    // and its last 10 columns are ignored. A scene smaller than the thumbnail gives 0, and
    // returning then also avoids a division by a zero area.
    const int blockW = scene.Width() / kThumbnailWidth;
    const int blockH = scene.Height() / kThumbnailHeight;
    if (blockW <= 0 || blockH <= 0) return;
    const int area = blockW * blockH;
    for (int ty = 0; ty < kThumbnailHeight; ++ty) {
        for (int tx = 0; tx < kThumbnailWidth; ++tx) {
            int sum[3] = {0, 0, 0};
            for (int y = 0; y < blockH; ++y) {
                // Offsets count bytes, three to a pixel: with blocks of 5, tx = 2 starts at byte
                // 30, which is pixel 10.
                const std::uint8_t* row = scene.Row(ty * blockH + y) + tx * blockW * 3;
                for (int x = 0; x < blockW * 3; x += 3) {
                    sum[0] += row[x];
                    sum[1] += row[x + 1];
                    sum[2] += row[x + 2];
                }
            }
            std::uint8_t* out =
                thumbnail.data() + (static_cast<std::size_t>(ty) * kThumbnailWidth + tx) * 3;
            // Adding half the area rounds to the nearest value instead of down. With an area of
            // 25, a sum of 60 gives 72 / 25 = 2 and a sum of 63 gives 75 / 25 = 3.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>((sum[c] + area / 2) / area);
        }
    }
}

}  // namespace varnok

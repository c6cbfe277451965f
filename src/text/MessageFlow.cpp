/*
 * Handles the story text's speaker lines, click waits, read marks and voices, and writes the
 * backlog and page history. BeginClickWait stores the wait's kind, sets the auto-mode countdown
 * and records the page while its characters are still there; AutoAdvanceTick runs the countdown,
 * and ResolveClickWait then clears or keeps the page. PlayScriptVoice collects voice names in the
 * shared typing state until RecordPage takes them.
 */
#include "text/MessageFlow.hpp"

#include "core/Random.hpp"
#include "core/ShiftJis.hpp"
#include "resources/PlayerSettings.hpp"
#include "sound/SoundSystem.hpp"
#include "state/ShellState.hpp"
#include "text/TextWindow.hpp"

namespace varnok {

namespace {

// "＄" followed by a full-width digit "０" to "９": the string slot it names,
// or -1.
int FullWidthSlot(std::string_view text) {
    if (text.size() < 4 || static_cast<std::uint8_t>(text[0]) != 0x81 ||
        static_cast<std::uint8_t>(text[1]) != 0x90 || static_cast<std::uint8_t>(text[2]) != 0x82)
        return -1;
    // For "＄３" the last byte is 0x52, and 0x52 - 0x4F gives slot 3.
    const int digit = static_cast<std::uint8_t>(text[3]) - 0x4F;
    return digit >= 0 && digit <= 9 ? digit : -1;
}

}  // namespace

MessageFlow::MessageFlow(const TextParts& parts, TextWindow& window, RandomGenerator& random)
    : parts_(parts), window_(window), random_(random) {}

std::int32_t MessageFlow::AutoSpeed() const {
    return parts_.state.variables.S(SystemValue::AutoSpeed);
}

void MessageFlow::BeginLine() {
    parts_.typing.inlineName = false;
}

void MessageFlow::BlankLine() {
    parts_.state.page.row += 1;
}

bool MessageFlow::SpeakerLine() {
    ScriptPosition& script = parts_.state.script;
    const bool fullScreenText = parts_.state.variables.S(SystemValue::FullScreenText) != 0;
    if (!parts_.state.textWindowOpen && !fullScreenText) window_.ClearPage();
    if (fullScreenText) {
        // The name is typed as the first text of the line, without pacing.
        parts_.typing.inlineName = true;
        script.needLine = false;
        // Position 1 passes over the line's leading byte, the same one that substr(1) drops below.
        script.linePosition = 1;
        return true;
    }
    std::string_view name = script.Line().substr(1);
    // A slot is looked up only when it makes up the whole name; a longer name is used as written.
    if (name.size() == 4) {
        if (const int slot = FullWidthSlot(name); slot >= 0)
            name = parts_.state.variables.strings[static_cast<std::size_t>(slot)].View();
    }
    AppendBacklog(name);
    EndBacklogLine();
    // Only the copy for the page's first row is cut. The backlog and speakerName are given the
    // uncut name.
    const std::string_view plate = sjis::CutToFit(name, kPageColumns - 1);
    auto& row0 = parts_.state.page.characters[0];
    // Clearing the row first keeps the tail of a longer earlier name from showing behind a shorter
    // one.
    row0.fill(0);
    std::copy(plate.begin(), plate.end(), row0.begin());
    parts_.state.message.speakerName.Assign(name);
    window_.DrawNamePlate(parts_.state.message.speakerName.View());
    return true;
}

void MessageFlow::BeginClickWait(WaitKind kind) {
    // Text goes on after a KeepPage wait, so its backlog line is left open.
    if (kind != WaitKind::KeepPage) EndBacklogLine();
    parts_.state.pacing.waitKind = kind;
    ComputeAutoWait();
    parts_.typing.finishFast = false;
    if (kind == WaitKind::ClearPage || kind == WaitKind::ClearPageKeepVoice) RecordPage(false);
    if (kind == WaitKind::KeepPage) RecordPage(true);
}

void MessageFlow::ComputeAutoWait() {
    const int speed = AutoSpeed();
    // With 100 characters at speed 2, the wait is 100 / 20 + 4 + 2 = 11 ticks. Speed 22 would
    // divide by zero, so the character part is dropped and 46 ticks remain.
    const int divisor = 22 - speed;
    parts_.typing.autoWaitTicks =
        (divisor != 0 ? parts_.typing.pageChars / divisor : 0) + 2 * speed + 2;
}

bool MessageFlow::AutoAdvanceTick() {
    if (parts_.typing.autoWaitTicks > 0) --parts_.typing.autoWaitTicks;
    // The page waits for its voice to end.
    if (parts_.typing.autoWaitTicks <= 0 && parts_.sound.IsVoiceOrEffectPlaying())
        parts_.typing.autoWaitTicks = 1;
    return parts_.typing.autoWaitTicks <= 0;
}

void MessageFlow::ResolveClickWait() {
    const WaitKind kind = parts_.state.pacing.waitKind;
    if (ClearsPage(kind))
        window_.ClearPage();
    else if (kind == WaitKind::KeepPage)
        window_.HideClickWait();
    parts_.state.pacing.waitKind = WaitKind::None;
}

void MessageFlow::Mark(int n) {
    // An out-of-range number leaves readFlag as it was; kReadMarkLimit itself is accepted.
    if (n < 0 || n > kReadMarkLimit) return;
    // The flag is read before the mark is set, so it stays false throughout the first reading.
    parts_.typing.readFlag = parts_.state.readMarks.Test(n);
    if (parts_.typing.readFlag) return;
    parts_.state.readMarks.Set(n);
    // Skip mode stops at text never read before, when the player wants that.
    if (parts_.settings.seen != 0) {
        parts_.shell.skipMode = 0;
        parts_.state.variables.S(SystemValue::SkipButton) = 0;
        // The on-screen buttons are redrawn here once they exist.
    }
}

void MessageFlow::PlayScriptVoice(std::string_view name, bool command) {
    std::string voice(name);
    // Once names have been changed, a command's voice gives way to its "X" variant if one exists:
    // "a01" becomes "a01X". Voice tags keep the plain name.
    if (command && parts_.state.variables.S(SystemValue::NamesChanged) != 0 &&
        parts_.sound.VoiceExists(voice + "X"))
        voice += "X";
    parts_.sound.PlayUnlessSkipping(voice);
    // A name that no longer fits is left out of the page's list.
    FixedText<256>& pageVoices = parts_.typing.pageVoices;
    // The extra 1 is for the space that ends each name in the list.
    if (pageVoices.View().size() + voice.size() + 1 <= FixedText<256>::kCapacity)
        pageVoices.Assign(std::string(pageVoices.View()) + voice + " ");
    parts_.state.message.lastVoice.Assign(voice);
    if (command) {
        AppendBacklog("@" + voice);
        EndBacklogLine();
    }
}

void MessageFlow::AppendBacklog(std::string_view bytes) {
    parts_.state.backlog.Append(bytes);
}

void MessageFlow::EndBacklogLine() {
    window_.EndBacklogLine();
}

void MessageFlow::RecordPage(bool provisional) {
    const Variables& v = parts_.state.variables;
    const SceneNames& scene = parts_.state.scene;
    PageRecord record;
    record.page = parts_.state.page.characters;
    record.scene.Assign(std::string(scene.background.View()) + "," +
                        std::string(scene.spriteList.View()));
    record.filter = v.S(SystemValue::OverlayOpacity);
    record.fullScreen = v.S(SystemValue::FullScreenText);
    // The ten sprite positions are consecutive variables counted from SpriteX and SpriteTop, so
    // those blocks must stay contiguous.
    for (int i = 0; i < 10; ++i) {
        record.spriteX[static_cast<std::size_t>(i)] =
            v.S()[static_cast<int>(SystemValue::SpriteX) + i];
        record.spriteY[static_cast<std::size_t>(i)] =
            v.S()[static_cast<int>(SystemValue::SpriteTop) + i];
    }
    record.voices = parts_.typing.pageVoices;
    // Emptying the list here, after provisional records too, means the next record holds only
    // voices started since this one.
    parts_.typing.pageVoices.Clear();
    parts_.state.pageHistory.Record(record, provisional,
                                    parts_.state.variables.S(SystemValue::ProvisionalPage));
}

}  // namespace varnok

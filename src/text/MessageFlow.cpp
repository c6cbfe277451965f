#include "text/MessageFlow.hpp"

#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"

namespace varnok {

namespace {

// "＄" followed by a full-width digit "０" to "９": the string slot it names,
// or -1.
int FullWidthSlot(std::string_view text) {
    if (text.size() < 4 || static_cast<std::uint8_t>(text[0]) != 0x81 ||
        static_cast<std::uint8_t>(text[1]) != 0x90 || static_cast<std::uint8_t>(text[2]) != 0x82)
        return -1;
    const int digit = static_cast<std::uint8_t>(text[3]) - 0x4F;
    return digit >= 0 && digit <= 9 ? digit : -1;
}

}  // namespace

void MessageFlow::BlankLine() {
    engine_.textPage.row += 1;
}

bool MessageFlow::SpeakerLine() {
    MainScript& script = engine_.mainScript;
    const bool fullScreenText = engine_.variables.S(150) != 0;
    if (!engine_.textWindowOpen && !fullScreenText) engine_.textWindow.ClearPage();
    if (fullScreenText) {
        // The name is typed as the first text of the line, without pacing.
        inlineName = true;
        script.needLine = false;
        script.linePosition = 1;
        return true;
    }
    std::string_view name = script.Line().substr(1);
    if (name.size() == 4) {
        if (const int slot = FullWidthSlot(name); slot >= 0)
            name = engine_.variables.strings[static_cast<std::size_t>(slot)].View();
    }
    AppendBacklog(name);
    EndBacklogLine();
    const std::string_view plate = sjis::CutToFit(name, kPageColumns - 1);
    auto& row0 = engine_.textPage.characters[0];
    row0.fill(0);
    std::copy(plate.begin(), plate.end(), row0.begin());
    speakerName.Assign(name);
    engine_.textWindow.DrawNamePlate(speakerName.View());
    return true;
}

void MessageFlow::BeginClickWait(int kind) {
    if (kind != 2) EndBacklogLine();
    engine_.shell.waitKind = kind;
    ComputeAutoWait();
    finishFast = false;
    if (kind == 1 || kind == 4) RecordPage(false);
    if (kind == 2) RecordPage(true);
}

void MessageFlow::ComputeAutoWait() {
    const int speed = engine_.AutoSpeed();
    const int divisor = 22 - speed;
    autoWaitTicks = (divisor != 0 ? pageChars / divisor : 0) + 2 * speed + 2;
}

bool MessageFlow::AutoAdvanceTick() {
    if (autoWaitTicks > 0) --autoWaitTicks;
    // The page waits for its voice to end.
    if (autoWaitTicks <= 0 && engine_.sound.IsVoiceOrEffectPlaying()) autoWaitTicks = 1;
    return autoWaitTicks <= 0;
}

void MessageFlow::ResolveClickWait() {
    const int kind = engine_.shell.waitKind;
    if (kind == 1 || kind == 4 || kind == 5)
        engine_.textWindow.ClearPage();
    else if (kind == 2)
        engine_.textWindow.HideClickWait();
    engine_.shell.waitKind = 0;
}

void MessageFlow::Mark(int n) {
    if (n < 0 || n > kReadMarkLimit) return;
    readFlag = readMarks.Test(n);
    if (readFlag) return;
    readMarks.Set(n);
    // Skip mode stops at text never read before, when the player wants that.
    if (engine_.settings.seen != 0) {
        engine_.shell.skipMode = 0;
        engine_.variables.S(60) = 0;
        // The on-screen buttons are redrawn here once they exist.
    }
}

void MessageFlow::PlayScriptVoice(std::string_view name, bool command) {
    std::string voice(name);
    if (command && engine_.variables.S(6) != 0 && engine_.sound.VoiceExists(voice + "X"))
        voice += "X";
    engine_.sound.PlayUnlessSkipping(voice);
    // A name that no longer fits is left out of the page's list.
    if (pageVoices.View().size() + voice.size() + 1 <= decltype(pageVoices)::kCapacity)
        pageVoices.Assign(std::string(pageVoices.View()) + voice + " ");
    lastVoice.Assign(voice);
    if (command) {
        AppendBacklog("@" + voice);
        EndBacklogLine();
    }
}

void MessageFlow::AppendBacklog(std::string_view bytes) {
    engine_.backlog.Append(bytes);
}

void MessageFlow::EndBacklogLine() {
    engine_.backlog.EndLine();
    justWrapped = false;
}

void MessageFlow::RecordPage(bool provisional) {
    const Variables& v = engine_.variables;
    const Scene& scene = engine_.scene;
    PageRecord record;
    record.page = engine_.textPage.characters;
    record.scene.Assign(std::string(scene.backgroundName.View()) + "," +
                        std::string(scene.spriteList.View()));
    record.filter = v.S()[23];
    record.fullScreen = v.S()[150];
    for (int i = 0; i < 10; ++i) {
        record.spriteX[static_cast<std::size_t>(i)] = v.S()[80 + i];
        record.spriteY[static_cast<std::size_t>(i)] = v.S()[90 + i];
    }
    record.voices = pageVoices;
    pageVoices.Clear();
    engine_.pageHistory.Record(record, provisional, engine_.variables.S(39));
}

}  // namespace varnok

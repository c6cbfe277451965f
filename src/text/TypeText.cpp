/*
 * Types the current script line into the text window, a character or a tag at a time, until
 * something needs a pause or the line ends. TypeText reads the byte at the line position and hands
 * it to the method for a pause, tag, ruby, page mark or string slot; what is left is typed as a
 * character. The position and the insert buffer outlive the call, so the next call goes on where
 * this one returned. The outcome tells the caller why it stopped, and waits are left in the pacing
 * state.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "core/Decimal.hpp"
#include "core/ShiftJis.hpp"
#include "graphics/BlockingHost.hpp"
#include "graphics/PictureRequest.hpp"
#include "graphics/Scene.hpp"
#include "resources/PlayerSettings.hpp"
#include "resources/format/GameConfig.hpp"
#include "script/Expressions.hpp"
#include "state/ShellState.hpp"
#include "text/MessageFlow.hpp"
#include "text/TextWindow.hpp"

namespace varnok {

namespace {

constexpr std::uint32_t kPageEndWait = 0x81A5;   // ▼ wait, then clear the page
constexpr std::uint32_t kPageClear = 0x81A4;     // ▽ clear the page at once
constexpr std::uint32_t kKeepPageWait = 0x81AC;  // 〓 wait, keep the page
constexpr std::uint32_t kSlotMark = 0x8190;      // ＄ with a full-width digit: a string slot
// Typed but left out of the backlog.
constexpr std::uint32_t kUnloggedMarks[] = {0x819F, 0x8198, 0x81E3};  // ◆ § √

// What string slots 0 and 1 show while flag F028 is set.
constexpr std::string_view kFixedName = "\x82\xd6\x82\xbd\x82\xea";  // へたれ

// Reads as 0 outside the line, so callers can look ahead freely and take 0 as the end of the line.
std::uint8_t At(std::string_view line, int position) {
    return position >= 0 && static_cast<std::size_t>(position) < line.size()
               ? static_cast<std::uint8_t>(line[static_cast<std::size_t>(position)])
               : 0;
}

// The width of the character starting at `position`: one byte for printable
// ASCII, two for anything else, one when the line ends after it.
int CharacterWidth(std::string_view line, int position) {
    const std::uint8_t b = At(line, position);
    if (b >= 0x20 && b <= 0x7E) return 1;
    return At(line, position + 1) != 0 ? 2 : 1;
}

// The two bytes are joined high first: 0x81 and 0xA5 give 0x81A5, the form of the mark constants
// above.
std::uint32_t CodeAt(std::string_view line, int position) {
    if (CharacterWidth(line, position) == 1) return At(line, position);
    return static_cast<std::uint32_t>(At(line, position)) * 256 + At(line, position + 1);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           sjis::EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

MessageFlow::TypeOutcome MessageFlow::TypeText() {
    ScriptPosition& script = parts_.state.script;
    const std::string_view line = script.Line();
    int& position = script.linePosition;
    const bool skipping = parts_.shell.skipMode != 0;
    for (;;) {
        // Substituted text is typed before the rest of the line.
        const std::string_view inserted = parts_.typing.insertBuffer.View();
        // The line position already lies past the tag or mark that inserted this text. Marks in it
        // are not looked for, so a % in a string slot is typed as a character.
        if (parts_.typing.insertPosition < inserted.size()) {
            const int width =
                CharacterWidth(inserted, static_cast<int>(parts_.typing.insertPosition));
            TypeCharacter(
                inserted.substr(parts_.typing.insertPosition, static_cast<std::size_t>(width)));
            parts_.typing.insertPosition += static_cast<std::size_t>(width);
            if (PaceAfterCharacter()) return TypeOutcome::CharacterDelay;
            continue;
        }
        const std::uint8_t b = At(line, position);
        if (b == '%') return Pause(line, position, skipping);
        if (b == '[') {
            if (const auto outcome = InlineTag(line, position)) return *outcome;
            continue;
        }
        if (b == '<') {
            // Trail bytes of Shift-JIS start at 0x40, so this search for 0x3E can't stop inside a
            // character. Without a closing mark the rest of the line is the ruby.
            const std::size_t close = line.find('>', static_cast<std::size_t>(position) + 1);
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            Ruby(line.substr(static_cast<std::size_t>(position) + 1,
                             end - static_cast<std::size_t>(position) - 1));
            position = static_cast<int>(close == std::string_view::npos ? end : end + 1);
            continue;
        }
        if (b == 0) return FinishLine();
        if (const auto outcome = PageMark(CodeAt(line, position), position)) return *outcome;
        // A slot mark without a full-width digit after it fails this test and is typed as a
        // character.
        if (SlotMark(line, position)) continue;
        const int width = CharacterWidth(line, position);
        TypeCharacter(
            line.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(width)));
        position += width;
        if (PaceAfterCharacter()) return TypeOutcome::CharacterDelay;
    }
}

// "%30" waits 30 ticks and moves past the digits; a lone % waits 10. While skipping, the wait is
// left unset but the outcome is the same.
MessageFlow::TypeOutcome MessageFlow::Pause(std::string_view line, int& position, bool skipping) {
    int end = position + 1;
    std::int64_t ticks = 0;
    while (At(line, end) >= '0' && At(line, end) <= '9') {
        // Capping at each digit in 64 bits keeps a long run of digits from overflowing.
        ticks = std::min<std::int64_t>(ticks * 10 + (At(line, end) - '0'), INT32_MAX);
        ++end;
    }
    // "%0" pauses the default 10 ticks and then types the 0.
    position = ticks != 0 ? end : position + 1;
    if (!skipping) parts_.state.pacing.waitTicks = ticks != 0 ? static_cast<int>(ticks) : 10;
    return TypeOutcome::WaitSet;
}

// Moves the page's cursor to the start of the next row and asks for a new line. Ending the inline
// name lets the pacing apply again.
MessageFlow::TypeOutcome MessageFlow::FinishLine() {
    parts_.state.variables.S(SystemValue::LineStart) = 0;
    EndBacklogLine();
    parts_.state.script.needLine = true;
    parts_.state.page.column = 0;
    parts_.state.page.row += 1;
    parts_.typing.inlineName = false;
    return TypeOutcome::LineFinished;
}

// For the two marks that clear the page, the position stays put because a new line is asked for.
// Other codes return nothing, which lets TypeText go on testing the character.
std::optional<MessageFlow::TypeOutcome> MessageFlow::PageMark(std::uint32_t code, int& position) {
    ScriptPosition& script = parts_.state.script;
    switch (code) {
        case kPageEndWait:
            EndBacklogLine();
            parts_.state.pacing.waitKind = WaitKind::ClearPage;
            ComputeAutoWait();
            parts_.typing.finishFast = false;
            script.needLine = true;
            return TypeOutcome::WaitSet;
        case kPageClear:
            EndBacklogLine();
            window_.ClearPage();
            script.needLine = true;
            return TypeOutcome::WaitSet;
        case kKeepPageWait:
            parts_.state.pacing.waitKind = WaitKind::KeepPage;
            ComputeAutoWait();
            parts_.typing.finishFast = false;
            // Mid-line the typing goes on after the click; at the start of a
            // line the next line follows.
            if (position != 0)
                position += 2;
            else
                script.needLine = true;
            return TypeOutcome::WaitSet;
        default:
            return std::nullopt;
    }
}

bool MessageFlow::SlotMark(std::string_view line, int& position) {
    if (CodeAt(line, position) != kSlotMark || At(line, position + 2) != 0x82 ||
        At(line, position + 3) < 0x4F || At(line, position + 3) > 0x58)
        return false;
    // Full-width digits run from 0x824F to 0x8258, so 0x8251 gives slot 2. Mark and digit are two
    // bytes each, hence the step of 4 below.
    const int slot = At(line, position + 3) - 0x4F;
    if (slot <= 1 && parts_.state.variables.f.Test(28))
        Insert(kFixedName);
    else
        Insert(parts_.state.variables.strings[static_cast<std::size_t>(slot)].View());
    position += 4;
    return true;
}

void MessageFlow::TypeCharacter(std::string_view character) {
    const std::uint32_t code = CodeAt(character, 0);
    // Marks left out of the backlog are still passed to PutChar and counted in pageChars.
    if (std::find(std::begin(kUnloggedMarks), std::end(kUnloggedMarks), code) ==
        std::end(kUnloggedMarks))
        AppendBacklog(character);
    window_.PutChar(character);
    parts_.typing.pageChars += 1;
}

bool MessageFlow::PaceAfterCharacter() {
    const bool typingEffect = parts_.settings.delay == 0;
    const bool autoMode = AutoSpeed() != 0;
    // Pauses need a delay setting of 0 or auto mode; an inline name, a zero charDelay, fast finish
    // or skipping each rule them out.
    if (parts_.typing.inlineName || parts_.state.message.charDelay == 0 ||
        parts_.typing.finishFast || parts_.shell.skipMode != 0 || (!typingEffect && !autoMode))
        return false;
    // A charDelay of 5 waits 4 ticks. A charDelay of 1 waits 0, yet TypeText still returns after
    // the character.
    parts_.state.pacing.waitTicks =
        parts_.state.message.charDelay == 1 ? 0 : parts_.state.message.charDelay - 1;
    return true;
}

// Replaces whatever was still to be inserted and starts at its first byte.
void MessageFlow::Insert(std::string_view text) {
    parts_.typing.insertBuffer.Assign(text);
    parts_.typing.insertPosition = 0;
}

std::optional<MessageFlow::TypeOutcome> MessageFlow::InlineTag(std::string_view line,
                                                               int& position) {
    const std::size_t start = static_cast<std::size_t>(position) + 1;
    // `tag` runs to the end of the line and serves the name tests; `inside` stops before the
    // bracket and serves the arguments.
    const std::string_view tag = line.substr(std::min(start, line.size()));
    const std::size_t close = line.find(']', start);
    const std::string_view inside =
        tag.substr(0, close == std::string_view::npos ? tag.size() : close - start);
    // Skips the name and the character after it: [col 3] passes 4 and gets "3". The limit matters
    // for a bare [col], where substr past the end would throw.
    const auto argumentAfter = [&inside](std::size_t nameLength) {
        return inside.substr(std::min(nameLength, inside.size()));
    };
    const auto moveOn = [&] {
        position = static_cast<int>(close == std::string_view::npos ? line.size() : close + 1);
    };
    Variables& v = parts_.state.variables;
    if (StartsWithIgnoringCase(tag, "gra")) {
        parts_.scene.ShowPicture(ParsePictureRequest(argumentAfter(4), true));
        parts_.host.AfterSceneChange();
    } else if (StartsWithIgnoringCase(tag, "1") || StartsWithIgnoringCase(tag, "2")) {
        parts_.state.message.wide = tag[0] == '2';
        window_.ApplyFont();
    } else if (StartsWithIgnoringCase(tag, "col")) {
        parts_.state.message.colourNumber = LeadingInteger(argumentAfter(4));
    } else if (StartsWithIgnoringCase(tag, "wait")) {
        if (parts_.shell.skipMode == 0)
            parts_.state.pacing.waitTicks = LeadingInteger(argumentAfter(5));
        // Has to come before the return, or the next call would read the same tag again.
        moveOn();
        return TypeOutcome::WaitSet;
    } else if (StartsWithIgnoringCase(tag, "cv ")) {
        PlayScriptVoice(argumentAfter(3), false);
    } else if (StartsWithIgnoringCase(tag, "clrb")) {
        const SpriteRemoval removal = ParseSpriteRemoval(argumentAfter(5));
        parts_.scene.RemoveSprites(removal.side, removal.transition);
    } else if (StartsWithIgnoringCase(tag, "delay")) {
        parts_.state.message.charDelay = LeadingInteger(argumentAfter(6));
    } else if (StartsWithIgnoringCase(tag, "?")) {
        ExpressionEvaluator evaluator(v, random_);
        Insert(std::to_string(evaluator.Evaluate(argumentAfter(1))));
    } else if (StartsWithIgnoringCase(tag, "$")) {
        const int slot = LeadingInteger(argumentAfter(1));
        // Other numbers insert nothing. Flag F028 plays no part here, unlike in SlotMark.
        if (slot >= 0 && slot <= 9) Insert(v.strings[static_cast<std::size_t>(slot)].View());
    }
    moveOn();
    if (close == std::string_view::npos) {
        // A tag left open ends its line; the next one follows at once.
        parts_.state.script.needLine = true;
        return TypeOutcome::NextLineNow;
    }
    return std::nullopt;
}

// Draws only onto the screen surface and the display; the text is not stored in the page, so
// RedrawPage doesn't bring it back.
void MessageFlow::Ruby(std::string_view text) {
    TextPage& page = parts_.state.page;
    const GameConfig& c = parts_.config;
    const bool fullScreenText = parts_.state.variables.S(SystemValue::FullScreenText) != 0;
    const auto& layout = c.textLayouts[fullScreenText ? 1 : 0];
    const int offsetX = fullScreenText ? 0 : c.textWindowX;
    const int offsetY = fullScreenText ? 0 : c.textWindowY;
    // Row 0 belongs to the name plate, so the page itself moves to row 1. The column and row below
    // are copies that shift only the ruby.
    if (!fullScreenText && page.row == 0 && page.column == 0) page.row = 1;
    int column = page.column, row = page.row;
    if (column == 0) column = 2;
    // A cursor at the end of a row puts the ruby at column 2 of the next.
    if (column == layout.columns) {
        column = 2;
        row += 1;
    }
    // Column 4 with a pitch of 12, layout.x 20 and a window at 30 gives 48 + 20 + 30 + 3 = 101.
    // The 7 taken from y lifts the ruby above the row's top.
    const int x = column * layout.pitchX + layout.x + offsetX + 3;
    const int y = row * layout.pitchY + layout.y + offsetY - 7;
    Surface& screen = parts_.scene.screen;
    const int width = window_.DrawPlainText(screen, x, y, text, 9, 0xFFFFFF);
    window_.ShowScreenArea({x, y, width + 2, 12});
}

}  // namespace varnok

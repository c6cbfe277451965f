#include <algorithm>
#include <optional>
#include <string>

#include "core/Decimal.hpp"
#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"
#include "script/Expressions.hpp"
#include "script/commands/Commands.hpp"
#include "text/MessageFlow.hpp"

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
    MainScript& script = engine_.mainScript;
    TextPage& page = engine_.textPage;
    const std::string_view line = script.Line();
    int& position = script.linePosition;
    const bool skipping = engine_.shell.skipMode != 0;
    for (;;) {
        // Substituted text is typed before the rest of the line.
        const std::string_view inserted = insertBuffer.View();
        if (insertPosition < inserted.size()) {
            const int width = CharacterWidth(inserted, static_cast<int>(insertPosition));
            TypeCharacter(inserted.substr(insertPosition, static_cast<std::size_t>(width)));
            insertPosition += static_cast<std::size_t>(width);
            if (PaceAfterCharacter()) return TypeOutcome::CharacterDelay;
            continue;
        }
        const std::uint8_t b = At(line, position);
        if (b == '%') {
            int end = position + 1;
            std::int64_t ticks = 0;
            while (At(line, end) >= '0' && At(line, end) <= '9') {
                ticks = std::min<std::int64_t>(ticks * 10 + (At(line, end) - '0'), INT32_MAX);
                ++end;
            }
            // "%0" pauses the default 10 ticks and then types the 0.
            position = ticks != 0 ? end : position + 1;
            if (!skipping) engine_.shell.waitTicks = ticks != 0 ? static_cast<int>(ticks) : 10;
            return TypeOutcome::WaitSet;
        }
        if (b == '[') {
            if (const auto outcome = InlineTag(line, position)) return *outcome;
            continue;
        }
        if (b == '<') {
            const std::size_t close = line.find('>', static_cast<std::size_t>(position) + 1);
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            Ruby(line.substr(static_cast<std::size_t>(position) + 1,
                             end - static_cast<std::size_t>(position) - 1));
            position = static_cast<int>(close == std::string_view::npos ? end : end + 1);
            continue;
        }
        if (b == 0) {
            engine_.variables.S(154) = 0;
            EndBacklogLine();
            script.needLine = true;
            page.column = 0;
            page.row += 1;
            inlineName = false;
            return TypeOutcome::LineFinished;
        }
        const std::uint32_t code = CodeAt(line, position);
        if (code == kPageEndWait) {
            EndBacklogLine();
            engine_.shell.waitKind = 1;
            ComputeAutoWait();
            finishFast = false;
            script.needLine = true;
            return TypeOutcome::WaitSet;
        }
        if (code == kPageClear) {
            EndBacklogLine();
            engine_.textWindow.ClearPage();
            script.needLine = true;
            return TypeOutcome::WaitSet;
        }
        if (code == kKeepPageWait) {
            engine_.shell.waitKind = 2;
            ComputeAutoWait();
            finishFast = false;
            // Mid-line the typing goes on after the click; at the start of a
            // line the next line follows.
            if (position != 0)
                position += 2;
            else
                script.needLine = true;
            return TypeOutcome::WaitSet;
        }
        if (code == kSlotMark && At(line, position + 2) == 0x82 && At(line, position + 3) >= 0x4F &&
            At(line, position + 3) <= 0x58) {
            const int slot = At(line, position + 3) - 0x4F;
            if (slot <= 1 && engine_.variables.f.Test(28))
                Insert(kFixedName);
            else
                Insert(engine_.variables.strings[static_cast<std::size_t>(slot)].View());
            position += 4;
            continue;
        }
        const int width = CharacterWidth(line, position);
        TypeCharacter(
            line.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(width)));
        position += width;
        if (PaceAfterCharacter()) return TypeOutcome::CharacterDelay;
    }
}

void MessageFlow::TypeCharacter(std::string_view character) {
    const std::uint32_t code = CodeAt(character, 0);
    if (std::find(std::begin(kUnloggedMarks), std::end(kUnloggedMarks), code) ==
        std::end(kUnloggedMarks))
        AppendBacklog(character);
    engine_.textWindow.PutChar(character);
    pageChars += 1;
}

bool MessageFlow::PaceAfterCharacter() {
    const bool typingEffect = engine_.settings.delay == 0;
    const bool autoMode = engine_.AutoSpeed() != 0;
    if (inlineName || charDelay == 0 || finishFast || engine_.shell.skipMode != 0 ||
        (!typingEffect && !autoMode))
        return false;
    engine_.shell.waitTicks = charDelay == 1 ? 0 : charDelay - 1;
    return true;
}

void MessageFlow::Insert(std::string_view text) {
    insertBuffer.Assign(text);
    insertPosition = 0;
}

std::optional<MessageFlow::TypeOutcome> MessageFlow::InlineTag(std::string_view line,
                                                               int& position) {
    const std::size_t start = static_cast<std::size_t>(position) + 1;
    const std::string_view tag = line.substr(std::min(start, line.size()));
    const std::size_t close = line.find(']', start);
    const std::string_view inside =
        tag.substr(0, close == std::string_view::npos ? tag.size() : close - start);
    const auto argumentAfter = [&inside](std::size_t nameLength) {
        return inside.substr(std::min(nameLength, inside.size()));
    };
    const auto moveOn = [&] {
        position = static_cast<int>(close == std::string_view::npos ? line.size() : close + 1);
    };
    Variables& v = engine_.variables;
    if (StartsWithIgnoringCase(tag, "gra")) {
        commands::ShowPictureFromText(engine_, argumentAfter(4));
    } else if (StartsWithIgnoringCase(tag, "1") || StartsWithIgnoringCase(tag, "2")) {
        wide = tag[0] == '2';
        engine_.textWindow.ApplyFont();
    } else if (StartsWithIgnoringCase(tag, "col")) {
        colourNumber = LeadingInteger(argumentAfter(4));
    } else if (StartsWithIgnoringCase(tag, "wait")) {
        if (engine_.shell.skipMode == 0) engine_.shell.waitTicks = LeadingInteger(argumentAfter(5));
        moveOn();
        return TypeOutcome::WaitSet;
    } else if (StartsWithIgnoringCase(tag, "cv ")) {
        PlayScriptVoice(argumentAfter(3), false);
    } else if (StartsWithIgnoringCase(tag, "clrb")) {
        const std::string argument(argumentAfter(5));
        commands::ClearSprites(engine_, CommandCall{-1, argument, argument});
    } else if (StartsWithIgnoringCase(tag, "delay")) {
        charDelay = LeadingInteger(argumentAfter(6));
    } else if (StartsWithIgnoringCase(tag, "?")) {
        ExpressionEvaluator evaluator(v, engine_.random);
        Insert(std::to_string(evaluator.Evaluate(argumentAfter(1))));
    } else if (StartsWithIgnoringCase(tag, "$")) {
        const int slot = LeadingInteger(argumentAfter(1));
        if (slot >= 0 && slot <= 9) Insert(v.strings[static_cast<std::size_t>(slot)].View());
    }
    moveOn();
    if (close == std::string_view::npos) {
        // A tag left open ends its line; the next one follows at once.
        engine_.mainScript.needLine = true;
        return TypeOutcome::NextLineNow;
    }
    return std::nullopt;
}

void MessageFlow::Ruby(std::string_view text) {
    TextPage& page = engine_.textPage;
    const GameConfig& c = engine_.config;
    const bool fullScreenText = engine_.variables.S(150) != 0;
    const auto& layout = c.textLayouts[fullScreenText ? 1 : 0];
    const int offsetX = fullScreenText ? 0 : c.textWindowX;
    const int offsetY = fullScreenText ? 0 : c.textWindowY;
    if (!fullScreenText && page.row == 0 && page.column == 0) page.row = 1;
    int column = page.column, row = page.row;
    if (column == 0) column = 2;
    if (column == layout.columns) {
        column = 2;
        row += 1;
    }
    const int x = column * layout.pitchX + layout.x + offsetX + 3;
    const int y = row * layout.pitchY + layout.y + offsetY - 7;
    Surface& screen = engine_.scene.screen;
    const int width = engine_.textWindow.DrawPlainText(screen, x, y, text, 9, 0xFFFFFF);
    engine_.textWindow.ShowScreenArea({x, y, width + 2, 12});
}

}  // namespace varnok

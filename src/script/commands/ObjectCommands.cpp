/*
 * Carries out the commands on screen objects, whose subcommand follows "obj_" in the same word,
 * and the meter's change animation. Obj finds the subcommand in a word list, splits what follows
 * into at most four fields, and calls the matching method of engine.effectSet.objects. Numeric
 * fields are expressions and are evaluated only in the branch that needs them. Text that matches
 * no subcommand is ignored and the script goes on.
 */
#include <array>
#include <optional>
#include <string_view>

#include "core/DataLines.hpp"
#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"
#include "graphics/format/EffectScript.hpp"
#include "script/Expressions.hpp"
#include "script/commands/Commands.hpp"

namespace varnok::commands {

namespace {

// The subcommand words, matched in this order without regard to case.
enum class ObjectCommand {
    Load,
    Delete,
    Set,
    Erase,
    BufferMake,
    BufferEnd,
    BufferReset,
    BufferSet,
    BufferShow,
    Fix
};
struct ObjectWord {
    std::string_view word;
    ObjectCommand command;
};
// Words ending in a space need that space in the script, so "loadx" is not a load. The words
// without one may be followed by anything, or by nothing.
constexpr std::array<ObjectWord, 10> kObjectWords{{
    {"load ", ObjectCommand::Load},
    {"del ", ObjectCommand::Delete},
    {"set ", ObjectCommand::Set},
    {"era ", ObjectCommand::Erase},
    {"b_make", ObjectCommand::BufferMake},
    {"b_end", ObjectCommand::BufferEnd},
    {"b_reset", ObjectCommand::BufferReset},
    {"b_set ", ObjectCommand::BufferSet},
    {"b_show", ObjectCommand::BufferShow},
    {"fix", ObjectCommand::Fix},
}};

bool StartsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = text[i];
        // Only the script's text is folded to lower case, so the words in the list must be written
        // in lower case or they never match.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

// The comma-separated fields of the arguments.
struct Fields {
    // These are views into the command's text and own nothing, so they last only as long as that
    // line. Fields that were not given stay empty.
    std::array<std::string_view, 4> text{};
    std::size_t count = 0;
};
Fields Split(std::string_view args) {
    Fields fields;
    // Stops after four fields and drops the rest: "1,2,3,4,5" keeps 1 to 4. Empty text still
    // counts as one empty field.
    while (fields.count < fields.text.size()) {
        const std::size_t comma = args.find(',');
        fields.text[fields.count++] = args.substr(0, comma);
        if (comma == std::string_view::npos) break;
        args.remove_prefix(comma + 1);
    }
    return fields;
}

}  // namespace

int Obj(Engine& engine, const CommandCall& call) {
    const std::string_view text = call.args;
    const ObjectWord* found = nullptr;
    for (const ObjectWord& word : kObjectWords)
        if (StartsWithNoCase(text, word.word)) {
            found = &word;
            break;
        }
    if (!found) return kContinue;
    // Cuts off the matched word only. After "fix" a leading space remains, which the trimming in
    // number() removes.
    const Fields fields = Split(text.substr(found->word.size()));
    ExpressionEvaluator evaluator = engine.flow.Evaluator();
    const auto number = [&](std::size_t i) {
        return evaluator.Evaluate(TrimSpaces(fields.text[i]));
    };
    // Passes on a missing or blank fourth field as no value, which is different from a wait of 0.
    const auto wait = [&]() -> std::optional<int> {
        if (fields.count < 4 || TrimSpaces(fields.text[3]).empty()) return std::nullopt;
        // Nothing ends an object's wait early and the window is not redrawn
        // while it lasts.
        return HoldToAnEffectStep(number(3), "obj: the wait", "a wait", engine.diagnostics);
    };
    ScreenObjects& objects = engine.effectSet.objects;
    switch (found->command) {
        case ObjectCommand::Load:
            objects.Load(number(0), TrimSpaces(fields.text[1]));
            break;
        case ObjectCommand::Delete:
            objects.Delete(number(0));
            break;
        case ObjectCommand::Set:
            objects.Set(number(0), number(1), number(2), wait());
            break;
        case ObjectCommand::Erase:
            objects.Erase(number(0), number(1), number(2), wait());
            break;
        case ObjectCommand::BufferMake:
            objects.MakeBuffer();
            break;
        case ObjectCommand::BufferEnd:
            objects.EndBuffer();
            break;
        case ObjectCommand::BufferReset:
            objects.ResetBuffer();
            break;
        case ObjectCommand::BufferSet:
            objects.SetInBuffer(number(0), number(1), number(2));
            break;
        case ObjectCommand::BufferShow:
            objects.ShowBuffer();
            break;
        case ObjectCommand::Fix:
            // The same as Set except for the final true, so changes to how Set reads its fields
            // belong here too.
            objects.Set(number(0), number(1), number(2), wait(), true);
            break;
    }
    return kContinue;
}

int ChangeMeter(Engine& engine, const CommandCall&) {
    engine.effectSet.meter.AnimateChange();
    return kStop;
}

}  // namespace varnok::commands

/*
 * Appends three fields for what can be put before the player: the choice list, the yes/no question
 * and the banner. Values left in a choice list that is not shown are masked, while the question's
 * text and answer are written either way.
 */
#include "app/DialogsDump.hpp"

#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"

namespace varnok {

void AppendDialogs(std::string& out, const Engine& engine,
                   void (*appendString)(std::string&, std::string_view)) {
    const ChoiceList& list = engine.choices.List();
    const bool shown = engine.choices.Shown();
    out += "  \"choices\": {\"shown\": ";
    out += shown ? "true" : "false";
    out += ", \"texts\": [";
    // `k` counts from 1 and `texts` from 0: a count of 2 writes texts[0] and texts[1]. A hidden
    // list writes none.
    for (int k = 1; shown && k <= list.count; ++k) {
        if (k > 1) out += ", ";
        appendString(out, sjis::ToUtf8(list.texts[static_cast<std::size_t>(k - 1)].View()));
    }
    out += "], \"highlighted\": " + std::to_string(shown ? list.highlighted : 0);
    out += ", \"pendingChoice\": " + std::to_string(shown ? list.pendingChoice : 0);
    out += ", \"pendingTicks\": " + std::to_string(shown ? list.pendingTicks : 0) + "},\n";
    out += "  \"question\": {\"shown\": ";
    out += engine.question.Shown() ? "true" : "false";
    out += ", \"text\": ";
    appendString(out, sjis::ToUtf8(engine.question.Text()));
    out += ", \"answer\": \"";
    out += engine.question.YesHighlighted() ? "yes" : "no";
    out += "\"},\n  \"banner\": ";
    appendString(out, sjis::ToUtf8(engine.banner.Text()));
    out += ",\n";
}

}  // namespace varnok

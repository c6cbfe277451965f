#include <filesystem>

#include "core/Files.hpp"
#include "vnktool/CommandLine.hpp"
#include "vnktool/Commands.hpp"
#include "vnktool/ScriptLimits.hpp"
#include "vnktool/ScriptText.hpp"

namespace varnok::vnktool {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kScriptUsage = "script decode|encode IN OUT";

// An entry of no bytes is a script of no lines, which the game ends as soon
// as it loads it. It is written like any other, but said aloud: an empty
// input is more often a mistake than meant.
void NoteEmptyScript(const fs::path& in, const fs::path& out, std::ostream& err) {
    err << in.string() << ": empty script: wrote 0 bytes to " << out.string()
        << " (a script with no lines ends as soon as the game loads it)\n";
}

int Decode(const fs::path& in, const fs::path& out, std::ostream& err) {
    std::string error;
    const auto stored = ReadInputFile(in, &error);
    if (!stored) return ReportBadInput(err, error);
    const DecodedScript decoded = DecodeScriptBytes(*stored);
    for (const ScriptLineWarning& warning : decoded.warnings)
        err << in.string() << ":" << warning.line << ": warning: " << warning.message
            << "; encoding the text will not give the same bytes\n";
    if (const std::string failure = WriteFileAtomically(out, decoded.text); !failure.empty())
        return ReportBadInput(err, failure);
    if (decoded.text.empty()) NoteEmptyScript(in, out, err);
    return kSuccess;
}

int Encode(const fs::path& in, const fs::path& out, std::ostream& err) {
    std::string readError;
    const auto text = ReadInputFile(in, &readError);
    if (!text) return ReportBadInput(err, readError);
    ScriptTextError error;
    const auto stored = EncodeScriptText(
        std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), &error);
    if (!stored)
        return ReportBadInput(err, in.string() + ":" + std::to_string(error.line) + ":" +
                                       std::to_string(error.column) + ": " + error.message);
    if (const std::string failure = WriteFileAtomically(out, *stored); !failure.empty())
        return ReportBadInput(err, failure);
    // Written all the same, as build writes it: the text is the user's to cut.
    PrintScriptLimitWarnings(in, CheckScriptLimits(*stored), err);
    if (stored->empty()) NoteEmptyScript(in, out, err);
    return kSuccess;
}

}  // namespace

int RunScript(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const ParsedArguments parsed = ParseArguments(args, {});
    if (parsed.helpRequested) return ReportHelp(out);
    if (!parsed.error.empty()) return ReportUsageError(err, parsed.error, kScriptUsage);
    if (parsed.positional.size() != 3)
        return ReportUsageError(err, "script takes decode or encode, IN and OUT", kScriptUsage);
    const std::string_view action = parsed.positional[0];
    const fs::path in = PathOf(parsed.positional[1]);
    const fs::path outFile = PathOf(parsed.positional[2]);
    if (action == "decode") return Decode(in, outFile, err);
    if (action == "encode") return Encode(in, outFile, err);
    return ReportUsageError(err, "unknown script action " + Quoted(action), kScriptUsage);
}

}  // namespace varnok::vnktool

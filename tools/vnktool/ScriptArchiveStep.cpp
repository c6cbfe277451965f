/*
 * Builds the script archives of a build plan from folders of text files. For each row of the
 * folder table, the sources are collected in sorted order, their names checked, their text encoded
 * and the result packed into one archive, which is added to the plan. Errors go to the stream as
 * soon as they are found and travel up as an empty optional or false, so the first one ends the
 * step. Exceeded script limits and an empty folder only give a warning.
 */
#include <algorithm>
#include <optional>

#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "resources/format/ArchiveIndex.hpp"
#include "vnktool/BuildSteps.hpp"
#include "vnktool/CommandLine.hpp"
#include "vnktool/ScriptLimits.hpp"
#include "vnktool/ScriptText.hpp"

namespace varnok::vnktool {

namespace fs = std::filesystem;

namespace {

// A missing folder stops the build when `required` is set, and otherwise just leaves its archive
// out of the plan.
struct ScriptFolder {
    std::string_view folder;
    std::string_view archive;
    bool required;
};

constexpr ScriptFolder kScriptFolders[] = {
    {"scripts", "vk_data.vnk", true},
    {"scripts2", "vk_data2.vnk", false},
};

struct ScriptSource {
    std::string relativePath;  // the sort key
    fs::path path;
};

bool HasTextExtension(const fs::path& path) {
    return sjis::EqualsIgnoreCase(path.extension().string(), ".txt");
}

// The constant false lets a bool function report and return in one statement. Functions that
// return an optional call it for the message alone and return nullopt themselves.
bool Fail(std::ostream& err, std::string_view message) {
    err << message << "\n";
    return false;
}

// Every script source below `folder`, ordered by relative path so that the
// archive does not depend on the order the file system lists them in.
std::optional<std::vector<ScriptSource>> CollectScriptSources(const fs::path& folder,
                                                              std::ostream& err) {
    std::vector<ScriptSource> sources;
    std::error_code ec;
    // A failed open or increment turns the iterator into the end iterator, so the loop stops by
    // itself and the error is seen only by the check of `ec` after it. Without that check a
    // half-read folder would pass for a complete one.
    for (fs::recursive_directory_iterator it(folder, ec), end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code typeError;
        // is_regular_file gives false when the type cannot be read, so such an entry is skipped
        // like a folder that happens to be named "x.txt".
        if (!it->is_regular_file(typeError) || !HasTextExtension(it->path())) continue;
        // The generic form has forward slashes on every platform, which keeps the sort order the
        // same everywhere.
        sources.push_back({it->path().lexically_relative(folder).generic_string(), it->path()});
    }
    if (ec) {
        Fail(err, folder.string() + ": cannot list the folder: " + ec.message());
        return std::nullopt;
    }
    std::sort(sources.begin(), sources.end(), [](const ScriptSource& a, const ScriptSource& b) {
        return a.relativePath < b.relativePath;
    });
    return sources;
}

std::optional<std::vector<std::uint8_t>> EncodeScriptFile(const fs::path& path, std::ostream& err) {
    std::string readError;
    const auto bytes = ReadInputFile(path, &readError);
    if (!bytes) {
        Fail(err, readError);
        return std::nullopt;
    }
    const std::string text = NormalizeScriptSource(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    ScriptTextError error;
    auto stored = EncodeScriptText(text, &error);
    if (!stored) {
        Fail(err, path.string() + ":" + std::to_string(error.line) + ":" +
                      std::to_string(error.column) + ": " + error.message);
        return std::nullopt;
    }
    PrintScriptLimitWarnings(path, CheckScriptLimits(*stored), err);
    return stored;
}

// Entries are named by the file stem alone, so subfolders only influence the order: "a/start.txt"
// and "b/START.txt" claim the same name and the build fails.
std::optional<std::vector<std::uint8_t>> BuildScriptArchive(const fs::path& folder,
                                                            std::ostream& err) {
    const auto sources = CollectScriptSources(folder, err);
    if (!sources) return std::nullopt;
    if (sources->empty()) err << folder.string() << ": warning: no *.txt scripts found\n";

    std::vector<ArchiveInput> entries;
    for (std::size_t i = 0; i < sources->size(); ++i) {
        const fs::path& path = (*sources)[i].path;
        const std::string stem = path.stem().string();
        auto name = sjis::FromUtf8(stem);
        if (!name) {
            Fail(err,
                 path.string() + ": the script name " + Quoted(stem) + " has no Shift-JIS form");
            return std::nullopt;
        }
        // The length is taken after conversion because the limit counts Shift-JIS bytes. A name of
        // exactly kScriptNameWidth bytes is already refused.
        if (name->size() >= static_cast<std::size_t>(kScriptNameWidth)) {
            Fail(err, path.string() + ": the script name " + Quoted(stem) + " is " +
                          std::to_string(name->size()) + " bytes in Shift-JIS; at most " +
                          std::to_string(kScriptNameWidth - 1) + " fit");
            return std::nullopt;
        }
        // Each earlier source has added exactly one entry or ended the function, so entries[j]
        // came from sources[j] and the message can name the other file.
        for (std::size_t j = 0; j < entries.size(); ++j) {
            if (sjis::EqualsIgnoreCase(entries[j].name, *name)) {
                Fail(err, path.string() + ": the script name " + Quoted(stem) +
                              " is also the name of " + (*sources)[j].path.string() +
                              " (script names are compared without regard to case)");
                return std::nullopt;
            }
        }
        auto data = EncodeScriptFile(path, err);
        if (!data) return std::nullopt;
        entries.push_back({std::move(*name), std::move(*data)});
    }

    std::string error;
    auto archive = BuildArchive(IndexLayout::Script, kScriptNameWidth, entries, &error);
    if (!archive) Fail(err, folder.string() + ": " + error);
    return archive;
}

}  // namespace

// Archives are appended as they are finished, so after a false return the plan may still hold the
// one built before the failure.
bool AddScriptArchives(const fs::path& sourceFolder, BuildPlan& plan, std::ostream& err) {
    for (const ScriptFolder& scripts : kScriptFolders) {
        const fs::path folder = sourceFolder / scripts.folder;
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            if (scripts.required)
                return Fail(err, folder.string() + ": no such folder (it holds the scripts of " +
                                     std::string(scripts.archive) + ")");
            continue;
        }
        auto archive = BuildScriptArchive(folder, err);
        if (!archive) return false;
        plan.files.push_back({std::string(scripts.archive), std::move(*archive)});
    }
    return true;
}

}  // namespace varnok::vnktool

/*
 * Lints a built game folder in stages: open the archives, load the scripts into a map, parse the
 * configuration out of one of them, then check the scenario scripts line by line and, with a
 * usable grid, page by page. The stages add to one list of findings, and a later stage works with
 * whatever the earlier ones could load; only the lack of both script archives ends the run early.
 * The line checks ask about entries, movies and labels through GameLookups, which refers to the
 * archives and scripts held by LintGameFolder.
 */
#include "vnktool/GameLint.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <span>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "resources/format/GameConfig.hpp"
#include "vnktool/GameArchives.hpp"
#include "vnktool/MarkedTails.hpp"
#include "vnktool/PageLint.hpp"
#include "vnktool/ScriptLimits.hpp"
#include "vnktool/ScriptLint.hpp"

namespace varnok::vnktool {

namespace fs = std::filesystem;

namespace {

// Scripts the engine reads as data, never runs; the roll files the scripts
// name join them.
constexpr std::string_view kDataScripts[] = {
    "_CONFIG", "_SPRSET", "VIEW", "SYS_FLASHBAK", "SELTREE", "EFFECT", "MAP", "ENDROLL", "SROLL"};

struct LoadedScript {
    std::string name;  // as the archive stores it, UTF-8
    std::string text;  // NUL-separated Shift-JIS lines
};

// Keeps references to the archives and the script map, and its label indexes hold views into the
// script texts, so both must outlive it and the map must not change meanwhile.
class GameLookups final : public LintLookups {
  public:
    GameLookups(const GameArchives& archives, const std::map<std::string, LoadedScript>& scripts,
                fs::path folder, bool spritesCarryMasks)
        : archives_(archives),
          scripts_(scripts),
          folder_(std::move(folder)),
          spritesCarryMasks_(spritesCarryMasks) {}

    bool Holds(ArchiveFamily family, std::string_view name) const override {
        return archives_.Holds(family, name);
    }
    std::optional<std::string_view> Script(std::string_view name) const override {
        const auto found = scripts_.find(sjis::UpperCase(name));
        if (found == scripts_.end()) return std::nullopt;
        return std::string_view(found->second.text);
    }
    bool MovieExists(std::string_view name) const override {
        std::string relative(name);
        // Names may use "\" between folders, which is an ordinary character to a POSIX path.
        std::replace(relative.begin(), relative.end(), '\\', '/');
        if (relative.empty()) return false;
        const fs::path path = folder_ / fs::path(relative);
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) return true;
        // Case is ignored for the last component only: for "mov\OP.MPG" the folder "mov" must
        // match exactly, while "op.mpg" inside it is accepted.
        return FindFileIgnoringCase(path.parent_path(), path.filename().string()).has_value();
    }
    bool SpritesCarryMasks() const override { return spritesCarryMasks_; }
    // Many scripts call into the same few: each one's labels are indexed
    // once, the first time a call names one of them.
    bool ScriptHasLabel(std::string_view name, std::string_view label) const override {
        const std::string upper = sjis::UpperCase(name);
        auto found = labels_.find(upper);
        if (found == labels_.end()) {
            const auto script = scripts_.find(upper);
            if (script == scripts_.end()) return false;
            found = labels_.emplace(upper, std::make_unique<LabelIndex>(script->second.text)).first;
        }
        return found->second->tails.LastLineEndingWith(label).has_value();
    }

  private:
    // `lines` has to stay declared before `tails`: members are built in that order, and `tails` is
    // made from the finished lines.
    struct LabelIndex {
        explicit LabelIndex(std::string_view text) : lines(ScriptLines(text)), tails(lines, ":") {}
        std::vector<std::string_view> lines;
        MarkedTails tails;
    };

    const GameArchives& archives_;
    const std::map<std::string, LoadedScript>& scripts_;
    fs::path folder_;
    bool spritesCarryMasks_;
    // Filled by the const ScriptHasLabel, hence mutable; calls must not run on several threads at
    // once.
    mutable std::map<std::string, std::unique_ptr<LabelIndex>> labels_;
};

// Every script the engine can load, by upper-cased name: the entries of
// "vk_data2.vnk" replace those of "vk_data.vnk" of the same name.
std::map<std::string, LoadedScript> LoadScripts(const GameArchives& archives,
                                                LintFindings& findings) {
    std::map<std::string, LoadedScript> scripts;
    std::set<std::string> seen;
    for (ArchiveId id : SearchOrder(ArchiveFamily::Scripts)) {
        for (const ArchiveEntry& entry : archives.IndexOf(id).entries) {
            // The name is claimed before the size and read checks, so an entry that fails them
            // still hides one of the same name in a later archive, and the script is then missing
            // from the map.
            if (!seen.insert(entry.name).second) continue;
            const std::string name = sjis::ToUtf8(entry.storedName);
            // A script of exactly the limit still passes. The message spells the limit out in
            // digits, so it has to change along with the constant.
            if (static_cast<std::size_t>(entry.size) > kScriptBufferBytes) {
                findings.push_back({name, 0,
                                    "the script is " + std::to_string(entry.size) +
                                        " bytes, more than the 262144 a script may have; the "
                                        "game does not load it"});
                continue;
            }
            auto bytes = archives.Read({id, &entry});
            if (!bytes) {
                findings.push_back(
                    {name, 0, std::string("cannot read the script from ") + ArchiveFileName(id)});
                continue;
            }
            // Transformed in place before the text is stored, so the configuration parser and the
            // lint checks read the result and not the archive's raw bytes.
            TransformScriptBytes(*bytes);
            scripts[entry.name] = {name, std::string(bytes->begin(), bytes->end())};
        }
    }
    return scripts;
}

std::optional<GameConfig> LoadConfig(const std::map<std::string, LoadedScript>& scripts,
                                     LintFindings& findings) {
    const auto found = scripts.find("_CONFIG");
    if (found == scripts.end()) {
        findings.push_back({"_config", 0, "no game configuration script \"_config\""});
        return std::nullopt;
    }
    CollectingDiagnostics diagnostics;
    const std::string& text = found->second.text;
    GameConfig config = ParseGameConfig(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), diagnostics);
    for (const std::string& message : diagnostics.messages)
        findings.push_back({found->second.name, 0, message});
    return config;
}

// Zero or negative dimensions leave no grid to lay text out on, so the page checks are skipped for
// them.
bool GridIsUsable(const GameConfig::TextLayout& layout) {
    return layout.columns > 0 && layout.rows > 0;
}

}  // namespace

LintFindings LintGameFolder(const fs::path& gameFolder) {
    LintFindings findings;
    const GameArchives archives(gameFolder, findings);
    // Either script archive is enough to go on; the findings made while opening archives are still
    // sorted and returned when both are unusable.
    if (!archives.Present(ArchiveId::Scripts) && !archives.Present(ArchiveId::Scripts2)) {
        findings.push_back({ArchiveFileName(ArchiveId::Scripts), 0,
                            "no usable script archive; the game cannot start"});
        std::sort(findings.begin(), findings.end());
        return findings;
    }
    const std::map<std::string, LoadedScript> scripts = LoadScripts(archives, findings);
    // Without a configuration the line checks still run, with sprites taken as carrying no masks;
    // just the page checks drop out.
    const std::optional<GameConfig> config = LoadConfig(scripts, findings);
    if (!scripts.contains("MAIN"))
        findings.push_back({"main", 0, "no script \"main\", the script the game starts with"});

    // The roll files are gathered from the whole map before the first script is linted. The map
    // runs in name order, so a roll "CREDITS" named by "MAIN" would otherwise be linted as a
    // scenario script before "MAIN" was read.
    std::set<std::string> dataScripts(std::begin(kDataScripts), std::end(kDataScripts));
    for (const auto& [upper, script] : scripts)
        for (const std::string& roll : RollFilesOf(script.text))
            dataScripts.insert(sjis::UpperCase(roll));

    const GameLookups lookups(archives, scripts, gameFolder, config && config->spriteType == 1);
    for (const auto& [upper, script] : scripts) {
        if (dataScripts.contains(upper)) continue;
        LintScriptLines(script.name, script.text, lookups, findings);
        if (config && GridIsUsable(config->textLayouts[0]) && GridIsUsable(config->textLayouts[1]))
            LintScriptPages(script.name, script.text, *config, findings);
    }
    // Findings arrive in stage order, with the page findings of a script after its line findings;
    // sorting brings them together by file and line.
    std::sort(findings.begin(), findings.end());
    return findings;
}

}  // namespace varnok::vnktool

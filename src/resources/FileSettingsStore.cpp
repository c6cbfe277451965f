#include <toml++/toml.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "resources/SettingsStore.hpp"

namespace varnok {

namespace fs = std::filesystem;

namespace {

// A settings file's temporary files: ".NAME.toml.tmp...".
bool IsSettingsFile(std::string_view name) {
    return name.size() > 5 && name.substr(name.size() - 5) == ".toml";
}

// The value the engine reads from a value of the file (texts still UTF-8):
// integers; booleans as 0 or 1; floating-point numbers that are whole and
// within 64 bits as integers, and any other (1.5, 1e300, nan, inf) as its
// text, which reads as a damaged integer. Other kinds are not read.
std::optional<SettingsValues::Value> ValueInFile(const toml::node& node) {
    if (const auto* integer = node.as_integer()) return std::int64_t{integer->get()};
    if (const auto* boolean = node.as_boolean()) return std::int64_t{boolean->get() ? 1 : 0};
    if (const auto* real = node.as_floating_point()) {
        const double number = real->get();
        // -2^63 and 2^63 are exact doubles; every whole double in between
        // converts exactly.
        constexpr double kLimit = 9223372036854775808.0;
        if (std::isfinite(number) && number == std::trunc(number) && number >= -kLimit &&
            number < kLimit)
            return static_cast<std::int64_t>(number);
        char text[32];
        const auto end = std::to_chars(std::begin(text), std::end(text), number).ptr;
        return std::string(text, end);
    }
    if (const auto* text = node.as_string()) return text->get();
    return std::nullopt;
}

SettingsValues FromToml(const toml::table& root, const fs::path& file, Diagnostics& diagnostics) {
    SettingsValues values;
    auto toSjis = [&](std::string_view utf8) -> std::optional<std::string> {
        auto converted = sjis::FromUtf8(utf8);
        if (!converted)
            diagnostics.Warning(file.string() + ": \"" + std::string(utf8) +
                                "\" has characters the game cannot use; ignored");
        return converted;
    };
    for (const auto& [sectionKey, sectionNode] : root) {
        const auto* table = sectionNode.as_table();
        auto sectionName = toSjis(sectionKey.str());
        if (!table || !sectionName) continue;
        for (const auto& [valueKey, valueNode] : *table) {
            auto valueName = toSjis(valueKey.str());
            if (!valueName) continue;
            auto value = ValueInFile(valueNode);
            if (!value) continue;
            if (const auto* text = std::get_if<std::string>(&*value)) {
                auto converted = toSjis(*text);
                if (!converted) continue;
                *value = std::move(*converted);
            }
            values.Set(*sectionName, *valueName, std::move(*value));
        }
    }
    return values;
}

// The key under which `table` holds `name` without regard to case, else
// `name` itself.
std::string ExistingKey(const toml::table& table, const std::string& name) {
    for (const auto& [key, node] : table)
        if (sjis::EqualsIgnoreCase(key.str(), name)) return std::string(key.str());
    return name;
}

// The values written over the file as it was read: what this build does not
// know (values of other kinds, names it could not read, sections of other
// games) stays as a newer build wrote it.
std::string ToToml(const SettingsValues& values, toml::table root) {
    for (const auto& section : values.sections) {
        const std::string sectionName = ExistingKey(root, sjis::ToUtf8(section.name));
        toml::table* table = root[sectionName].as_table();
        if (!table) {
            root.insert_or_assign(sectionName, toml::table{});
            table = root[sectionName].as_table();
        }
        for (const auto& entry : section.entries) {
            const std::string name = ExistingKey(*table, sjis::ToUtf8(entry.name));
            // A value that reads as what is to be written keeps its own kind
            // and spelling (a boolean reads as 0 or 1, 2.0 as 2).
            const toml::node* existing = table->get(name);
            const auto inFile = existing ? ValueInFile(*existing) : std::nullopt;
            if (const auto* number = std::get_if<std::int64_t>(&entry.value)) {
                if (inFile != SettingsValues::Value(*number))
                    table->insert_or_assign(name, *number);
            } else {
                std::string text = sjis::ToUtf8(std::get<std::string>(entry.value));
                if (inFile != SettingsValues::Value(text))
                    table->insert_or_assign(name, std::move(text));
            }
        }
    }
    std::ostringstream out;
    out << root << '\n';
    return out.str();
}

}  // namespace

fs::path FileSettingsStore::DefaultFolder() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return fs::path(config) / "varnok";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / "varnok";
    return fs::path(".config") / "varnok";
}

fs::path FileSettingsStore::FileFor(std::string_view keyPath) const {
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= keyPath.size()) {
        std::size_t end = keyPath.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = keyPath.size();
        std::string component = sjis::ToUtf8(keyPath.substr(start, end - start));
        if (!component.empty() && component != "." && component != ".." &&
            component.find('\0') == std::string::npos)
            components.push_back(std::move(component));
        start = end + 1;
    }
    if (components.empty()) components.push_back("_root");
    components.back() += ".toml";
    // Registry key paths ignore case: an existing file or folder spelt
    // differently is the same key.
    fs::path path = folder_;
    for (const auto& component : components) {
        std::error_code ec;
        fs::path next = path / component;
        if (!fs::exists(next, ec)) {
            for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
                if (sjis::EqualsIgnoreCase(it->path().filename().string(), component)) {
                    next = it->path();
                    break;
                }
            }
        }
        path = std::move(next);
    }
    return path;
}

std::unique_ptr<SettingsKey> FileSettingsStore::Open(std::string_view keyPath) {
    const fs::path file = FileFor(keyPath);
    SettingsValues values;
    toml::table original;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        try {
            original = toml::parse_file(file.string());
            values = FromToml(original, file, diagnostics_);
        } catch (const toml::parse_error& error) {
            std::ostringstream description;
            description << error.description() << " at line " << error.source().begin.line;
            // Each damaged file is kept, also when an earlier one was.
            std::string why;
            if (const auto aside = MoveAsideKeepingEarlier(file, ".damaged", why))
                diagnostics_.Warning(file.string() + " is damaged (" + description.str() +
                                     "); moved to " + aside->string() + ", using the defaults");
            else
                diagnostics_.Warning(file.string() + " is damaged (" + description.str() +
                                     "); using the defaults, but it stays where it is: " + why);
        }
    }
    return std::make_unique<SettingsKey>(
        std::move(values),
        [this, file, original = std::move(original)](const SettingsValues& updated) {
            Report(Write(file, ToToml(updated, original)));
        },
        diagnostics_);
}

std::string FileSettingsStore::Write(const fs::path& file, std::string_view text) const {
    // The folder of all settings first, so that a folder that cannot be made
    // is named as what it is.
    if (const auto failure = MakeFolders(folder_)) {
        const std::string where =
            failure->path == folder_ ? std::string() : " (at " + failure->path.string() + ")";
        return "cannot create the settings folder " + folder_.string() + where + ": " +
               failure->reason;
    }
    if (auto error =
            files_ ? WriteFileAtomically(file, text, *files_) : WriteFileAtomically(file, text);
        !error.empty())
        return "cannot save the settings file " + file.string() + ": " + error;
    return {};
}

void FileSettingsStore::Report(const std::string& problem) {
    // Settings are written often; a folder that stays unwritable is told once.
    if (!problem.empty() && problem != lastProblem_) diagnostics_.Warning(problem);
    lastProblem_ = problem;
}

void FileSettingsStore::RemoveStaleTemporaries() const {
    varnok::RemoveStaleTemporaries(folder_, IsSettingsFile);
}

}  // namespace varnok

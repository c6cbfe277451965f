#include <toml++/toml.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "resources/SettingsStore.hpp"

namespace varnok {

namespace fs = std::filesystem;

namespace {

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
            if (auto number = valueNode.value<std::int64_t>()) {
                values.Set(*sectionName, *valueName, *number);
            } else if (const auto* text = valueNode.as_string()) {
                if (auto converted = toSjis(text->get()))
                    values.Set(*sectionName, *valueName, *converted);
            }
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
            const toml::node* existing = table->get(name);
            if (const auto* number = std::get_if<std::int64_t>(&entry.value)) {
                // A value read as this number (a boolean reads as 0 or 1)
                // keeps its own kind.
                if (!existing || existing->value<std::int64_t>() != *number)
                    table->insert_or_assign(name, *number);
            } else {
                std::string text = sjis::ToUtf8(std::get<std::string>(entry.value));
                if (!existing || existing->value<std::string>() != text)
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
            fs::path aside = file;
            aside += ".damaged";
            fs::rename(file, aside, ec);
            std::ostringstream description;
            description << error.description() << " at line " << error.source().begin.line;
            diagnostics_.Warning(file.string() + " is damaged (" + description.str() +
                                 "); moved to " + aside.string() + ", using the defaults");
        }
    }
    Diagnostics& diagnostics = diagnostics_;
    return std::make_unique<SettingsKey>(
        std::move(values),
        [file, original = std::move(original), &diagnostics](const SettingsValues& updated) {
            if (auto error = WriteFileAtomically(file, ToToml(updated, original)); !error.empty())
                diagnostics.Warning("cannot save settings: " + error);
        },
        diagnostics_);
}

}  // namespace varnok

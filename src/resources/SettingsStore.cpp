/*
 * Holds a key's settings in memory while it is open and passes them on as a whole when it closes.
 * SettingsKey works on its own copy of the values: reads search it, and a write that changes
 * something updates it and marks the key dirty. Close then runs the commit function, which for
 * MemorySettingsStore replaces the set stored under the upper-cased path. Until then, another key
 * opened on the same path does not see the change.
 */
#include "resources/SettingsStore.hpp"

#include <climits>
#include <cstdint>

#include "core/Decimal.hpp"
#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"

namespace varnok {

namespace {

// The game writes the same values back at every start and close; a key is
// committed (and its file written, which waits for the disk) only when one
// of them has changed.
bool Holds(const SettingsValues& values, std::string_view section, std::string_view name,
           const SettingsValues::Value& value) {
    const auto* current = values.Find(section, name);
    // The type counts too: the number 5 and the text "5" differ, so writing one over the other is
    // a change.
    return current && *current == value;
}

}  // namespace

// The pointer leads into the vectors, so it is good only until the next Set, which may move them.
const SettingsValues::Value* SettingsValues::Find(std::string_view section,
                                                  std::string_view name) const {
    for (const auto& s : sections) {
        if (!sjis::EqualsIgnoreCase(s.name, section)) continue;
        for (const auto& entry : s.entries)
            if (sjis::EqualsIgnoreCase(entry.name, name)) return &entry.value;
    }
    return nullptr;
}

void SettingsValues::Set(std::string_view section, std::string_view name, Value value) {
    Section* target = nullptr;
    for (auto& s : sections)
        if (sjis::EqualsIgnoreCase(s.name, section)) {
            target = &s;
            break;
        }
    if (!target) {
        sections.push_back({std::string(section), {}});
        // Taken after the push, which may move the sections.
        target = &sections.back();
    }
    for (auto& entry : target->entries)
        if (sjis::EqualsIgnoreCase(entry.name, name)) {
            entry.value = std::move(value);
            return;
        }
    target->entries.push_back({std::string(name), std::move(value)});
}

// The fallback stands in for a missing value only; one that is present but unusable gives 0.
std::int32_t SettingsKey::ReadInteger(std::string_view section, std::string_view name,
                                      std::int32_t fallback) {
    const auto* value = values_.Find(section, name);
    if (!value) return fallback;
    std::string shown;
    if (const auto* number = std::get_if<std::int64_t>(value)) {
        // The cast through 32 unsigned bits folds the upper half onto the negatives: 2147483648
        // gives -2147483648 and -1 stays -1. 4294967296 is out of range and goes to the warning.
        if (*number >= INT32_MIN && *number <= static_cast<std::int64_t>(UINT32_MAX))
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(*number));
        shown = std::to_string(*number);
    } else {
        const auto& text = std::get<std::string>(*value);
        if (auto parsed = ParseDecimal(text)) return *parsed;
        shown = "\"" + sjis::ToUtf8(text) + "\"";
    }
    diagnostics_.Warning("setting " + sjis::ToUtf8(section) + "/" + sjis::ToUtf8(name) +
                         " is not a whole number that fits in 32 bits (" + shown + "); using 0");
    return 0;
}

std::string SettingsKey::ReadString(std::string_view section, std::string_view name,
                                    std::string_view fallback) {
    const auto* value = values_.Find(section, name);
    if (!value) return std::string(fallback);
    if (const auto* number = std::get_if<std::int64_t>(value)) return std::to_string(*number);
    return std::get<std::string>(*value);
}

void SettingsKey::WriteInteger(std::string_view section, std::string_view name,
                               std::int32_t value) {
    if (Holds(values_, section, name, std::int64_t{value})) return;
    values_.Set(section, name, std::int64_t{value});
    dirty_ = true;
}

void SettingsKey::WriteString(std::string_view section, std::string_view name,
                              std::string_view value) {
    if (Holds(values_, section, name, std::string(value))) return;
    values_.Set(section, name, std::string(value));
    dirty_ = true;
}

void SettingsKey::Close() {
    if (dirty_ && commit_) commit_(values_);
    // Cleared so that the destructor's own Close does not commit again.
    dirty_ = false;
}

std::unique_ptr<SettingsKey> MemorySettingsStore::Open(std::string_view keyPath) {
    const std::string id = sjis::UpperCase(keyPath);
    // A new path gets an empty set here, and the key takes a copy of it. The commit function holds
    // `this`, so the key must be closed while the store still exists.
    return std::make_unique<SettingsKey>(
        keys[id], [this, id](const SettingsValues& values) { keys[id] = values; }, diagnostics_);
}

}  // namespace varnok

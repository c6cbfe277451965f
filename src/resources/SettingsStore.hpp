#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace varnok {

class Diagnostics;
class FileOperations;

// The values of one settings key (what the registry calls a key path): named
// sections holding named integer or text values. Names are compared without
// regard to case; texts are Shift-JIS, as everywhere in the engine.
struct SettingsValues {
    using Value = std::variant<std::int64_t, std::string>;
    struct Entry {
        std::string name;
        Value value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    std::vector<Section> sections;

    const Value* Find(std::string_view section, std::string_view name) const;
    void Set(std::string_view section, std::string_view name, Value value);
};

// One opened key, used the way the game uses its registry wrapper: open, read
// or write a few values, close. Writes reach the store when the key closes.
class SettingsKey {
  public:
    using Commit = std::function<void(const SettingsValues&)>;
    SettingsKey(SettingsValues values, Commit commit, Diagnostics& diagnostics)
        : values_(std::move(values)), commit_(std::move(commit)), diagnostics_(diagnostics) {}
    ~SettingsKey() { Close(); }
    SettingsKey(const SettingsKey&) = delete;
    SettingsKey& operator=(const SettingsKey&) = delete;

    // An integer value; one that does not fit in 32 bits, or a text that
    // does not read as a decimal integer, gives 0 and a warning naming the
    // value. (Numbers up to 4294967295 read as the registry's unsigned 32-bit
    // values do, 4294967295 as -1.)
    std::int32_t ReadInteger(std::string_view section, std::string_view name,
                             std::int32_t fallback);
    std::string ReadString(std::string_view section, std::string_view name,
                           std::string_view fallback);
    void WriteInteger(std::string_view section, std::string_view name, std::int32_t value);
    void WriteString(std::string_view section, std::string_view name, std::string_view value);

    void Close();

  private:
    SettingsValues values_;
    Commit commit_;
    Diagnostics& diagnostics_;
    bool dirty_ = false;
};

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // `keyPath` is a registry-style path such as "Software\Maker" (Shift-JIS).
    virtual std::unique_ptr<SettingsKey> Open(std::string_view keyPath) = 0;
};

// Keeps everything in memory: for tests and for runs that must not touch the
// player's files.
class MemorySettingsStore final : public SettingsStore {
  public:
    explicit MemorySettingsStore(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}
    std::unique_ptr<SettingsKey> Open(std::string_view keyPath) override;
    std::map<std::string, SettingsValues> keys;  // by upper-cased key path

  private:
    Diagnostics& diagnostics_;
};

// One TOML file per key path below a folder: "Software\Maker" becomes
// Software/Maker.toml, each section a table. Files are UTF-8 and written
// atomically; a file that does not parse is renamed aside (NAME.toml.damaged,
// then .damaged.1, ... : never over an earlier one) with a warning and the
// defaults apply. A write that fails is warned of, the same problem once. The
// keys it opens must not outlive the store.
class FileSettingsStore final : public SettingsStore {
  public:
    // `files`: the calls the writes go through (tests make them fail); the
    // system's when null.
    FileSettingsStore(std::filesystem::path folder, Diagnostics& diagnostics,
                      FileOperations* files = nullptr)
        : folder_(std::move(folder)), diagnostics_(diagnostics), files_(files) {}
    std::unique_ptr<SettingsKey> Open(std::string_view keyPath) override;

    // Removes the temporary files that writes killed half-way left in the
    // folder (those of no running writer, or old ones), for the start.
    void RemoveStaleTemporaries() const;

    // The file that holds `keyPath`, or an empty path when the key path has no
    // usable component. Components "." and ".." and empty ones are dropped so
    // that a key path from game data cannot point outside the folder.
    std::filesystem::path FileFor(std::string_view keyPath) const;

    // $XDG_CONFIG_HOME/varnok, or ~/.config/varnok.
    static std::filesystem::path DefaultFolder();

  private:
    // An error text, or an empty string.
    std::string Write(const std::filesystem::path& file, std::string_view text) const;
    void Report(const std::string& problem);

    std::filesystem::path folder_;
    Diagnostics& diagnostics_;
    FileOperations* files_;
    std::string lastProblem_;
};

}  // namespace varnok

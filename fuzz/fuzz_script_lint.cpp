#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "resources/format/GameConfig.hpp"
#include "vnktool/PageLint.hpp"
#include "vnktool/ScriptLint.hpp"

namespace {

// Longer inputs are read the same way, only more slowly; the cap keeps the
// fuzzer above a thousand runs a second.
constexpr std::size_t kMaxInputBytes = 8 << 10;

// Every other script is the input itself, every entry and movie exists on
// odd-length names.
class Lookups final : public varnok::vnktool::LintLookups {
  public:
    explicit Lookups(std::string_view text) : text_(text) {}
    bool Holds(varnok::ArchiveFamily, std::string_view name) const override {
        return name.size() % 2 == 1;
    }
    std::optional<std::string_view> Script(std::string_view name) const override {
        if (name.size() % 2 == 0) return std::nullopt;
        return text_;
    }
    bool MovieExists(std::string_view name) const override { return name.size() % 2 == 1; }
    bool SpritesCarryMasks() const override { return text_.size() % 2 == 1; }

  private:
    std::string_view text_;
};

}  // namespace

// Checks the input as a scenario script: whatever it holds, the checker
// reports findings with lines inside the script and never fails.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    varnok::GameConfig config;
    config.textLayouts[0] = {0, 0, 11, 30, 20, 4};
    config.textLayouts[1] = {0, 0, 11, 30, 9, 3};
    varnok::vnktool::LintFindings findings;
    varnok::vnktool::LintScriptLines("fuzz", text, Lookups(text), findings);
    varnok::vnktool::LintScriptPages("fuzz", text, config, findings);
    const auto lines = varnok::vnktool::ScriptLines(text).size();
    for (const auto& finding : findings)
        if (finding.line < 1 || static_cast<std::size_t>(finding.line) > lines) __builtin_trap();
    return 0;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace varnok::vnktool {

// The texts that follow a mark (":" for labels, "}:" for the ends of named
// blocks) up to the end of its line, wherever the mark stands in the line,
// indexed so that finding a name costs the length of the name rather than
// the length of the script. Names compare as the engine compares them:
// without regard to the case of single-byte letters, two-byte characters
// exactly.
class MarkedTails {
  public:
    // `lines` must outlive the index.
    MarkedTails(const std::vector<std::string_view>& lines, std::string_view mark);

    // The last line holding the mark followed by `name` up to its end.
    std::optional<std::size_t> LastLineEndingWith(std::string_view name) const;

  private:
    struct Tail {
        std::uint64_t hash = 0;
        std::uint32_t length = 0;
        std::uint32_t line = 0;
        std::uint32_t start = 0;  // where the tail begins in its line
    };

    std::optional<std::size_t> SlowLastLine(std::string_view name) const;

    const std::vector<std::string_view>& lines_;
    std::string_view mark_;
    std::vector<Tail> tails_;  // by hash and length, the latest line first
};

}  // namespace varnok::vnktool

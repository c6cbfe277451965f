#pragma once

#include <cstdint>
#include <string_view>

namespace varnok {
class RandomGenerator;
struct Variables;
}  // namespace varnok

namespace varnok::test {

// Reads expressions against the variable banks straight from their text:
// strictly left to right, no precedence, 32-bit wrap-around.
class TextExpressionReader {
  public:
    TextExpressionReader(Variables& variables, RandomGenerator& random)
        : variables_(variables), random_(random) {}

    // The value of `text` as written; `end` receives the offset of the
    // character the expression stopped at.
    std::int32_t Evaluate(std::string_view text, std::size_t* end = nullptr);
    // The assignments of a "!" line; true when S000 or S028 was assigned.
    bool Assign(std::string_view text);
    // A condition of "if", of switch cases and of choices.
    bool Condition(std::string_view text);

  private:
    Variables& variables_;
    RandomGenerator& random_;
};

}  // namespace varnok::test

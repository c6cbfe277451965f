#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnok::expression {

// The pieces of the expression language that both its readers share: the
// evaluator that reads the text each time and the compiler that prepares a
// line once. Keeping them in one place keeps the two readings identical.

enum class Operator : std::uint8_t { Add, Subtract, Multiply, Divide, Remainder, And, Or, Xor };

// 32-bit wrap-around; division and remainder by zero give 0.
inline std::int32_t Apply(Operator op, std::int32_t left, std::int32_t right) {
    const auto a = static_cast<std::uint32_t>(left);
    const auto b = static_cast<std::uint32_t>(right);
    switch (op) {
        case Operator::Add:
            return static_cast<std::int32_t>(a + b);
        case Operator::Subtract:
            return static_cast<std::int32_t>(a - b);
        case Operator::Multiply:
            return static_cast<std::int32_t>(a * b);
        case Operator::Divide:
            if (right == 0) return 0;
            if (left == INT32_MIN && right == -1) return INT32_MIN;  // wraps around
            return left / right;
        case Operator::Remainder:
            if (right == 0 || right == -1) return 0;
            return left % right;
        case Operator::And:
            return static_cast<std::int32_t>(a & b);
        case Operator::Or:
            return static_cast<std::int32_t>(a | b);
        case Operator::Xor:
            return static_cast<std::int32_t>(a ^ b);
    }
    return 0;
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal index in the `width` characters at `position`; -1 when they are
// not all digits or the text ends first.
inline int ReadIndex(std::string_view text, std::size_t position, int width) {
    if (position + static_cast<std::size_t>(width) > text.size()) return -1;
    int value = 0;
    for (int i = 0; i < width; ++i) {
        const char c = text[position + static_cast<std::size_t>(i)];
        if (!IsDigit(c)) return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

inline int IndexWidth(char bank) {
    return bank == 'T' ? 4 : bank == 'G' ? 1 : 3;
}

// The characters an expression stops at.
inline bool IsStop(char c) {
    switch (c) {
        case '!':
        case '&':
        case ',':
        case ';':
        case '<':
        case '=':
        case '>':
        case ']':
        case '|':
            return true;
        default:
            return false;
    }
}

// The characters a condition clause's comparison is looked for among.
inline bool IsClauseOperator(char c) {
    return c == '!' || c == '&' || c == ',' || c == '<' || c == '=' || c == '>' || c == '|';
}

// The text of an assignment as it is read: upper-cased, without blanks, tabs
// and full-width blanks, up to the first NUL.
std::string AssignmentText(std::string_view raw);

// The text of a condition as it is read: after one leading "(", at most 100
// characters up to the first ")" or NUL, upper-cased and without blanks.
std::string ConditionText(std::string_view raw);

}  // namespace varnok::expression

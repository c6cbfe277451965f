/*
 * Evaluates expressions, assignment lists and conditions by scanning their characters on each
 * call, against the live variables and random source. Evaluate is the core: it reads up to a stop
 * character and can report where it stood, which lets Condition find the joiner after a right-hand
 * side, while Assign splits at semicolons itself. A random term draws from the shared generator,
 * so the number and order of evaluations matter as much as the values.
 */
#include "support/TextExpressionReader.hpp"

#include <string>

#include "core/Random.hpp"
#include "script/ExpressionSyntax.hpp"
#include "state/Variables.hpp"

// The script language's expressions read straight from their text, step by
// step, as the language describes them: the reference the engine's compiled
// forms are checked against.

namespace varnok::test {

using namespace expression;

// Works strictly left to right with no precedence: each operator first applies the pending one to
// the accumulator, so 2+3*4 gives 20. The accumulator starts at 0 under a pending add, which makes
// an empty text 0 and lets a leading minus negate, as -5 is 0 - 5. end may be null; otherwise it
// receives the index of the stopping character, or the text's size.
std::int32_t TextExpressionReader::Evaluate(std::string_view text, std::size_t* end) {
    std::int32_t accumulator = 0, current = 0;
    Operator pending = Operator::Add;
    std::size_t i = 0;
    // Makes the whole expression 0, dropping what was accumulated: 7_A gives 0, not 7.
    auto invalid = [&]() {
        // The rest of the expression cannot be read; skip to where it would
        // have stopped so that callers find the next operator.
        while (i < text.size() && text[i] != '\0' && !IsStop(text[i]))
            ++i;
        if (end) *end = i;
        return 0;
    };
    auto push = [&](Operator next) {
        accumulator = Apply(pending, accumulator, current);
        pending = next;
        current = 0;
    };
    while (i < text.size() && text[i] != '\0' && !IsStop(text[i])) {
        const char c = text[i];
        if (IsDigit(c)) {
            // Unsigned arithmetic wraps instead of overflowing, so 4294967295 reads as -1. Digits
            // extend whatever current holds, so a 2 right after a variable worth 7 makes 72.
            current = static_cast<std::int32_t>(static_cast<std::uint32_t>(current) * 10u +
                                                static_cast<std::uint32_t>(c - '0'));
            ++i;
            continue;
        }
        switch (c) {
            case 'V':
            case 'S':
            case 'F':
            case 'E':
            case 'P':
            case 'T':
            case 'G': {
                const int width = IndexWidth(c);
                const int index = ReadIndex(text, i + 1, width);
                if (index < 0) return invalid();
                i += 1 + static_cast<std::size_t>(width);
                switch (c) {
                    case 'V':
                        current = variables_.V(index);
                        break;
                    case 'S':
                        current = variables_.S(index);
                        break;
                    case 'G':
                        current = variables_.G(index);
                        break;
                    case 'F':
                        current = variables_.f.Test(index) ? 1 : 0;
                        break;
                    case 'E':
                        current = variables_.e.Test(index) ? 1 : 0;
                        break;
                    case 'T':
                        current = variables_.t.Test(index) ? 1 : 0;
                        break;
                    case 'P': {
                        // P goes through V: with V(3) = 12, P with index 3 reads store[12]. A
                        // position outside the store reads as 0.
                        const std::int32_t position = variables_.V(index);
                        current = (position >= 0 && position < kStoreSize)
                                      ? variables_.store[static_cast<std::size_t>(position)]
                                      : 0;
                        break;
                    }
                }
                continue;
            }
            case 'R': {
                ++i;
                std::int32_t modulus = 0;
                // At most six characters form the modulus; a seventh digit is appended to the
                // drawn value by the digit branch above.
                for (int digits = 0; digits < 6 && i < text.size(); ++digits) {
                    // The first character is always taken as a digit.
                    if (digits > 0 && !IsDigit(text[i])) break;
                    modulus = modulus * 10 + (text[i] - '0');
                    ++i;
                }
                // The draw happens even for a modulus of 0, so each R uses up exactly one random
                // number. A draw of 257 with modulus 100 gives 57.
                const int draw = random_.Next();
                current = modulus == 0 ? 0 : draw % modulus;
                continue;
            }
            case '+':
                push(Operator::Add);
                ++i;
                continue;
            case '-':
                push(Operator::Subtract);
                ++i;
                continue;
            case '*':
                push(Operator::Multiply);
                ++i;
                continue;
            case '/':
                push(Operator::Divide);
                ++i;
                continue;
            case '%':
                push(Operator::Remainder);
                ++i;
                continue;
            case '_':
                if (i + 1 < text.size()) {
                    const char op = text[i + 1];
                    if (op == '&' || op == '|' || op == 'X') {
                        push(op == '&' ? Operator::And : op == '|' ? Operator::Or : Operator::Xor);
                        i += 2;
                        continue;
                    }
                }
                return invalid();
            default:
                return invalid();
        }
    }
    if (end) *end = i;
    return Apply(pending, accumulator, current);
}

// Runs the assignments in order, each seeing the values stored by those before it. Returns true
// when S(0) or S(28) was written, even with the value it already had.
bool TextExpressionReader::Assign(std::string_view raw) {
    const std::string text = AssignmentText(raw);

    bool availabilityChanged = false;
    std::string_view rest = text;
    for (;;) {
        if (rest.empty()) break;
        const char bank = rest[0];
        const int width = IndexWidth(bank);
        const int index = ReadIndex(rest, 1, width);
        // Skips the letter, the index and one character for the equals sign, which is not checked:
        // with a width of 3, V010=7 has its expression at 5.
        const std::size_t expressionStart = 1 + static_cast<std::size_t>(width) + 1;
        if (index >= 0 && expressionStart <= rest.size()) {
            // The value is computed before the target is touched, so a variable can be assigned
            // from itself.
            const std::int32_t value = Evaluate(rest.substr(expressionStart));
            switch (bank) {
                case 'V':
                    variables_.V(index) = value;
                    break;
                case 'S':
                    variables_.S(index) = value;
                    if (index == 0 || index == 28) availabilityChanged = true;
                    break;
                case 'G':
                    if (index < kGlobalValueCount) variables_.G(index) = value;
                    break;
                case 'P': {
                    const std::int32_t position = variables_.V(index);
                    if (position >= 0 && position < kStoreSize)
                        variables_.store[static_cast<std::size_t>(position)] = value;
                    break;
                }
                case 'F':
                case 'E':
                case 'T': {
                    auto apply = [&](auto& flags) {
                        // Flags change just for 0 and 1; a value such as 2 leaves the flag as it
                        // was.
                        if (value == 0) flags.Clear(index);
                        if (value == 1) flags.Set(index);
                    };
                    if (bank == 'F')
                        apply(variables_.f);
                    else if (bank == 'E')
                        apply(variables_.e);
                    else
                        apply(variables_.t);
                    break;
                }
                default:
                    break;
            }
        }
        const std::size_t semicolon = rest.find(';');
        if (semicolon == std::string_view::npos) break;
        rest.remove_prefix(semicolon + 1);
    }
    return availabilityChanged;
}

// Clauses are judged left to right, & and | having equal rank: a false clause before & ends the
// condition as false and a true one before | ends it as true, so A&B|C with A false never looks at
// C. Clauses after that point are not evaluated and draw no random numbers.
bool TextExpressionReader::Condition(std::string_view raw) {
    const std::string text = ConditionText(raw);

    bool flag = false;
    std::size_t position = 0;
    for (;;) {
        std::size_t leftEnd = 0;
        const std::string_view clause = std::string_view(text).substr(position);
        const std::int32_t left = Evaluate(clause, &leftEnd);
        // The operator is the first operator character after the clause's
        // first character.
        std::size_t op = 1;
        while (op < clause.size()) {
            const char c = clause[op];
            if (IsClauseOperator(c)) break;
            ++op;
        }
        const char opChar = op < clause.size() ? clause[op] : '\0';
        std::size_t rightStart = op + (opChar ? 1 : 0);
        const bool withEquals = opChar && rightStart < clause.size() && clause[rightStart] == '=';
        // The second character matters for < and > alone; ! and != mean the same, as do = and ==.
        if (withEquals) ++rightStart;
        std::size_t rightEnd = 0;
        // An empty clause leaves op at 1, past its end, where substr would throw.
        const std::string_view rightText =
            rightStart <= clause.size() ? clause.substr(rightStart) : std::string_view{};
        const std::int32_t right = Evaluate(rightText, &rightEnd);
        switch (opChar) {
            case '!':
                flag = left != right;
                break;
            case '=':
                flag = left == right;
                break;
            case '<':
                flag = withEquals ? left <= right : left < right;
                break;
            case '>':
                flag = withEquals ? left >= right : left > right;
                break;
            // Without one of these operators the flag keeps the previous clause's result, or false
            // in the first clause.
            default:
                break;
        }
        (void)leftEnd;
        const std::size_t terminator = rightStart + rightEnd;
        if (terminator >= clause.size()) return flag;
        const char joiner = clause[terminator];
        if (joiner == '&' && !flag) return false;
        if (joiner == '|' && flag) return true;
        position += terminator + 1;
        if (position >= text.size()) return flag;
    }
}

}  // namespace varnok::test

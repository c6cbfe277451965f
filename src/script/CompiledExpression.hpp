#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "script/ExpressionSyntax.hpp"
#include "state/Variables.hpp"

namespace varnok {

class RandomGenerator;

// Expressions, conditions and assignments read once from their text and
// kept in a form that gives exactly what reading the text again would:
// the same values, the same random draws in the same order, the same
// changes to the banks. A line that runs many times is read only once.

// One operand between two operators, and the operator that combines it with
// the value so far. Within an operand the last variable (or random term)
// read is its value, and digits written after it extend it (V0015 is
// V001 x 10 + 5); draws of random terms it replaced still happen.
struct ExpressionTerm {
    enum class Source : std::uint8_t { Constant, Store, Indirect, FlagF, FlagE, FlagT, Random };
    expression::Operator op = expression::Operator::Add;
    Source source = Source::Constant;
    std::int32_t operand = 0;         // store position, V index, flag number or modulus
    std::uint32_t scale = 1;          // value = read x scale + digits, wrapping around
    std::uint32_t digits = 0;         // for a constant, the whole number
    std::int32_t discardedDraws = 0;  // random terms replaced before the value was read
};

struct CompiledExpression {
    // Most expressions are one number or one variable, read at once, or
    // numbers and V, S and G values joined by operators.
    enum class Shape : std::uint8_t { Constant, StoreRead, Simple, General };
    Shape shape = Shape::General;
    std::int32_t constant = 0;  // Constant: the value; StoreRead: the store position
    std::vector<ExpressionTerm> terms;
    bool invalid = false;           // the text cannot be read: the value is 0
    std::int32_t invalidDraws = 0;  // random draws made before the unreadable character
    std::size_t end = 0;            // offset of the character the text evaluator stops at
};

struct ConditionClause {
    CompiledExpression left, right;
    char comparison = '\0';  // "!", "=", "<", ">"; anything else leaves the result as it was
    bool withEquals = false;
    bool lastClause = false;  // the result is known after this clause
    char joiner = '\0';       // "&" and "|" end early on a false or true result
};

struct CompiledCondition {
    std::vector<ConditionClause> clauses;
};

struct AssignmentStep {
    enum class Target : std::uint8_t { Store, Indirect, FlagF, FlagE, FlagT, Nothing };
    Target target = Target::Nothing;
    std::int32_t index = 0;  // store position, V index or flag number
    CompiledExpression value;
};

struct CompiledAssignment {
    std::vector<AssignmentStep> steps;
    bool changesAvailability = false;  // assigns S000 or S028
};

// Compiling reads the text as the script language does (ExpressionEvaluator
// compiles and runs in one go): `text` as written for an expression, the raw
// argument for a condition and an assignment.
CompiledExpression CompileExpression(std::string_view text);
CompiledCondition CompileCondition(std::string_view raw);
CompiledAssignment CompileAssignment(std::string_view raw);

// Running a compiled form against the banks and the random generator.
class CompiledEvaluator {
  public:
    CompiledEvaluator(Variables& variables, RandomGenerator& random)
        : variables_(variables), random_(random) {}

    std::int32_t Evaluate(const CompiledExpression& expression) {
        switch (expression.shape) {
            case CompiledExpression::Shape::Constant:
                return expression.constant;
            case CompiledExpression::Shape::StoreRead:
                return variables_.store[static_cast<std::size_t>(expression.constant)];
            case CompiledExpression::Shape::Simple:
                return EvaluateSimple(expression);
            case CompiledExpression::Shape::General:
                break;
        }
        return EvaluateTerms(expression);
    }
    bool Condition(const CompiledCondition& condition) {
        if (condition.clauses.size() == 1) return Compare(condition.clauses.front(), false);
        return EvaluateClauses(condition);
    }
    // Returns true when S000 or S028 was assigned.
    bool Assign(const CompiledAssignment& assignment);

  private:
    std::int32_t EvaluateSimple(const CompiledExpression& expression);
    std::int32_t EvaluateTerms(const CompiledExpression& expression);
    // The clause's comparison, or `flag` when it has none.
    bool Compare(const ConditionClause& clause, bool flag);
    bool EvaluateClauses(const CompiledCondition& condition);

    Variables& variables_;
    RandomGenerator& random_;
};

}  // namespace varnok

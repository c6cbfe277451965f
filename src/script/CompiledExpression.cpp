/*
 * Turns script text into lists of terms and runs those lists against the variable banks.
 * CompileExpression is the base: a condition clause holds two compiled expressions and an
 * assignment step holds one. Terms are combined strictly left to right, without operator
 * precedence, each by the operator stored in it. Random draws whose value is dropped are still
 * counted while compiling, because running must move the shared generator on by as many steps as
 * the text asks for.
 */
#include "script/CompiledExpression.hpp"

#include <algorithm>
#include <string>

#include "core/Random.hpp"

namespace varnok {

using namespace expression;

// The compilers below walk the text step for step, left to right, and write
// down what reading it computes; ExpressionEvaluator runs them on the text it
// is given.

CompiledExpression CompileExpression(std::string_view text) {
    CompiledExpression compiled;
    // The term being built starts as the constant 0 with Add. Empty text therefore compiles to 0,
    // and "-5" becomes 0 followed by Subtract 5.
    ExpressionTerm term;
    std::int32_t draws = 0;
    std::size_t i = 0;
    // Gives up the terms but still moves to the next stop character, because CompileCondition
    // finds the joiner through `end`. The shape stays General, so Evaluate reaches EvaluateTerms,
    // where `invalid` is tested.
    auto invalid = [&]() {
        while (i < text.size() && text[i] != '\0' && !IsStop(text[i]))
            ++i;
        CompiledExpression unreadable;
        unreadable.invalid = true;
        unreadable.invalidDraws = draws;
        unreadable.end = i;
        return unreadable;
    };
    // Starts the operand afresh from a variable or random term, dropping what the operand held:
    // "12V001" is just V001. A replaced random term leaves its draw behind, so "R6V001" reads V001
    // after one discarded draw.
    auto read = [&](ExpressionTerm::Source source, std::int32_t operand) {
        if (term.source == ExpressionTerm::Source::Random) ++term.discardedDraws;
        term.source = source;
        term.operand = operand;
        term.scale = 1;
        term.digits = 0;
    };
    // Closes the operand on the left of an operator. The operator goes into the term that follows,
    // the one it will combine with the value so far.
    auto push = [&](Operator next) {
        compiled.terms.push_back(term);
        term = ExpressionTerm{};
        term.op = next;
    };
    while (i < text.size() && text[i] != '\0' && !IsStop(text[i])) {
        const char c = text[i];
        if (IsDigit(c)) {
            // After "V001", the digit 5 gives scale 10 and digits 5. Unsigned arithmetic makes
            // long numbers wrap: 4294967296 becomes 0.
            term.scale *= 10u;
            term.digits = term.digits * 10u + static_cast<std::uint32_t>(c - '0');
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
                // One unreadable index makes the whole expression invalid, including the terms
                // already compiled.
                if (index < 0) return invalid();
                i += 1 + static_cast<std::size_t>(width);
                using Source = ExpressionTerm::Source;
                switch (c) {
                    case 'V':
                        read(Source::Store, index);
                        break;
                    case 'S':
                        // The store holds the V values first, then S, then G, so S003 is at
                        // kValueCount + 3 and all three banks share one kind of read.
                        read(Source::Store, kValueCount + index);
                        break;
                    case 'G':
                        read(Source::Store, kValueCount + kSystemValueCount + index);
                        break;
                    case 'F':
                        read(Source::FlagF, index);
                        break;
                    case 'E':
                        read(Source::FlagE, index);
                        break;
                    case 'T':
                        read(Source::FlagT, index);
                        break;
                    case 'P':
                        // Only the V index is fixed here. The store position it holds is looked up
                        // on each run, as the script may change it in between.
                        read(Source::Indirect, index);
                        break;
                }
                continue;
            }
            case 'R': {
                ++i;
                std::int32_t modulus = 0;
                // At most six characters form the modulus, and further digits extend the term:
                // "R1000005" is a draw modulo 100000, times 10, plus 5. An R at the end of the
                // text gets modulus 0.
                for (int digits = 0; digits < 6 && i < text.size(); ++digits) {
                    // The first character is always taken as a digit.
                    if (digits > 0 && !IsDigit(text[i])) break;
                    modulus = modulus * 10 + (text[i] - '0');
                    ++i;
                }
                // Counts the draws of the whole expression for `invalidDraws`, while
                // discardedDraws belongs to a single term.
                ++draws;
                read(ExpressionTerm::Source::Random, modulus);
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
            // The underscore sets these operators apart from the bare "&" and "|" that join
            // condition clauses.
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
    // The last operand has no operator after it to push it. This push also guarantees at least one
    // term, which front() below and EvaluateSimple depend on.
    compiled.terms.push_back(term);
    compiled.end = i;
    // EvaluateSimple ignores scale, digits after a variable and discarded draws, so a term that
    // needs one of them, such as V0015, must keep the expression General.
    const auto simple = [](const ExpressionTerm& t) {
        return t.discardedDraws == 0 &&
               (t.source == ExpressionTerm::Source::Constant ||
                (t.source == ExpressionTerm::Source::Store && t.scale == 1 && t.digits == 0));
    };
    if (std::all_of(compiled.terms.begin(), compiled.terms.end(), simple)) {
        const ExpressionTerm& only = compiled.terms.front();
        // A single term has the initial Add and would be added to 0, so its value is the result
        // and Evaluate can return it without visiting the terms.
        if (compiled.terms.size() > 1) {
            compiled.shape = CompiledExpression::Shape::Simple;
        } else if (only.source == ExpressionTerm::Source::Constant) {
            compiled.shape = CompiledExpression::Shape::Constant;
            compiled.constant = static_cast<std::int32_t>(only.digits);
        } else {
            compiled.shape = CompiledExpression::Shape::StoreRead;
            compiled.constant = only.operand;
        }
    }
    return compiled;
}

// Reads one clause per pass. In "V001>=5&V002=1" the operator is at 4, the right side starts at 6
// and ends at the "&" at 7, and the next clause starts at 8.
CompiledCondition CompileCondition(std::string_view raw) {
    CompiledCondition compiled;
    const std::string text = ConditionText(raw);
    std::size_t position = 0;
    for (;;) {
        ConditionClause clause;
        const std::string_view clauseText = std::string_view(text).substr(position);
        clause.left = CompileExpression(clauseText);
        // Starting at 1 leaves the first character to the left side, even when it is itself an
        // operator.
        std::size_t op = 1;
        while (op < clauseText.size()) {
            if (IsClauseOperator(clauseText[op])) break;
            ++op;
        }
        // Without an operator the right side is empty and compiles to 0, the clause becomes the
        // last one, and Compare passes the earlier result through.
        const char opChar = op < clauseText.size() ? clauseText[op] : '\0';
        std::size_t rightStart = op + (opChar ? 1 : 0);
        // An "=" after any operator is skipped, but it only changes "<" and ">": "==" compares
        // like "=", and "!=" like "!".
        clause.withEquals =
            opChar && rightStart < clauseText.size() && clauseText[rightStart] == '=';
        if (clause.withEquals) ++rightStart;
        // An empty clause puts rightStart at 1, past the end, where substr would throw.
        const std::string_view rightText =
            rightStart <= clauseText.size() ? clauseText.substr(rightStart) : std::string_view{};
        clause.right = CompileExpression(rightText);
        clause.comparison = opChar;
        // `right.end` counts from the right side's start, so adding rightStart gives the joiner's
        // offset within the clause.
        const std::size_t terminator = rightStart + clause.right.end;
        if (terminator >= clauseText.size()) {
            clause.lastClause = true;
        } else {
            clause.joiner = clauseText[terminator];
            position += terminator + 1;
            // A joiner that ends the text opens no further clause, so "V001=1&" has one clause.
            clause.lastClause = position >= text.size();
        }
        const bool last = clause.lastClause;
        compiled.clauses.push_back(std::move(clause));
        if (last) return compiled;
    }
}

// Each step is a bank letter, an index, one separator character and an expression, with ";"
// between steps.
CompiledAssignment CompileAssignment(std::string_view raw) {
    CompiledAssignment compiled;
    const std::string text = AssignmentText(raw);
    std::string_view rest = text;
    for (;;) {
        if (rest.empty()) break;
        const char bank = rest[0];
        const int width = IndexWidth(bank);
        const int index = ReadIndex(rest, 1, width);
        // The last 1 skips the separator, which is not checked. For "V001=5" the expression starts
        // at 5; "V001=" is just long enough and assigns 0.
        const std::size_t expressionStart = 1 + static_cast<std::size_t>(width) + 1;
        if (index >= 0 && expressionStart <= rest.size()) {
            AssignmentStep step;
            step.value = CompileExpression(rest.substr(expressionStart));
            step.index = index;
            using Target = AssignmentStep::Target;
            switch (bank) {
                case 'V':
                    step.target = Target::Store;
                    break;
                case 'S':
                    step.target = Target::Store;
                    step.index = kValueCount + index;
                    // Set when compiling, so the assignment counts as a change even if it stores
                    // the value already there.
                    if (index == 0 || index == 28) compiled.changesAvailability = true;
                    break;
                case 'G':
                    // An index beyond the G bank leaves the target at Nothing: the value is
                    // evaluated but not stored.
                    if (index < kGlobalValueCount) {
                        step.target = Target::Store;
                        step.index = kValueCount + kSystemValueCount + index;
                    }
                    break;
                case 'P':
                    step.target = Target::Indirect;
                    break;
                case 'F':
                    step.target = Target::FlagF;
                    break;
                case 'E':
                    step.target = Target::FlagE;
                    break;
                case 'T':
                    step.target = Target::FlagT;
                    break;
                default:
                    break;  // the value is still read: its random terms draw
            }
            compiled.steps.push_back(std::move(step));
        }
        // The search does not depend on how the step was read, so a step that was dropped or has
        // an unreadable value does not affect the ones after it.
        const std::size_t semicolon = rest.find(';');
        if (semicolon == std::string_view::npos) break;
        rest.remove_prefix(semicolon + 1);
    }
    return compiled;
}

std::int32_t CompiledEvaluator::EvaluateSimple(const CompiledExpression& expression) {
    const auto value = [this](const ExpressionTerm& term) {
        return term.source == ExpressionTerm::Source::Store
                   ? variables_.store[static_cast<std::size_t>(term.operand)]
                   : static_cast<std::int32_t>(term.digits);
    };
    // The first term is added to 0.
    const ExpressionTerm* term = expression.terms.data();
    const ExpressionTerm* const end = term + expression.terms.size();
    // Skipping the addition to 0 is sound because the first term's operator is Add. "2+3*4" goes
    // 2, 5, 20.
    std::int32_t accumulator = value(*term);
    while (++term != end)
        accumulator = Apply(term->op, accumulator, value(*term));
    return accumulator;
}

std::int32_t CompiledEvaluator::EvaluateTerms(const CompiledExpression& expression) {
    // An unreadable expression is worth 0, but the draws made before the bad character must still
    // happen or later random values would shift.
    if (expression.invalid) {
        for (std::int32_t i = 0; i < expression.invalidDraws; ++i)
            random_.Next();
        return 0;
    }
    std::int32_t accumulator = 0;
    for (const ExpressionTerm& term : expression.terms) {
        // These draws come before the term's own, as in the text: "R6R10" drops the first draw and
        // uses the second.
        for (std::int32_t i = 0; i < term.discardedDraws; ++i)
            random_.Next();
        std::int32_t read = 0;
        switch (term.source) {
            case ExpressionTerm::Source::Constant:
                break;
            case ExpressionTerm::Source::Store:
                read = variables_.store[static_cast<std::size_t>(term.operand)];
                break;
            case ExpressionTerm::Source::Indirect: {
                const std::int32_t position = variables_.V(term.operand);
                // The position comes from a script variable and can be any number, so one outside
                // the store reads as 0.
                read = (position >= 0 && position < kStoreSize)
                           ? variables_.store[static_cast<std::size_t>(position)]
                           : 0;
                break;
            }
            case ExpressionTerm::Source::FlagF:
                read = variables_.f.Test(term.operand) ? 1 : 0;
                break;
            case ExpressionTerm::Source::FlagE:
                read = variables_.e.Test(term.operand) ? 1 : 0;
                break;
            case ExpressionTerm::Source::FlagT:
                read = variables_.t.Test(term.operand) ? 1 : 0;
                break;
            case ExpressionTerm::Source::Random: {
                // The draw is made before the modulus is tested, so modulus 0 also advances the
                // generator.
                const int draw = random_.Next();
                read = term.operand == 0 ? 0 : draw % term.operand;
                break;
            }
        }
        // With V001 at 7, "V0015" gives 7 x 10 + 5 = 75. A constant has read 0, which leaves its
        // digits.
        const std::int32_t value =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(read) * term.scale + term.digits);
        accumulator = Apply(term.op, accumulator, value);
    }
    return accumulator;
}

// Both sides are evaluated, left first, even when there is no comparison, so their random draws
// take place either way.
bool CompiledEvaluator::Compare(const ConditionClause& clause, bool flag) {
    const std::int32_t left = Evaluate(clause.left);
    const std::int32_t right = Evaluate(clause.right);
    switch (clause.comparison) {
        case '!':
            return left != right;
        case '=':
            return left == right;
        case '<':
            return clause.withEquals ? left <= right : left < right;
        case '>':
            return clause.withEquals ? left >= right : left > right;
        default:
            return flag;
    }
}

// "&" and "|" have equal rank and are settled in reading order: in "a&b|c" a false a ends the
// whole condition and c is not tried. Clauses skipped this way make no random draws.
bool CompiledEvaluator::EvaluateClauses(const CompiledCondition& condition) {
    bool flag = false;
    for (const ConditionClause& clause : condition.clauses) {
        flag = Compare(clause, flag);
        if (clause.joiner == '&' && !flag) return false;
        if (clause.joiner == '|' && flag) return true;
        if (clause.lastClause) return flag;
    }
    // Reached only when there are no clauses, as CompileCondition marks its final clause as the
    // last.
    return flag;
}

// Steps take effect one by one, so a later step sees earlier results: "V001=1;V002=V001" sets both
// to 1.
bool CompiledEvaluator::Assign(const CompiledAssignment& assignment) {
    for (const AssignmentStep& step : assignment.steps) {
        // Evaluated before the target is considered, so a step with target Nothing still makes its
        // draws.
        const std::int32_t value = Evaluate(step.value);
        switch (step.target) {
            case AssignmentStep::Target::Store:
                variables_.store[static_cast<std::size_t>(step.index)] = value;
                break;
            case AssignmentStep::Target::Indirect: {
                const std::int32_t position = variables_.V(step.index);
                // A position outside the store drops the write.
                if (position >= 0 && position < kStoreSize)
                    variables_.store[static_cast<std::size_t>(position)] = value;
                break;
            }
            case AssignmentStep::Target::FlagF:
            case AssignmentStep::Target::FlagE:
            case AssignmentStep::Target::FlagT: {
                // Only 0 and 1 change a flag; a value such as 2 leaves it as it was.
                auto apply = [&](auto& flags) {
                    if (value == 0) flags.Clear(step.index);
                    if (value == 1) flags.Set(step.index);
                };
                if (step.target == AssignmentStep::Target::FlagF)
                    apply(variables_.f);
                else if (step.target == AssignmentStep::Target::FlagE)
                    apply(variables_.e);
                else
                    apply(variables_.t);
                break;
            }
            case AssignmentStep::Target::Nothing:
                break;
        }
    }
    return assignment.changesAvailability;
}

}  // namespace varnok

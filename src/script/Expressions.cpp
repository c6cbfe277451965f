#include "script/Expressions.hpp"

#include "script/CompiledExpression.hpp"

namespace varnok {

// The text is read by the same compiler the interpreter's line cache uses,
// so that an expression means one thing whether its line was cached or not.

std::int32_t ExpressionEvaluator::Evaluate(std::string_view text, std::size_t* end) {
    const CompiledExpression compiled = CompileExpression(text);
    if (end) *end = compiled.end;
    return CompiledEvaluator(variables_, random_).Evaluate(compiled);
}

bool ExpressionEvaluator::Assign(std::string_view raw) {
    return CompiledEvaluator(variables_, random_).Assign(CompileAssignment(raw));
}

bool ExpressionEvaluator::Condition(std::string_view raw) {
    return CompiledEvaluator(variables_, random_).Condition(CompileCondition(raw));
}

}  // namespace varnok

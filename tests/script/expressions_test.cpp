/*
 * Pins down the rules of the script's expression language with fixed texts and results. One
 * ExpressionEvaluator works on the fixture's variables and random numbers: tests put values in the
 * banks, pass in a text, and look at the result or at what changed in the banks. Evaluate and
 * Condition read, while Assign writes and reports through its return value whether certain
 * variables were among its targets.
 */
#include "script/Expressions.hpp"

#include <gtest/gtest.h>

#include "core/Random.hpp"
#include "state/Variables.hpp"

namespace varnok {
namespace {

// The evaluator is given the two members above it and must stay declared after them, because
// members are built in that order. Each test gets a fresh fixture.
struct ExpressionsTest : ::testing::Test {
    Variables variables;
    RandomGenerator random;
    ExpressionEvaluator evaluator{variables, random};
};

TEST_F(ExpressionsTest, EvaluatesStrictlyLeftToRight) {
    variables.V(1) = 4;
    variables.S(26) = 77;
    variables.V(5) = 2026;
    variables.f.Set(10);
    variables.t.Set(1234);
    // For these values F010+T1234+E001 is 1 + 1 + 0 = 2, since E001 is never set, and G3*3 is -6.
    variables.G(3) = -2;
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"V001+2*3", 18},  // (4 + 2) * 3: no precedence
        {"-7%3", -1},      // 0 - 7, then -7 % 3
        {"7/0", 0},        // division by zero gives 0
        {"7%0", 0},
        {"-7/2", -3},  // truncation toward zero
        {"P005", 77},  // V005 = 2026 points at S026
        {"F010+T1234+E001", 2},
        {"G3*3", -6},
        {"2147483647+1", INT32_MIN},  // wraps around
        {"12_&10", 8},
        {"12_|3", 15},
        {"12_X10", 6},
        {"5 +1", 0},      // a blank makes the expression invalid
        {"v001", 0},      // lower case is not a bank name
        {"3;V001=9", 3},  // stops at the separator
        {"V0A1+3", 0},    // an index that is not digits
        {"", 0},
    };
    // All cases share the same banks; this works because evaluating leaves them alone, even for
    // "3;V001=9", where reading ends before the assignment.
    for (const auto& c : cases)
        EXPECT_EQ(evaluator.Evaluate(c.text), c.value) << c.text;
}

TEST_F(ExpressionsTest, IndirectAccessOutsideTheStoreReadsZeroAndWritesNothing) {
    // Cells are numbered through all banks, up to G9 at 3009. 3010 is the first number beyond the
    // end and -1 the first before the beginning.
    variables.V(7) = 3010;
    variables.V(8) = -1;
    EXPECT_EQ(evaluator.Evaluate("P007"), 0);
    // Taken after V007 and V008 are set, so that only a write through P could make a difference.
    const auto before = variables.store;
    evaluator.Assign("P007=5;P008=5");
    EXPECT_EQ(variables.store, before);
    variables.V(7) = 3009;  // G9
    evaluator.Assign("P007=5");
    EXPECT_EQ(variables.G(9), 5);
}

TEST_F(ExpressionsTest, RandomTermsStayBelowTheirModulus) {
    // A fixed seed makes the 200 rounds the same in every run.
    random.Seed(12345);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(evaluator.Evaluate("R1"), 0);
        const int six = evaluator.Evaluate("R6");
        EXPECT_GE(six, 0);
        EXPECT_LT(six, 6);
    }
    // A modulus of 0 gives 0 instead of dividing by it.
    EXPECT_EQ(evaluator.Evaluate("R0"), 0);
}

TEST_F(ExpressionsTest, AssignUpperCasesStripsBlanksAndChains) {
    // Unlike Evaluate, Assign drops blanks and accepts lower case. The second step already sees
    // the first one's result: 5 * 2 = 10.
    EXPECT_FALSE(evaluator.Assign(" v001 = 5 ;\tv002=V001*2\x81\x40"));
    EXPECT_EQ(variables.V(1), 5);
    EXPECT_EQ(variables.V(2), 10);
    EXPECT_TRUE(evaluator.Assign("S028=1"));  // S000 and S028 ask for a recomputation
    // One such target anywhere in the chain is enough, and assigning 0 counts as well.
    EXPECT_TRUE(evaluator.Assign("V003=1;S000=0"));
    EXPECT_FALSE(evaluator.Assign("S001=1"));
}

TEST_F(ExpressionsTest, FlagsTakeOnlyZeroAndOne) {
    evaluator.Assign("F010=1;E020=1;T0300=1");
    EXPECT_TRUE(variables.f.Test(10));
    // 2 is not taken as "set" or cut down to a bit; the assignment is ignored and the flag stays
    // as it was.
    evaluator.Assign("F010=2");
    EXPECT_TRUE(variables.f.Test(10));
    // The unknown bank X and the index 1000 do not stop the chain's valid step from working.
    evaluator.Assign("F010=0;X001=4;E1000=1");
    EXPECT_FALSE(variables.f.Test(10));
    EXPECT_TRUE(variables.e.Test(20));
    EXPECT_TRUE(variables.t.Test(300));
}

TEST_F(ExpressionsTest, ConditionsCombineLeftToRightWithEarlyExit) {
    // With 0, 1, 0 the first clause fails, "|" goes on, the second holds, "&" goes on and the
    // third fails: false. With 0, 0, 1 the first "&" already settles it as false, so the true
    // third clause is never looked at.
    struct Case {
        int v1, v2, v3;
        const char* text;
        bool result;
    } cases[] = {
        {1, 0, 0, "(V001==1|V002==1&V003==1)", true},  // true at the first "|"
        {0, 1, 0, "(V001==1|V002==1&V003==1)", false},
        {0, 0, 1, "(V001==1&V002==1|V003==1)", false},  // false at the first "&"
        {3, 0, 0, "(v001 >= 3)", true},                 // upper-cased, blanks dropped
        {3, 0, 0, "(V001!=3)", false},
        {3, 0, 0, "(V001!3)", false},
        {3, 0, 0, "(V001<=2)", false},
        {3, 0, 0, "(V001>2)", true},
        {3, 0, 0, "(V001<4)", true},
        {3, 0, 0, "(V001)", false},  // no operator: the flag stays false
        {3, 0, 0, "V001=3", true},   // without brackets
    };
    for (const auto& c : cases) {
        // All three are set for every case, so nothing is left over from the one before.
        variables.V(1) = c.v1;
        variables.V(2) = c.v2;
        variables.V(3) = c.v3;
        EXPECT_EQ(evaluator.Condition(c.text), c.result) << c.text << " " << c.v1 << c.v2 << c.v3;
    }
}

}  // namespace
}  // namespace varnok

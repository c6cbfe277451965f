/*
 * Runs generated and handwritten texts through two readers, test::TextExpressionReader and the
 * CompileX functions with CompiledEvaluator, and expects no difference. For each text one Banks is
 * filled and copied, each reader works on its own copy, and then the results and both copies are
 * compared. Text and bank values come from separate engines with fixed seeds, so with the same
 * build a failing text comes up again, and a change to the text generator leaves the bank values
 * as they were.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/Random.hpp"
#include "script/CompiledExpression.hpp"
#include "state/Variables.hpp"
#include "support/TextExpressionReader.hpp"

namespace varnok {
namespace {

// The compiled forms (which the engine also uses for the texts it reads
// without caching) must read every text exactly as reading it straight
// from the text does: same value, same stopping place, same random draws, same changes to
// the banks. Texts are generated from pieces that reach every branch of the
// reader, odd ones included.

const std::vector<std::string> kOperands = {
    "0",    "7",    "12",   "1000", "2147483647", "99999999999", "V001",  "V002", "V012",
    "S026", "S000", "G3",   "G9",   "F010",       "E005",        "T1234", "P005", "P007",
    "P008", "R",    "R1",   "R6",   "R0",         "R1234567",    "V0A1",  "V01",  "T12",
    "G",    "R+",   "V999", "S999", "E999",       "F000",        "T9999", "P001",
};
// "_" and "_Y" are not complete operators; they stand here to reach the branch for an unknown
// second character.
const std::vector<std::string> kOperators = {"+", "-", "*", "/", "%", "_&", "_|", "_X", "_", "_Y"};
const std::vector<std::string> kOdd = {" ",        "v001",     "x",  "(", ")", "\t",
                                       "\x82\xa0", "\x81\x40", "r5", "s", ""};
// Put in front of an operand, these make reading end in the middle of the text, so that the
// compared end offsets are not simply the text's length.
const std::vector<std::string> kStops = {"!", "&", ",", ";", "<", "=", ">", "]", "|"};
// The single "=" and "!" and the empty entry cover clauses with a shortened operator or none; a
// clause such as (V001) counts as false.
const std::vector<std::string> kComparisons = {"==", "!=", "<=", ">=", "<", ">", "=", "!", ""};
const std::vector<std::string> kJoiners = {"&", "|", ",", "&&", ""};

// Every choice draws from the one engine, so adding a draw or a list entry anywhere changes all
// texts that follow.
class Generator {
  public:
    explicit Generator(unsigned seed) : engine_(seed) {}

    // Returns a copy on purpose: callers pass braced lists that are gone at the end of the
    // statement, and a reference into them would dangle. The list must not be empty, since size()
    // - 1 would wrap around.
    std::string Pick(const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(engine_)];
    }
    // The draw is 0 to 99, so Chance(8) holds for 0 to 7, which is 8 cases in 100.
    bool Chance(int percent) {
        return std::uniform_int_distribution<int>(0, 99)(engine_) < percent;
    }

    // Strings up to seven operands together with operators between them. With no pieces the text
    // is empty, which is a case of its own.
    std::string Expression() {
        std::string text;
        const int pieces = std::uniform_int_distribution<int>(0, 7)(engine_);
        for (int i = 0; i < pieces; ++i) {
            if (Chance(8)) text += Pick(kOdd);
            if (Chance(6)) text += Pick(kStops);
            text += Pick(kOperands);
            // Turns V001 into a text like "V0015", to see that both readers agree on where the
            // index stops.
            if (Chance(15)) text += Pick({"", "5", "42"});  // digits after a variable
            if (i + 1 < pieces) text += Pick(kOperators);
        }
        return text;
    }

    std::string Condition() {
        // The opening and closing brackets are left out independently, so a text may have just one
        // of them.
        std::string text = Chance(85) ? "(" : "";
        const int clauses = std::uniform_int_distribution<int>(1, 4)(engine_);
        for (int i = 0; i < clauses; ++i) {
            text += Expression() + Pick(kComparisons) + Expression();
            if (i + 1 < clauses) text += Pick(kJoiners);
        }
        if (Chance(80)) text += ")";
        // Looks like the command that "@if" guards; neither reader may carry it out or let it
        // change the condition.
        if (Chance(30)) text += " !V001=1";
        return text;
    }

    std::string Assignment() {
        std::string text;
        const int steps = std::uniform_int_distribution<int>(1, 4)(engine_);
        for (int i = 0; i < steps; ++i) {
            // Besides plain targets there are lower-case names, names with a blank in front, P
            // targets that write through V005 and V007, the unknown bank X, bad indexes, and S000
            // and S028, which decide what Assign returns.
            text += Pick({"V001", "v002", "S000", "S028", "s005", "G4", "P005", "P007", "F010",
                          "e020", "T0042", "X001", "V0A1", "V", " V003", "f011", "T12"});
            text += Pick({"=", " = ", "", ";", "\x81\x40="});
            // Mostly 0, 1 or 2, because flags accept only 0 and 1: the first two reach the writing
            // branch and 2 the refusal.
            text += Chance(70) ? Pick({"0", "1", "2"}) : Expression();
            if (i + 1 < steps) text += Pick({";", " ; ", ";;", "\t;"});
        }
        return text;
    }

  private:
    std::mt19937 engine_;
};

// All state a reader can change, in one copyable value, so that two readers can start from equal
// banks and random seeds.
struct Banks {
    Variables variables;
    RandomGenerator random;
};

// Takes the engine by reference so that each call goes on with the sequence and fills in new
// values.
Banks SomeBanks(std::mt19937& engine) {
    Banks banks;
    std::uniform_int_distribution<std::int32_t> value(-20, 20);
    for (int i = 0; i < 20; ++i)
        banks.variables.V(i) = value(engine);
    // These writes must follow the loop, which fills V005, V007 and V008 too. Indirect numbers run
    // through the whole store: 2026 is S026, 3009 is G9, the last cell, and 3010 lies beyond it.
    banks.variables.V(5) = 2026;  // points at S026
    banks.variables.V(7) = 3010;  // past the store
    banks.variables.V(8) = -1;
    banks.variables.V(999) = INT32_MIN;
    banks.variables.S(26) = 77;
    // Together with V999 this makes V999/S999 possible, INT32_MIN divided by -1, whose quotient
    // doesn't fit in 32 bits.
    banks.variables.S(999) = -1;
    banks.variables.G(3) = -2;
    banks.variables.G(9) = INT32_MAX;
    // Only these three flags are set; the operand list also names F000, E999 and T9999, so both
    // values of a flag get read.
    banks.variables.f.Set(10);
    banks.variables.e.Set(5);
    banks.variables.t.Set(1234);
    banks.random.Seed(engine());
    return banks;
}

void ExpectSameBanks(const Banks& a, const Banks& b, const std::string& text) {
    EXPECT_EQ(a.variables.store, b.variables.store) << text;
    EXPECT_EQ(a.variables.f.Bytes(), b.variables.f.Bytes()) << text;
    EXPECT_EQ(a.variables.e.Bytes(), b.variables.e.Bytes()) << text;
    EXPECT_EQ(a.variables.t.Bytes(), b.variables.t.Bytes()) << text;
    // Equal results don't prove equal draws: R1 is 0 whatever is drawn. Comparing the seeds shows
    // a draw that only one reader made.
    EXPECT_EQ(a.random.SeedValue(), b.random.SeedValue()) << text;
}

constexpr int kCases = 20000;

TEST(CompiledExpression, ReadsEveryExpressionAsTheTextEvaluatorDoes) {
    Generator generator(1);
    std::mt19937 banksEngine(2);
    for (int i = 0; i < kCases; ++i) {
        const std::string text = generator.Expression();
        // The banks must be complete, seed included, before they are copied on the next line.
        Banks byText = SomeBanks(banksEngine);
        Banks compiled = byText;
        std::size_t end = 0;
        const std::int32_t expected =
            test::TextExpressionReader(byText.variables, byText.random).Evaluate(text, &end);
        // Compiling sees the text alone, without variables or random numbers. The stopping place
        // must therefore follow from the text, and values and draws belong to Evaluate.
        const CompiledExpression form = CompileExpression(text);
        EXPECT_EQ(CompiledEvaluator(compiled.variables, compiled.random).Evaluate(form), expected)
            << text;
        EXPECT_EQ(form.end, end) << text;
        ExpectSameBanks(byText, compiled, text);
        // Stops at the first text that differs, instead of reporting thousands of cases with the
        // same cause.
        if (HasFailure()) return;
    }
}

TEST(CompiledExpression, ReadsEveryConditionAsTheTextEvaluatorDoes) {
    Generator generator(3);
    std::mt19937 banksEngine(4);
    for (int i = 0; i < kCases; ++i) {
        const std::string text = generator.Condition();
        Banks byText = SomeBanks(banksEngine);
        Banks compiled = byText;
        const bool expected =
            test::TextExpressionReader(byText.variables, byText.random).Condition(text);
        // Conditions end early at "&" or "|". If one reader evaluated a clause with a random term
        // that the other skips, the bool might agree but the seeds in the banks would not.
        EXPECT_EQ(CompiledEvaluator(compiled.variables, compiled.random)
                      .Condition(CompileCondition(text)),
                  expected)
            << text;
        ExpectSameBanks(byText, compiled, text);
        if (HasFailure()) return;
    }
}

TEST(CompiledExpression, RunsEveryAssignmentAsTheTextEvaluatorDoes) {
    Generator generator(5);
    std::mt19937 banksEngine(6);
    for (int i = 0; i < kCases; ++i) {
        const std::string text = generator.Assignment();
        Banks byText = SomeBanks(banksEngine);
        Banks compiled = byText;
        const bool expected =
            test::TextExpressionReader(byText.variables, byText.random).Assign(text);
        // Steps must run in order, since a later one may read or point through what an earlier one
        // wrote: V005=1;P005=2 writes to cell 1 and no longer to S026.
        EXPECT_EQ(
            CompiledEvaluator(compiled.variables, compiled.random).Assign(CompileAssignment(text)),
            expected)
            << text;
        ExpectSameBanks(byText, compiled, text);
        if (HasFailure()) return;
    }
}

// Cases the generator reaches only by chance, written out.
TEST(CompiledExpression, KnownOddTextsGiveTheTextEvaluatorsResults) {
    // With the values set below, V001+2*3 is (4+2)*3 = 18, P005*2 goes through V005 to S026 and
    // gives 77*2 = 154, and P007 points past the store and reads 0.
    const char* expressions[] = {
        "V001+2*3", "-7%3",  "7/0",      "2147483647+1", "12_&10",    "12_X10", "5 +1",  "v001",
        "3;V001=9", "V0015", "12V001",   "R6V001",       "V001R6",    "R;",     "R",     "R+5",
        "R1234567", "_",     "1_",       "P007",         "P005*2",    "",       "S999]", "G9*G9",
        "T1234-1",  "F0",    "V001V002", "99999999999",  "0-V999/-1",
    };
    // No early return here: the list is short, so every text that differs is reported.
    for (const char* text : expressions) {
        Banks byText;
        byText.variables.V(1) = 4;
        byText.variables.V(2) = -9;
        byText.variables.V(5) = 2026;
        byText.variables.V(7) = 3010;
        byText.variables.V(999) = INT32_MIN;
        byText.variables.S(26) = 77;
        byText.random.Seed(12345);
        Banks compiled = byText;
        std::size_t end = 0;
        const std::int32_t expected =
            test::TextExpressionReader(byText.variables, byText.random).Evaluate(text, &end);
        const CompiledExpression form = CompileExpression(text);
        EXPECT_EQ(CompiledEvaluator(compiled.variables, compiled.random).Evaluate(form), expected)
            << text;
        EXPECT_EQ(form.end, end) << text;
        ExpectSameBanks(byText, compiled, text);
    }
}

}  // namespace
}  // namespace varnok

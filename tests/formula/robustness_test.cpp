// Many thousands of random and mutated statements: each ends in a value, a
// graph statement or a syntax error; none crashes or hangs.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "formula_fixture.h"

namespace {

// Statements that must each show something (checked below). Each one is cut at every length and
// mutated 300 times, so the mutants stay close to valid syntax instead of being noise.
const char* const kValidStatements[] = {
    "graph3d( 2*x^2 + 3*y^2 + z^2 = 9 )",
    "graph3d((x^2+y^2+z^2 = 1, z = 0))",
    "graph3d( vector(sin(u)*cos(v), sin(u)*sin(v), cos(u)) )",
    "graph3d( cylindrical(1, u, v), spherical(2, u, v) )",
    "graph3d( near(a, b, c) + x < 1 & y <= 2 )",
    "a := sin(time) * gamma(b + 0.5)!",
    "graph3d.color := magenta",
    "[1+2) * |-3| / 4% - 5!^2 + (-8)^(1/3)",
    "beta(a, b) + angle(x, y) + min(1, 2) - max(3, 4)",
    "sqrt(r) + ln(theta) + log(rho) + exp + phi",
    "tanh(asinh(acosh(atanh(acoth(acsch(asech(0.5)))))))",
    "sec(csc(cot(tan(cos(sin(1e-3))))))",
    "sign(one(nonneg(ceiling(floor(abs(sqr(-2.5)))))))",
    "asin(acos(atan(acsc(asec(acot(2))))))",
    "1 < x & x < 2 & y >= 3 & z > 4",
    "(a, b, c) := 1",
    "\"text\" + 1",
    "1.5e+300 * 1e300 - 0e5000 + .5E-3",
    "sinh(cosh(csch(sech(coth(2)))))",
    "graph3d( x^y! = x!^2 )",
};

// Sends one line at a time through run_lines and counts the lines that came back with an outcome,
// so each test can check that no run stopped early.
class RobustnessTest : public FormulaTest {
 protected:
  // Parses and evaluates one line as a document's last statement; also
  // releases the tree of a statement that parsed, to exercise release.
  void exercise(const std::string& text) {
    RunOutcome outcome;
    // An empty text is sent as a single space. kNothing means the document had no line, which the
    // assertion below rules out.
    run_lines(state, document_of({text.empty() ? std::string(" ") : text}), &outcome);
    // Any of a value, a graph line or a syntax error is an acceptable end.
    ASSERT_NE(outcome.shows, RunShows::kNothing) << text;
    if (outcome.shows == RunShows::kValue) {
      // For a value, the whole statement tree is released. The const_cast is needed only because
      // RunOutcome keeps the tree as const.
      release_node(state, const_cast<ExprNode*>(outcome.last));
    } else if (outcome.shows == RunShows::kGraphLine) {
      // For a graph statement, only its expression is released; after a syntax error nothing is
      // released here.
      release_node(state, static_cast<const PlotStatementNode*>(outcome.last)->expression);
    }
    // Not reached when the assertion above fails, because ASSERT returns from this helper only;
    // the tests compare runs with their loop counts to catch that.
    ++runs;
  }

  // A fixed seed, so every run of the suite draws the same texts and a failure can be repeated.
  std::mt19937 random{20240517u};
  std::uint32_t runs = 0;
};

TEST_F(RobustnessTest, RandomBytes) {
  // Lengths include 0, and bytes cover 0 to 255, so NULs, control bytes and high bytes all reach
  // the tokenizer.
  std::uniform_int_distribution<int> length(0, 80);
  std::uniform_int_distribution<int> any_byte(0, 255);
  for (int i = 0; i < 6000; ++i) {
    std::string text(static_cast<std::size_t>(length(random)), ' ');
    for (char& character : text) character = static_cast<char>(any_byte(random));
    exercise(text);
  }
  EXPECT_EQ(runs, 6000u);
}

TEST_F(RobustnessTest, RandomTokensOfTheLanguage) {
  // Pieces are joined with no separator, so neighbours fuse: "x" then "2" makes "x2", "<" then "="
  // makes "<=". This gives names, numbers and operators the tokenizer must split or refuse.
  const char* const pieces[] = {"(", ")", "[", "]", "+", "-", "*", "/", "^", "!", "%", "|", ",", "&", "=",
                                "<", ">", "<=", ">=", ":=", "x", "y", "z", "a", "time", "pi", "e", "r",
                                "theta", "2", "0.5", ".5", "1e3", "0", "sin", "gamma", "beta", "vector",
                                "near", "graph3d", "\"s\"", " ", "sqrt", "min", "max", "read3dtextfile", ";"};
  std::uniform_int_distribution<std::size_t> piece(0, sizeof(pieces) / sizeof(pieces[0]) - 1);
  std::uniform_int_distribution<int> count(1, 30);
  for (int i = 0; i < 8000; ++i) {
    std::string text;
    for (int n = count(random); n > 0; --n) text += pieces[piece(random)];
    exercise(text);
  }
  EXPECT_EQ(runs, 8000u);
}

TEST_F(RobustnessTest, TruncatedAndMutatedValidStatements) {
  // Only printable ASCII (32 to 126) is used for replacements and insertions.
  std::uniform_int_distribution<int> any_byte(32, 126);
  for (const char* statement : kValidStatements) {
    const std::string text = statement;
    // Each seed must run and show something on its own, so failures come from the cut or the
    // mutation.
    EXPECT_NE(shown({text}), "") << text;
    // Every prefix, from empty to whole, ends the statement inside brackets, names, numbers and
    // the quoted string.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) exercise(text.substr(0, cut));
    for (int i = 0; i < 300; ++i) {
      std::string mutated = text;
      // Built from the current text, which is never empty here, so the range 0 to size() - 1 is
      // valid.
      std::uniform_int_distribution<std::size_t> where(0, mutated.size() - 1);
      // i % 3 chooses the edit: 0 replaces a byte, 1 deletes one, 2 inserts one, giving 100 of
      // each per seed.
      switch (i % 3) {
        case 0: mutated[where(random)] = static_cast<char>(any_byte(random)); break;
        case 1: mutated.erase(where(random), 1); break;
        default: mutated.insert(where(random), 1, static_cast<char>(any_byte(random))); break;
      }
      exercise(mutated);
    }
  }
  // The 20 seeds times 300 mutations already give 6000, and every seed adds at least one prefix,
  // so the total must be larger.
  EXPECT_GT(runs, 6000u);
}

TEST_F(RobustnessTest, DeepNestingAndLongChains) {
  for (int depth : {10, 99, 100, 101, 500, 5000}) {
    // Closed brackets, never-closed square brackets, stacked minus signs and nested bars, each
    // repeated depth times.
    exercise(std::string(depth, '(') + "x" + std::string(depth, ')'));
    exercise(std::string(depth, '[') + "1");
    exercise(std::string(depth, '-') + "1");
    exercise(std::string(depth, '|') + "1" + std::string(depth, '|'));
    std::string tower = "2";
    // For depth 3 this gives "2^2^2^2", a tower that nests to the right.
    for (int i = 0; i < depth; ++i) tower += "^2";
    exercise(tower);
    std::string calls;
    for (int i = 0; i < depth; ++i) calls += "sin(";
    exercise(calls + "1" + std::string(depth, ')'));
    std::string chain = "1";
    // A long flat chain of products, deep as a tree but with no brackets.
    for (int i = 0; i < depth; ++i) chain += "*2";
    exercise(chain);
  }
  // 5000 unclosed brackets must end as a syntax error rather than a value or a crash.
  EXPECT_EQ(shown({std::string(5000, '(') + "1"}), "Syntax error");
}

// A statement continued over many lines while brackets stay open, in
// documents of random lines.
TEST_F(RobustnessTest, RandomDocumentsWithContinuation) {
  // Lines that open and close brackets unevenly, plus a lone quote. Statements therefore run on
  // into following lines or end early.
  const char* const lines[] = {"(", ")", "1 +", "x := (2", "graph3d(", "z = 1)", "a", ";", "[[", "]]",
                               "sin(", "time)", "\"", "2))"};
  std::uniform_int_distribution<std::size_t> line(0, sizeof(lines) / sizeof(lines[0]) - 1);
  std::uniform_int_distribution<int> count(1, 12);
  for (int i = 0; i < 2000; ++i) {
    std::vector<std::string> document;
    for (int n = count(random); n > 0; --n) document.emplace_back(lines[line(random)]);
    // The trees from these runs are not released.
    const RunOutcome outcome = run(document);
    // Each document has 1 to 12 lines, so kNothing would mean every line was lost.
    ASSERT_NE(outcome.shows, RunShows::kNothing);
  }
}

}  // namespace

// Folding: the shape of folded trees under the binding flags, constants
// computed exactly as evaluation computes them, and sources left unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "codegen_tree_support.h"
#include "render/render_frame.h"

namespace {

class CodegenFoldTest : public CodegenNodeTest {
 protected:
  void SetUp() override {
    CodegenNodeTest::SetUp();
    set_cell_values(state, 2, 3, 5);
  }

  // Folds in both forms and describes the results; releases them again.
  void expect_folds(const std::string& text, const std::string& predicate, const std::string& number) {
    ExprNode* source = tree_of(state, text);
    const std::string before = describe(state, source);
    ExprNode* folded = fold_node(state, source);
    ExprNode* folded_number = fold_node_number(state, source);
    EXPECT_EQ(describe(state, folded), predicate) << text;
    EXPECT_EQ(describe(state, folded_number), number) << text;
    EXPECT_EQ(describe(state, source), before) << text << ": the source changed";
    release_node(state, folded);
    release_node(state, folded_number);
    release_node(state, source);
  }
};

struct FoldCase {
  const char* text;
  std::uint8_t x_flags, y_flags;
  const char* predicate;
  const char* number;
};

void PrintTo(const FoldCase& item, std::ostream* out) { *out << item.text; }

class CodegenFoldShapeTest : public CodegenFoldTest, public ::testing::WithParamInterface<FoldCase> {};

TEST_P(CodegenFoldShapeTest, FoldsToTheExpectedTree) {
  const FoldCase& item = GetParam();
  bind_cells(state, item.x_flags, item.y_flags, 0);
  expect_folds(item.text, item.predicate, item.number);
}

INSTANTIATE_TEST_SUITE_P(Values, CodegenFoldShapeTest, ::testing::Values(
    FoldCase{"x + 1", 0, 0, "3", "3"},
    FoldCase{"x + 1", 2, 0, "add(x, 1)", "add(x, 1)"},
    FoldCase{"x + 1", 1, 0, "add(x, 1)", "add(x, 1)"},
    FoldCase{"x * y + 1", 2, 0, "add(mul(x, 3), 1)", "add(mul(x, 3), 1)"},
    FoldCase{"pi", 0, 0, "3.1415926535897931", "3.1415926535897931"},
    FoldCase{"x^3", 0, 0, "8", "8"},
    FoldCase{"x^3", 2, 0, "pow(x, 3)", "pow(x, 3)"},
    FoldCase{"-x^2", 2, 0, "neg(sqr(x))", "neg(sqr(x))"},
    FoldCase{"5%", 0, 0, "0.050000000000000003", "0.050000000000000003"},
    FoldCase{"3!", 0, 0, "6", "6"},
    FoldCase{"angle(0, 1)", 0, 0, "1.5707963267948966", "1.5707963267948966"},
    FoldCase{"sin(x) + gamma(y)", 0, 2, "add(gamma(y), 0.90929742682568171)",
             "add(gamma(y), 0.90929742682568171)"}));

INSTANTIATE_TEST_SUITE_P(AddReassociation, CodegenFoldShapeTest, ::testing::Values(
    FoldCase{"(x + 2) + 3", 2, 0, "add(x, 5)", "add(x, 5)"},
    FoldCase{"3 + (x + 2)", 2, 0, "add(x, 5)", "add(x, 5)"},
    FoldCase{"(2 - x) + 3", 2, 0, "sub(5, x)", "sub(5, x)"},
    FoldCase{"(x - 2) + 3", 2, 0, "add(sub(x, 2), 3)", "add(sub(x, 2), 3)"},
    FoldCase{"3 + x", 2, 0, "add(x, 3)", "add(x, 3)"},
    FoldCase{"(x + y) + 3", 2, 0, "add(x, 6)", "add(x, 6)"},
    FoldCase{"(x + y) + 3", 2, 2, "add(add(x, y), 3)", "add(add(x, y), 3)"}));

INSTANTIATE_TEST_SUITE_P(Relations, CodegenFoldShapeTest, ::testing::Values(
    FoldCase{"1 < 2", 0, 0, "status(0x0)", "1"},
    FoldCase{"2 = 2", 0, 0, "status(0x4000)", "0"},
    FoldCase{"2 <= 1", 0, 0, "status(0x100)", "-1"},
    FoldCase{"0/0 < 1", 0, 0, "status(0x4500)", "nan"},
    FoldCase{"x < 1", 2, 0, "eq(x, 1)", "rsub(x, 1)"},
    FoldCase{"x > 1", 2, 0, "eq(1, x)", "rsub(1, x)"},
    FoldCase{"x <= y", 2, 0, "eq(x, 3)", "rsub(x, 3)"},
    FoldCase{"1 < 2 & 3 < 4", 0, 0, "status(0x0)", "and(status(0x0), status(0x0))"},
    FoldCase{"x < 1 & y < 1", 0, 0, "status(0x100)", "and(status(0x100), status(0x100))"},
    FoldCase{"1 < 2 & 4 < 3", 0, 0, "status(0x100)", "and(status(0x0), status(0x100))"},
    FoldCase{"x < 1 & 2 < 1", 2, 0, "and(eq(x, 1), status(0x100))", "and(eq(x, 1), status(0x100))"},
    FoldCase{"x < 1 & y < 1 & 1 < 2", 2, 0, "and(and(eq(x, 1), status(0x100)), status(0x0))",
             "and(and(eq(x, 1), status(0x100)), status(0x0))"}));

INSTANTIATE_TEST_SUITE_P(Forms, CodegenFoldShapeTest, ::testing::Values(
    FoldCase{"vector(1)", 0, 0, "vector(1, 0, 0)", "vector(1, 0, 0)"},
    FoldCase{"vector(1, 2, 3, 4)", 0, 0, "vector(1, 2, 3)", "vector(1, 2, 3)"},
    FoldCase{"vector(x, y + 1, 2 * 3)", 2, 0, "vector(x, 4, 6)", "vector(x, 4, 6)"},
    FoldCase{"rectangular(x, y)", 0, 0, "rectangular(2, 3, 0)", "rectangular(2, 3, 0)"},
    FoldCase{"cylindrical(1, 2, 3)", 0, 0, "cylindrical(1, 2, 3)", "cylindrical(1, 2, 3)"},
    FoldCase{"spherical(x)", 0, 0, "spherical(2, 0, 0)", "spherical(2, 0, 0)"},
    FoldCase{"near(1, 2, 3)", 0, 0, "folded_near(1, 2, 3)", "folded_near(1, 2, 3)"}));

INSTANTIATE_TEST_SUITE_P(DerivedCoordinates, CodegenFoldShapeTest, ::testing::Values(
    FoldCase{"r", 0, 0, "sqrt(add(sqr(x), sqr(y)))", "sqrt(add(sqr(x), sqr(y)))"},
    FoldCase{"theta", 0, 0, "add(angle(neg(x), neg(y)), pi)", "add(angle(neg(x), neg(y)), pi)"},
    FoldCase{"rho", 2, 2, "sqrt(add(add(sqr(x), sqr(y)), sqr(z)))", "sqrt(add(add(sqr(x), sqr(y)), sqr(z)))"},
    FoldCase{"phi", 0, 0, "angle(z, sqrt(add(sqr(x), sqr(y))))", "angle(z, sqrt(add(sqr(x), sqr(y))))"},
    FoldCase{"r + 1", 0, 0, "add(sqrt(add(sqr(x), sqr(y))), 1)", "add(sqrt(add(sqr(x), sqr(y))), 1)"}));

INSTANTIATE_TEST_SUITE_P(NoValue, CodegenFoldShapeTest, ::testing::Values(
    FoldCase{"\"a\" + 1", 0, 0, "nan", "nan"},
    FoldCase{"\"a\"", 0, 0, "nan", "nan"},
    FoldCase{"(1, 2) + x", 2, 0, "add(x, nan)", "add(x, nan)"},
    FoldCase{"(1, 2)", 0, 0, "nan", "nan"}));

TEST_F(CodegenFoldTest, ASymbolicCellIsSharedAndEverythingElseIsNew) {
  bind_cells(state, 2, 0, 0);
  ExprNode* source = tree_of(state, "x * 2");
  ExprNode* first = fold_node(state, source);
  ExprNode* second = fold_node(state, source);
  ASSERT_EQ(first->node_class, &MultiplyClass);
  EXPECT_NE(first, source);
  EXPECT_NE(first, second);
  const auto* a = static_cast<BinaryNode*>(first);
  const auto* b = static_cast<BinaryNode*>(second);
  EXPECT_EQ(a->left, &state->variable_cells[kCellX]);
  EXPECT_EQ(b->left, &state->variable_cells[kCellX]);
  EXPECT_NE(a->right, static_cast<BinaryNode*>(source)->right);
  EXPECT_NE(a->right, b->right);
  release_node(state, first);
  release_node(state, second);
  EXPECT_EQ(describe(state, source), "mul(x, 2)");
  release_node(state, source);
}

TEST_F(CodegenFoldTest, ReassociationNeverTouchesTheSource) {
  bind_cells(state, 2, 0, 0);
  ExprNode* source = tree_of(state, "(x + 2) + 3");
  for (int i = 0; i < 2; ++i) {
    ExprNode* folded = fold_node(state, source);
    EXPECT_EQ(describe(state, folded), "add(x, 5)");
    release_node(state, folded);
  }
  EXPECT_EQ(describe(state, source), "add(add(x, 2), 3)");
  release_node(state, source);
}

TEST_F(CodegenFoldTest, AConstantFoldIsANewConstantNode) {
  ExprNode* source = tree_of(state, "2 * 3");
  ExprNode* first = fold_node(state, source);
  ExprNode* second = fold_node_number(state, source);
  ASSERT_EQ(first->node_class, &ConstantNodeClass);
  ASSERT_EQ(second->node_class, &ConstantNodeClass);
  EXPECT_NE(first, second);
  EXPECT_EQ(static_cast<ConstantNode*>(first)->value, 6.0);
  release_node(state, first);
  release_node(state, second);
  release_node(state, source);
}

// A constant fold gives the evaluated value at full precision; it is rounded
// to double only when boxed.
TEST_F(CodegenFoldTest, ConstantsAreTheEvaluatedValuesBitForBit) {
  const char* const texts[] = {
      "1/3",           "gamma(0.5)",        "3!",           "(-8)^(1/3)",  "angle(0, 1)",    "sin(1) * cos(2)",
      "ln(10) + log(5)", "sqrt(2) - 1%",   "beta(2.5, 1.5)", "min(3, 0/0)", "max(0/0, 3)",   "tanh(0.3)",
      "acsc(2)",       "-abs(-7) / 3",      "sign(0)",      "0^0",         "floor(-2.5)",    "x / y + z"};
  for (const char* text : texts) {
    ExprNode* source = tree_of(state, text);
    const FoldResult folded = source->node_class->fold_number(state, source);
    ASSERT_EQ(folded.result_class, &ConstantNodeClass) << text;
    EXPECT_TRUE(same_bits(folded.value, evaluate_node(state, source))) << text;
    release_node(state, source);
  }
}

TEST_F(CodegenFoldTest, DerivedCoordinatesFoldToTreesWithTheirValues) {
  set_cell_values(state, -1, 0.5, 1.5);
  for (const DerivedCoordinateNode* node : {&DerivedR, &DerivedTheta, &DerivedRho, &DerivedPhi}) {
    ExprNode* folded = fold_node(state, node);
    EXPECT_TRUE(same_bits(evaluate_node(state, folded), evaluate_node(state, node)))
        << describe(state, folded);
    release_node(state, folded);
  }
}

TEST_F(CodegenFoldTest, VectorsMoveIntoThePlotsAxisOrder) {
  // Slots 1, 2, 3 sweep z, x, y: the components (1, 2, 3) become (3, 1, 2).
  RenderFrame frame{};
  frame.slot_values[0] = &state->variable_cells[kCellZ].value;
  frame.slot_values[1] = &state->variable_cells[kCellX].value;
  frame.slot_values[2] = &state->variable_cells[kCellY].value;
  ExprNode* source = tree_of(state, "vector(1, 2, 3)");
  ExprNode* folded = fold_node(state, source);
  permute_coord_children(state, folded, &frame);
  EXPECT_EQ(describe(state, folded), "vector(3, 1, 2)");
  release_node(state, folded);
  release_node(state, source);

  // Other roots stay as they are.
  source = tree_of(state, "cylindrical(1, 2, 3)");
  folded = fold_node(state, source);
  permute_coord_children(state, folded, &frame);
  EXPECT_EQ(describe(state, folded), "cylindrical(1, 2, 3)");
  release_node(state, folded);
  release_node(state, source);
}

}  // namespace

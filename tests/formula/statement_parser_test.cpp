// The trees parse_statement builds, and how it fails.
#include <cmath>
#include <iterator>
#include <set>
#include <string>

#include "formula_fixture.h"

namespace {

// Helpers over parse: tree demands a clean parse, refused demands the failure shape, and
// free_blocks inspects the pool.
class ParserTest : public FormulaTest {
 protected:
  ExprNode* tree(const std::string& text) {
    const ParsedStatement parsed = parse(text);
    // A failure is recorded but the node is still returned, so later checks in the same test still
    // run.
    EXPECT_EQ(parsed.token, kTokenEnd) << text;
    return parsed.node;
  }

  bool refused(const std::string& text) {
    const ParsedStatement parsed = parse(text);
    // All three are required: the error token, a node, and that node of ErrorNodeClass. A null
    // node or any other class does not count as refused.
    return parsed.token == kTokenError && parsed.node != nullptr && parsed.node->node_class == &ErrorNodeClass;
  }

  // Cells are fixed records in the state, so checks compare node pointers against these addresses.
  VariableCell* cell(CellIndex index) { return &state->variable_cells[index]; }

  // Blocks on the pool's free lists. A block met twice was given back twice.
  std::size_t free_blocks() {
    // A set of blocks already met, so a block that is listed twice can be detected.
    std::set<void*> seen;
    const auto walk = [&](void* head) {
      // Each free block holds the next block's address in its first word; the walk follows those
      // links until it reaches null.
      for (void* block = head; block != nullptr; block = *static_cast<void**>(block)) {
        if (!seen.insert(block).second) {
          ADD_FAILURE() << "a block is on a free list twice";
          return;
        }
      }
    };
    for (void* head : state->pool_size_lists) walk(head);
    // Bucket lists are walked from index 1, not from index 0.
    for (std::uint32_t k = 1; k < std::size(state->pool_bucket_lists); ++k) walk(state->pool_bucket_lists[k]);
    // The total over all lists, compared before and after repeated parses.
    return seen.size();
  }
};

// These casts do not check the node class; tests assert the class first where it matters.
const BinaryNode* as_binary(const ExprNode* node) { return static_cast<const BinaryNode*>(node); }
const ExprNode* operand_of(const ExprNode* node) { return static_cast<const UnaryNode*>(node)->operand; }

bool is_constant(const ExprNode* node, double value) {
  // Exact comparison, which suits literals such as 1 and 3 that doubles hold exactly.
  return node->node_class == &ConstantNodeClass && static_cast<const ConstantNode*>(node)->value == value;
}

TEST_F(ParserTest, GreaterBecomesLessWithSidesExchanged) {
  const ExprNode* greater = tree("x > 1");
  // "x > 1" comes back as "1 < x": LessClass with the literal on the left and the cell on the
  // right. ">=" likewise becomes LessEqualClass, while "=" keeps its order.
  ASSERT_EQ(greater->node_class, &LessClass);
  EXPECT_TRUE(is_constant(as_binary(greater)->left, 1));
  EXPECT_EQ(as_binary(greater)->right, cell(kCellX));

  const ExprNode* at_least = tree("x >= 1");
  ASSERT_EQ(at_least->node_class, &LessEqualClass);
  EXPECT_EQ(as_binary(at_least)->right, cell(kCellX));

  const ExprNode* equal = tree("x = 1");
  ASSERT_EQ(equal->node_class, &EqualClass);
  EXPECT_EQ(as_binary(equal)->left, cell(kCellX));
}

TEST_F(ParserTest, LiteralSquareAndRootExponentsBecomeFunctions) {
  // A literal exponent of 2 or 0.5 becomes sqr or sqrt, in any spelling (2, (2), 2.0, [0.5], .5).
  // The exponents 1/2, -2, 3 and 1+1 stay PowerClass, so the rewrite depends on the literal
  // written, not on a computed value.
  EXPECT_EQ(tree("x^2")->node_class, &SqrClass);
  EXPECT_EQ(tree("x^(2)")->node_class, &SqrClass);
  EXPECT_EQ(tree("x^[0.5]")->node_class, &SqrtClass);
  EXPECT_EQ(tree("x^.5")->node_class, &SqrtClass);
  EXPECT_EQ(tree("x^2.0")->node_class, &SqrClass);

  const ExprNode* half = tree("x^(1/2)");
  ASSERT_EQ(half->node_class, &PowerClass);
  EXPECT_EQ(as_binary(half)->right->node_class, &DivideClass);
  EXPECT_EQ(tree("x^-2")->node_class, &PowerClass);
  EXPECT_EQ(tree("x^3")->node_class, &PowerClass);
  EXPECT_EQ(tree("x^(1+1)")->node_class, &PowerClass);
}

TEST_F(ParserTest, PowersAndPostfixOperatorsBindAsWritten) {
  // Factorial binds tighter than ^, so the square applies to x!.
  const ExprNode* square_of_factorial = tree("x!^2");  // sqr(x!)
  ASSERT_EQ(square_of_factorial->node_class, &SqrClass);
  EXPECT_EQ(operand_of(square_of_factorial)->node_class, &FactorialClass);

  // ^ nests to the right: the right operand is the inner x^2, already rewritten as a square.
  const ExprNode* tower = tree("2^x^2");  // 2^(sqr(x))
  ASSERT_EQ(tower->node_class, &PowerClass);
  EXPECT_EQ(as_binary(tower)->right->node_class, &SqrClass);

  // Unary minus binds looser than ^.
  const ExprNode* negated = tree("-x^2");  // -(x^2)
  ASSERT_EQ(negated->node_class, &NegateClass);
  EXPECT_EQ(operand_of(negated)->node_class, &SqrClass);

  EXPECT_EQ(operand_of(tree("-x!"))->node_class, &FactorialClass);
  EXPECT_EQ(as_binary(tree("x^y!"))->right->node_class, &FactorialClass);
  // Unary plus makes no node: the tree is the cell itself.
  EXPECT_EQ(tree("+x"), cell(kCellX));
  // Postfix operators apply left to right: % first, then !.
  EXPECT_EQ(operand_of(tree("x%!"))->node_class, &PercentClass);
  EXPECT_EQ(tree("|x|")->node_class, &AbsClass);
}

TEST_F(ParserTest, OperatorsAssociateLeft) {
  const ExprNode* difference = tree("a - b - c");
  ASSERT_EQ(difference->node_class, &SubtractClass);
  EXPECT_EQ(as_binary(difference)->left->node_class, &SubtractClass);
  EXPECT_EQ(as_binary(difference)->right, cell(kCellC));

  // / and * share one level, so a/b*c is (a/b)*c.
  const ExprNode* quotient = tree("a / b * c");
  ASSERT_EQ(quotient->node_class, &MultiplyClass);
  EXPECT_EQ(as_binary(quotient)->left->node_class, &DivideClass);

  // & joins comparisons and also nests to the left.
  const ExprNode* both = tree("1 < x & x < 2 & x <= 3");
  ASSERT_EQ(both->node_class, &AndClass);
  EXPECT_EQ(as_binary(both)->left->node_class, &AndClass);
  EXPECT_EQ(as_binary(both)->right->node_class, &LessEqualClass);
}

TEST_F(ParserTest, TuplesAndGraphStatementsAreLists) {
  const ExprNode* tuple = tree("(1, x, 3)");
  ASSERT_EQ(tuple->node_class, &ListNodeClass);
  // A tuple is a chain of ListNodes linked by next and ended by null.
  const auto* first = static_cast<const ListNode*>(tuple);
  EXPECT_TRUE(is_constant(first->item, 1));
  ASSERT_NE(first->next, nullptr);
  EXPECT_EQ(first->next->item, cell(kCellX));
  ASSERT_NE(first->next->next, nullptr);
  EXPECT_TRUE(is_constant(first->next->next->item, 3));
  EXPECT_EQ(first->next->next->next, nullptr);

  // Three spellings: bare arguments, a bracketed tuple, and square brackets with a mixed-case
  // name. All three give the same two-item list.
  for (const char* text : {"graph3d(x = 1, z < 2)", "graph3d((x = 1, z < 2))", "Graph3D[ (x = 1, z < 2) ]"}) {
    const ExprNode* statement = tree(text);
    ASSERT_EQ(statement->node_class, &PlotStatementMarker) << text;
    const auto* plot = static_cast<const PlotStatementNode*>(statement);
    EXPECT_EQ(plot->command, &Graph3dCommand);
    ASSERT_EQ(plot->expression->node_class, &ListNodeClass) << text;
    const auto* items = static_cast<const ListNode*>(plot->expression);
    EXPECT_EQ(items->item->node_class, &EqualClass);
    ASSERT_NE(items->next, nullptr);
    EXPECT_EQ(items->next->item->node_class, &LessClass);
    EXPECT_EQ(items->next->next, nullptr);
  }
  // A single argument is kept as the expression itself, not wrapped in a list.
  const auto* single = static_cast<const PlotStatementNode*>(tree("graph3d(x^2 + y^2 = z)"));
  EXPECT_EQ(single->expression->node_class, &EqualClass);
}

TEST_F(ParserTest, FunctionsTakeTheirArguments) {
  const ExprNode* sine = tree("sin(x + 1)");
  ASSERT_EQ(sine->node_class, &SinClass);
  EXPECT_EQ(operand_of(sine)->node_class, &AddClass);

  const ExprNode* beta = tree("beta(1, x)");
  ASSERT_EQ(beta->node_class, &BetaClass);
  EXPECT_EQ(as_binary(beta)->right, cell(kCellX));

  // vector and near take any positive number of arguments, stored as a count and an array.
  const auto* one = static_cast<const VariadicNode*>(tree("vector(1)"));
  ASSERT_EQ(one->node_class, &VectorClass);
  EXPECT_EQ(one->count, 1u);
  const auto* four = static_cast<const VariadicNode*>(tree("near(1, 2, 3, x)"));
  ASSERT_EQ(four->node_class, &NearClass);
  ASSERT_EQ(four->count, 4u);
  EXPECT_TRUE(is_constant(four->arguments[0], 1));
  EXPECT_EQ(four->arguments[3], cell(kCellX));
  // A comparison is accepted as a function argument only inside its own brackets; "sin(1 < 2)" is
  // refused further down.
  EXPECT_EQ(tree("sin((1 < 2))")->node_class, &SinClass);
  // Derived and constant names give static records shared by every tree, not new nodes.
  EXPECT_EQ(tree("theta"), &DerivedTheta);
  EXPECT_EQ(tree("pi"), &ConstantPi);
}

TEST_F(ParserTest, AssignsOnlyToAVariable) {
  const ExprNode* assignment = tree("(a) := 5");
  // Brackets around the target are allowed.
  ASSERT_EQ(assignment->node_class, &AssignmentNodeClass);
  EXPECT_EQ(static_cast<const AssignmentNode*>(assignment)->cell, cell(kCellA));
  EXPECT_TRUE(is_constant(static_cast<const AssignmentNode*>(assignment)->right, 5));
  // graph3d option names are cells too and can take named constants.
  EXPECT_EQ(tree("graph3d.view := top")->node_class, &AssignmentNodeClass);
  // The right side may be a whole chain of comparisons.
  EXPECT_EQ(tree("x := 1 < 2 & 2 < 3")->node_class, &AssignmentNodeClass);
  // Refused: chained assignment, an expression as target, the constant pi, the derived r, a tuple
  // as target, a missing side, and a literal as target.
  for (const char* text : {"a := b := 1", "a + 1 := 2", "pi := 3", "r := 1", "(a, b) := 1", ":= 1", "a :=", "1 := a"}) {
    EXPECT_TRUE(refused(text)) << text;
  }
}

TEST_F(ParserTest, RefusesMalformedStatements) {
  // Covers chained comparisons, = joined by &, & between non-comparisons, implicit products, empty
  // or short argument lists, bare comparisons as arguments, graph statements inside expressions,
  // dangling list commas and operators, unbalanced bars and brackets, empty text and the
  // file-reading function.
  for (const char* text : {"1 < x < 2", "x = 1 & y < 2", "1 & 2", "2x", "vector()", "sin(1 < 2)", "beta(1)",
                           "graph3d(a) + 1", "graph3d(a) := 1", "graph3d", "graph3d()", "(1,)", "(,1)", "|1|2",
                           "", "1 +", "* 1", "1 ^", "x!!^", "gamma", "read3dtextfile(\"f\")", "1 )", "((1)"}) {
    EXPECT_TRUE(refused(text)) << text;
  }
}

TEST_F(ParserTest, PassesTheTokenizersErrorNodeUp) {
  // The one error node made is the tokenizer's, taken from the top of the
  // pool's list: the parser makes no second one.
  void* next_error_block = alloc_small(state, sizeof(ErrorNode));
  // Freeing a block just allocated puts it at the head of its list, so it is the next block of
  // this size to be handed out.
  free_small(state, next_error_block, sizeof(ErrorNode));
  const ParsedStatement parsed = parse("1 + ?");
  // The ErrorNode made for "?" is that very block.
  EXPECT_EQ(parsed.node, next_error_block);
  // That block is still in use by the ErrorNode, so a new allocation must get a different one.
  EXPECT_NE(alloc_small(state, sizeof(ErrorNode)), next_error_block);
}

TEST_F(ParserTest, FailedStatementRestoresUsesTimeAndClearsMarks) {
  state->uses_time = 0;
  // A mark left set beforehand must be cleared by the failed parse.
  state->variable_cells[kCellA].mark = 1;
  // "time" is read before the error, yet uses_time goes back to its earlier 0.
  EXPECT_TRUE(refused("time + ("));
  EXPECT_EQ(state->uses_time, 0);
  EXPECT_EQ(state->variable_cells[kCellA].mark, 0);

  // A successful parse of "time" sets uses_time to 0xFF.
  tree("time");
  EXPECT_EQ(state->uses_time, 0xFF);
  EXPECT_TRUE(refused("time +"));
  EXPECT_EQ(state->uses_time, 0xFF);  // an earlier use still animates
}

TEST_F(ParserTest, EachStatementStartsAtBracketDepthZero) {
  // A depth left over from elsewhere is reset at the start, and balanced brackets bring it back to
  // 0. The tree is the sum itself, because brackets make no node.
  state->bracket_depth = 5;
  EXPECT_EQ(tree("(1 + 2)")->node_class, &AddClass);
  EXPECT_EQ(state->bracket_depth, 0);
}

TEST_F(ParserTest, LimitsNestingAndDepth) {
  const auto nested = [](int levels) { return std::string(levels, '(') + "1" + std::string(levels, ')'); };
  // One level under the nesting limit parses and one over is refused. 100000 levels of brackets,
  // minus signs or bars must also come back refused.
  EXPECT_NE(tree(nested(kMaxStatementNesting - 1)), nullptr);
  EXPECT_TRUE(refused(nested(kMaxStatementNesting + 1)));
  EXPECT_TRUE(refused(nested(100000)));
  EXPECT_TRUE(refused(std::string(100000, '-') + "1"));
  EXPECT_TRUE(refused(std::string(100000, '|')));

  std::string sum = "1";
  // "1" plus kMaxTreeDepth - 1 copies of "+1" is kMaxTreeDepth ones, worth kMaxTreeDepth. For a
  // limit of 4 that is "1+1+1+1", value 4. One more "+1" is refused.
  for (std::uint32_t i = 1; i < kMaxTreeDepth; ++i) sum += "+1";
  EXPECT_EQ(value_of({sum}), kMaxTreeDepth);
  EXPECT_TRUE(refused(sum + "+1"));
  std::string long_list = "(1";
  // 5001 items in one tuple are accepted, while nesting far shallower than that is refused.
  for (int i = 0; i < 5000; ++i) long_list += ",1";
  EXPECT_EQ(tree(long_list + ")")->node_class, &ListNodeClass);
}

// A failed statement keeps only its ErrorNode: whatever it had built before
// the error (operands, list and argument chains, the current token's value)
// goes back to the pool once, so parsing it again takes no fresh memory.
TEST_F(ParserTest, FailedStatementsGiveEverythingBack) {
  const auto nested = [](std::uint32_t levels) { return std::string(levels, '(') + "1" + std::string(levels, ')'); };
  std::string deepest_sum = "1";
  for (std::uint32_t i = 1; i < kMaxTreeDepth; ++i) deepest_sum += "+1";
  // Each text fails at a different point: inside operands, argument and list chains, assignments,
  // graph statements, strings and numbers, and at both limits. Partial trees of every kind are
  // therefore left behind.
  const std::string bad[] = {
      "1 + (2 * ", "sin(1, 2)", "vector(1, 2", "graph3d( x = 1, ", "a := 1 2", "\"text\" +", "2x", "(1,2,3",
      "|1 + 2", "1 + 2 )", "max(1, ", "beta(1)", "beta(1, 2 3)", "sin(1 2)", "near(1, 2, 3 4)", "x^3 4",
      "x^2 \"s\"", "x!! 5", "-(1 + 2", "1 < x < 2", "1 < x & 2", "1 < x & y < 2 & 3", "x = 1 & y < 2",
      "a + 1 := 2", "(a, b) := 1", "a := (1, 2", "a := 1 < 2 &", "graph3d(x = 1) 2", "graph3d(x = 1, y = 2 3",
      "graph3d(\"a\", (1, 2)", "(1, \"s\", x) 3", "vector(1, \"s\", 3", "1 + ?", "1e+", "\"text cut at the end",
      "read3dtextfile(\"f\")", nested(kMaxStatementNesting), nested(kMaxStatementNesting + 1),
      std::string(kMaxStatementNesting, '-') + "1", deepest_sum + "+1", deepest_sum + " 2",
      "graph3d(" + deepest_sum + ")", "a := " + deepest_sum};
  for (const std::string& text : bad) {
    ParsedStatement parsed = parse(text);
    ASSERT_TRUE(parsed.token == kTokenError && parsed.node->node_class == &ErrorNodeClass) << text;
    // The first parse can carve fresh blocks. Once its ErrorNode is freed, those blocks sit on
    // free lists, and the baseline is taken only after that.
    free_record(state, static_cast<ErrorNode*>(parsed.node));
    const std::uint8_t* next = state->pool_next;
    const std::uint32_t bytes_left = state->pool_bytes_left;
    const std::size_t free_before = free_blocks();
    // A hundred more rounds must reuse those blocks exactly.
    for (int i = 0; i < 100; ++i) {
      parsed = parse(text);
      free_record(state, static_cast<ErrorNode*>(parsed.node));
    }
    // An unchanged pool_next and bytes_left mean no fresh memory was carved.
    EXPECT_EQ(state->pool_next, next) << text;
    EXPECT_EQ(state->pool_bytes_left, bytes_left) << text;
    // An unchanged free-block count means each node went back exactly once; a block freed twice is
    // already reported by free_blocks.
    EXPECT_EQ(free_blocks(), free_before) << text;
  }
}

TEST_F(ParserTest, ReleaseGivesNodesBackToThePool) {
  ExprNode* sum = tree("1 + 2");
  release_node(state, sum);
  // The root goes back last, so it heads its size list and is handed out first.
  EXPECT_EQ(alloc_small(state, sizeof(BinaryNode)), static_cast<void*>(sum));

  // Every kind of tree releases without touching cells or static records.
  for (const char* text : {"sin(x) * beta(a, 2) - |y|^3 + 5%! / \"t\"", "(1, (2, 3), vector(1, 2, 3, 4))",
                           "a := x < 1 & y <= 2", "near(theta, pi, e) + r"}) {
    release_node(state, tree(text));
  }
  // Cell x is still a cell holding its NaN default, so releasing trees that refer to a cell
  // neither frees nor overwrites it.
  EXPECT_EQ(state->variable_cells[kCellX].node_class, &VariableCellClass);
  EXPECT_TRUE(std::isnan(state->variable_cells[kCellX].value));
}

}  // namespace

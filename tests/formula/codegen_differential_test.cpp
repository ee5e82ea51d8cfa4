// Compiled code against the interpreter on thousands of random trees over
// every operator and function: x read from the sample record, y and z from
// their cells. Unfolded trees agree bit for bit; folded ones within what
// rounding the folded constants to double can change. The x87 stack is
// empty after every call.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "codegen_tree_support.h"
#include "formula/code_entry.h"
#include "render/render_frame.h"

namespace {

const NodeClass* const kUnaryClasses[] = {
    &NegateClass, &PercentClass, &FactorialClass, &AbsClass,   &SqrClass,   &SqrtClass,  &LnClass,
    &LogClass,    &SignClass,    &OneClass,       &NonnegClass, &CeilingClass, &FloorClass, &GammaClass,
    &SinClass,    &CosClass,     &TanClass,       &CotClass,   &CscClass,   &SecClass,   &SinhClass,
    &CoshClass,   &TanhClass,    &CothClass,      &CschClass,  &SechClass,  &AsinhClass, &AcoshClass,
    &AtanhClass,  &AcothClass,   &AcschClass,     &AsechClass, &AsinClass,  &AcosClass,  &AtanClass,
    &AcotClass,   &AsecClass,    &AcscClass,
};

// Classes continuous wherever they are defined, with no domain edge a
// rounded constant could cross.
const NodeClass* const kSmoothUnaryClasses[] = {
    &NegateClass, &PercentClass, &AbsClass, &SqrClass, &SinClass, &CosClass, &AtanClass, &AcotClass, &AsinhClass,
};

const NodeClass* const kBinaryClasses[] = {
    &AddClass,  &SubtractClass, &ReverseSubtractClass, &MultiplyClass, &DivideClass,
    &PowerClass, &BetaClass,    &AngleClass,           &MinClass,      &MaxClass,
};

const double kLiterals[] = {0, 1, 2, 3, 0.5, 0.25, 1.5, -1, -2.5, 7, 10, 0.1, 1e-3, 100};

class TreeMaker {
 public:
  TreeMaker(StateBlock* state, std::uint32_t seed) : state_(state), random_(seed) {}

  // A random tree of at most `depth` levels; derived coordinates appear only
  // when `derived` (they must be folded before compilation).
  // `smooth` keeps to continuous classes: add, subtract, multiply and the
  // smooth functions.
  ExprNode* make(int depth, bool derived, bool smooth = false) {
    const int pick = below(100);
    if (depth == 0 || pick < 15) return leaf(derived);
    if (pick < 50) {
      const NodeClass* node_class = smooth ? kSmoothUnaryClasses[below(std::size(kSmoothUnaryClasses))]
                                           : kUnaryClasses[below(std::size(kUnaryClasses))];
      return make_unary_node(state_, node_class, make(depth - 1, derived, smooth));
    }
    // Right-heavy now and then, so that subtrees outgrow the x87 stack.
    const int left_depth = below(4) == 0 ? 0 : depth - 1;
    ExprNode* left = make(left_depth, derived, smooth);
    ExprNode* right = make(depth - 1, derived, smooth);
    return make_binary_node(state_, kBinaryClasses[below(smooth ? 4 : std::size(kBinaryClasses))], left, right);
  }

  // A right-nested chain deeper than the x87 stack, over random classes.
  ExprNode* chain(int length) {
    ExprNode* tree = leaf(false);
    for (int i = 0; i < length; ++i) {
      if (below(3) == 0) {
        tree = make_unary_node(state_, kUnaryClasses[below(std::size(kUnaryClasses))], tree);
      } else {
        tree = make_binary_node(state_, kBinaryClasses[below(std::size(kBinaryClasses))], leaf(false), tree);
      }
    }
    return tree;
  }

  double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

  int below(std::size_t count) { return static_cast<int>(random_() % count); }

 private:
  ExprNode* leaf(bool derived) {
    const int pick = below(derived ? 12 : 10);
    if (pick < 3) return &state_->variable_cells[kCellX];
    if (pick < 4) return &state_->variable_cells[kCellY];
    if (pick < 5) return &state_->variable_cells[kCellZ];
    if (pick < 6) return const_cast<ConstantRecord*>(below(2) ? &ConstantPi : &ConstantE);
    if (pick < 10) return make_constant_node(state_, kLiterals[below(std::size(kLiterals))]);
    const DerivedCoordinateNode* const derived_nodes[] = {&DerivedR, &DerivedTheta, &DerivedRho, &DerivedPhi};
    return const_cast<DerivedCoordinateNode*>(derived_nodes[below(4)]);
  }

  StateBlock* state_;
  std::mt19937 random_;
};

class CodegenDifferentialTest : public CodegenNodeTest {
 protected:
  // Runs the number code at sample x and checks the stack is empty again.
  long double run(const CodeBuffer* code, double x) {
    const SampleRecord sample{x, 0, 0};
    const long double value = run_compiled_value(code, &sample, nullptr);
    const std::uint16_t tags = x87_tag_word();
    if (tags != 0xFFFF) {
      ADD_FAILURE() << "x87 stack not empty after a compiled call";
      restore_program_control_word();
      asm volatile("fninit");
      restore_program_control_word();
    }
    return value;
  }

  double sample_value(TreeMaker& maker) {
    static const double kSpecial[] = {0, 1, -1, 0.5, 2, -0.5};
    return maker.below(4) == 0 ? kSpecial[maker.below(std::size(kSpecial))] : maker.uniform(-3, 3);
  }
};

// Folded constants are doubles where the interpreter keeps 64 bits: allow
// the difference such a rounding makes after the rest of the formula.
bool close_enough(long double compiled, long double interpreted) {
  if (std::isnan(interpreted) || std::isnan(compiled)) return std::isnan(interpreted) && std::isnan(compiled);
  if (std::isinf(interpreted) || std::isinf(compiled)) return compiled == interpreted;
  const long double scale = std::fabs(interpreted) > 1 ? std::fabs(interpreted) : 1;
  return std::fabs(compiled - interpreted) <= 1e-9L * scale;
}

TEST_F(CodegenDifferentialTest, UnfoldedCodeAgreesBitForBit) {
  TreeMaker maker(state, 20240601);
  for (int round = 0; round < 3000; ++round) {
    ExprNode* tree = round % 10 == 9 ? maker.chain(10 + maker.below(20)) : maker.make(1 + maker.below(7), false);
    bind_cells(state, 3, 2, 2);
    CodeBuffer* code = compile_node_number(state, tree);
    for (int sample = 0; sample < 3; ++sample) {
      const double x = sample_value(maker);
      set_cell_values(state, x, maker.uniform(-3, 3), maker.uniform(-3, 3));
      const long double expected = evaluate_node(state, tree);
      const long double value = run(code, x);
      if (std::isnan(expected)) {
        ASSERT_TRUE(std::isnan(value)) << describe(state, tree) << " at x = " << x;
      } else {
        ASSERT_TRUE(same_bits(value, expected))
            << describe(state, tree) << " at x = " << x << ": " << static_cast<double>(value) << " against "
            << static_cast<double>(expected);
      }
    }
    free_code_buffer(state, code);
    release_node(state, tree);
  }
}

// Folding replaces constant subtrees by their values rounded to double: the
// code computes the folded tree exactly, and the folded tree stays within
// that rounding of the source wherever the formula is continuous.
TEST_F(CodegenDifferentialTest, FoldedCodeAgreesWithinDoubleRounding) {
  TreeMaker maker(state, 77);
  for (int round = 0; round < 3000; ++round) {
    const bool smooth = round % 3 == 0;
    ExprNode* tree = maker.make(1 + maker.below(6), true, smooth);
    set_cell_values(state, sample_value(maker), maker.uniform(-3, 3), maker.uniform(-3, 3));
    // y and z symbolic, or folded to their values.
    const std::uint8_t flags = round % 2 == 0 ? 2 : 0;
    bind_cells(state, 3, flags, flags);
    ExprNode* folded = fold_node_number(state, tree);
    CodeBuffer* code = compile_node_number(state, folded);
    for (int sample = 0; sample < 3; ++sample) {
      const double x = sample_value(maker);
      state->variable_cells[kCellX].value = x;
      const long double value = run(code, x);
      const long double folded_value = evaluate_node(state, folded);
      ASSERT_TRUE(same_bits(value, folded_value) || (std::isnan(value) && std::isnan(folded_value)))
          << describe(state, folded) << " at x = " << x << ": " << static_cast<double>(value) << " against "
          << static_cast<double>(folded_value);
      if (smooth) {
        const long double expected = evaluate_node(state, tree);
        ASSERT_TRUE(close_enough(value, expected))
            << describe(state, tree) << " folded to " << describe(state, folded) << " at x = " << x << ": "
            << static_cast<double>(value) << " against " << static_cast<double>(expected);
      }
    }
    free_code_buffer(state, code);
    release_node(state, folded);
    release_node(state, tree);
  }
}

// Relations in predicate form: the status of comparing the right side with
// the left; the number form is right - left.
TEST_F(CodegenDifferentialTest, RelationsGiveTheInterpretersComparison) {
  TreeMaker maker(state, 4242);
  const NodeClass* const relations[] = {&EqualClass, &LessClass, &LessEqualClass};
  for (int round = 0; round < 1000; ++round) {
    ExprNode* tree = make_binary_node(state, relations[maker.below(3)], maker.make(1 + maker.below(5), false),
                                      maker.make(1 + maker.below(5), false));
    bind_cells(state, 3, 2, 2);
    CodeBuffer* predicate = compile_node(state, tree);
    CodeBuffer* number = compile_node_number(state, tree);
    const double x = sample_value(maker);
    set_cell_values(state, x, maker.uniform(-3, 3), maker.uniform(-3, 3));
    const auto* relation = static_cast<const BinaryNode*>(tree);
    const long double left = evaluate_node(state, relation->left);
    const long double right = evaluate_node(state, relation->right);
    std::uint32_t expected = 0;
    if (std::isnan(left) || std::isnan(right)) {
      expected = 0x4500;
    } else if (right < left) {
      expected = 0x0100;
    } else if (right == left) {
      expected = 0x4000;
    }
    const SampleRecord sample{x, 0, 0};
    ASSERT_EQ(run_compiled_status(predicate, &sample, nullptr) & 0x4500, expected) << describe(state, tree);
    ASSERT_EQ(x87_tag_word(), 0xFFFF);
    const long double difference = run(number, x);
    const long double interpreted = evaluate_node(state, tree);
    ASSERT_TRUE(same_bits(difference, interpreted) || (std::isnan(difference) && std::isnan(interpreted)))
        << describe(state, tree);
    free_code_buffer(state, predicate);
    free_code_buffer(state, number);
    release_node(state, tree);
  }
}

}  // namespace

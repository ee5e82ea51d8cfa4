// Compilation: the exact code of each node class, buffers that grow and stay
// independent, the values compiled code computes, unbalanced trees compiled
// to NaN, and subtrees deeper than the x87 stack keeping their true value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "codegen_tree_support.h"
#include "formula/code_entry.h"
#include "formula/emit_routines.h"
#include "formula/x87_emit.h"
#include "render/render_frame.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Concatenation, so each expected code reads as a sum of its pieces.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Expected bytes for loading the value at address: two fixed bytes followed by the 32-bit address
// from append_address.
Bytes load(const void* address) {
  Bytes bytes{0xDD, 0x05};
  append_address(bytes, address);
  return bytes;
}

// Expected bytes for a call through the pointer stored at slot, again followed by the slot's
// 32-bit address.
Bytes call(const void* slot) {
  Bytes bytes{0xFF, 0x15};
  append_address(bytes, slot);
  return bytes;
}

// kSample is how compiled code begins when it reads the sample's coordinate; kReturn ends every
// compiled body.
const Bytes kSample{0xDD, 0x02};
const Bytes kReturn{0xC3};

// The 32-bit address at `offset` in the code.
const void* address_at(const CodeBuffer* code, std::uint32_t offset) {
  // Addresses are 32 bits wide in this code, so four bytes are copied and widened to a pointer.
  std::uint32_t value = 0;
  std::memcpy(&value, code->code + offset, 4);
  return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(value));
}

// The first bytes of the code, as many as `expected` has.
Bytes code_start(const CodeBuffer* code, const Bytes& expected) {
  return Bytes(code->code, code->code + expected.size());
}

class CodegenCompileTest : public CodegenNodeTest {
 protected:
  void SetUp() override {
    CodegenNodeTest::SetUp();
    // With this binding, x reads the sample while y and z load their cells, which is what the
    // expected sequences below assume.
    set_cell_values(state, 2, 3, 5);
    bind_cells(state, 3, 2, 2);
  }

  // Compiles the source tree itself (no fold), so constants stay where the
  // parser put them.
  Bytes compiled_bytes(const std::string& text, bool number_form, ExprNode** tree) {
    *tree = tree_of(state, text);
    CodeBuffer* code = number_form ? compile_node_number(state, *tree) : compile_node(state, *tree);
    // code->size is the buffer's capacity (64 for x + 1), so the copy includes slack after the
    // return. Tests compare only the prefix they expect.
    Bytes bytes(code->code, code->code + (code->size - 4));
    free_code_buffer(state, code);
    return bytes;
  }

  long double run_value(const ExprNode* tree, bool number_form, double x) {
    CodeBuffer* code = number_form ? compile_node_number(state, tree) : compile_node(state, tree);
    const SampleRecord sample{x, 0, 0};
    const long double value = run_compiled_value(code, &sample, nullptr);
    // After each run, no x87 register may be left in use.
    EXPECT_EQ(x87_tag_word(), 0xFFFF);
    free_code_buffer(state, code);
    return value;
  }
};

TEST_F(CodegenCompileTest, XPlusOneReadsTheSample) {
  ExprNode* source = tree_of(state, "x + 1");
  ExprNode* folded = fold_node_number(state, source);
  CodeBuffer* code = compile_node_number(state, folded);
  // Folding keeps the 1 as a constant node, and the code loads from that node's own value field,
  // so the address comes from the folded tree.
  const ExprNode* one = static_cast<BinaryNode*>(folded)->right;
  const Bytes expected = kSample + load(&static_cast<const ConstantNode*>(one)->value) + Bytes{0xDE, 0xC1} + kReturn;
  EXPECT_EQ(code_start(code, expected), expected);
  // This short body fits in the initial 64-byte buffer.
  EXPECT_EQ(code->size, 64u);
  const SampleRecord sample{0.25, 0, 0};
  EXPECT_EQ(run_compiled_value(code, &sample, nullptr), 1.25L);
  free_code_buffer(state, code);
  release_node(state, folded);
  release_node(state, source);
}

TEST_F(CodegenCompileTest, AConstantFoldLoadsItsNewNode) {
  ExprNode* source = tree_of(state, "y * 2 + 1");
  // With y bound this way, it folds as a constant, and the whole expression becomes one
  // ConstantNode: 3 * 2 + 1 = 7.
  bind_cells(state, 3, 0, 0);
  ExprNode* folded = fold_node(state, source);
  ASSERT_EQ(folded->node_class, &ConstantNodeClass);
  CodeBuffer* code = compile_node(state, folded);
  // The load points into the new folded node, not into the source tree.
  const Bytes expected = load(&static_cast<ConstantNode*>(folded)->value) + kReturn;
  EXPECT_EQ(code_start(code, expected), expected);
  EXPECT_EQ(run_compiled_value(code, nullptr, nullptr), 7.0L);
  free_code_buffer(state, code);
  release_node(state, folded);
  release_node(state, source);
}

TEST_F(CodegenCompileTest, LongCodeGrowsTheBufferTo128AndKeepsIt) {
  // Eight loads of y and seven multiplications: 62 bytes, one more than fits.
  ExprNode* source = tree_of(state, "y*y*y*y*y*y*y*y");
  CodeBuffer* code = compile_node(state, source);
  // The buffer grows to 128 bytes and stays that size; the value is 3^8 = 6561.
  EXPECT_EQ(code->size, 128u);
  Bytes expected = load(&state->variable_cells[kCellY].value);
  // Each further factor is a 6-byte load plus a 2-byte multiply: 6 + 7 × 8 = 62 bytes.
  for (int i = 0; i < 7; ++i) expected = expected + load(&state->variable_cells[kCellY].value) + Bytes{0xDE, 0xC9};
  EXPECT_EQ(Bytes(code->code, code->code + 62), expected);
  EXPECT_EQ(code->code[62], 0xC3);
  EXPECT_EQ(run_compiled_value(code, nullptr, nullptr), 6561.0L);
  free_code_buffer(state, code);
  release_node(state, source);
}

TEST_F(CodegenCompileTest, TwoCompilationsGiveIndependentBuffers) {
  ExprNode* source = tree_of(state, "sqrt(x) * y");
  CodeBuffer* first = compile_node(state, source);
  CodeBuffer* second = compile_node(state, source);
  EXPECT_NE(first, second);
  const std::size_t length = 13;  // DD 02, D9 FA, DD 05 a32, DE C9, C3
  const Bytes kept(second->code, second->code + length);
  EXPECT_EQ(Bytes(first->code, first->code + length), kept);
  free_code_buffer(state, first);
  EmitState other;
  begin_code_buffer(state, &other);  // reuses the freed block
  emit_load_sample(state, &other);
  // Writing into the block just freed must leave second's code unchanged, so the two buffers share
  // no memory.
  EXPECT_EQ(Bytes(second->code, second->code + length), kept);
  free_code_buffer(state, other.buffer);
  free_code_buffer(state, second);
  release_node(state, source);
}

struct SequenceCase {
  const char* text;
  bool number_form;
  // Builds the expected bytes without kReturn, using the state for cell addresses and the tree for
  // constant addresses.
  Bytes (*expected)(StateBlock* state, const ExprNode* tree);
};

// Names each parameter by its text, adding a mark for the number form.
void PrintTo(const SequenceCase& item, std::ostream* out) { *out << item.text << (item.number_form ? " (number)" : ""); }

const double* cell_value(StateBlock* state, CellIndex index) { return &state->variable_cells[index].value; }
// Address of the right operand's constant value; the compiled_bytes path does not fold, so the 2
// in "x - 2" stays there.
const double* right_constant(const ExprNode* tree) {
  return &static_cast<const ConstantNode*>(static_cast<const BinaryNode*>(tree)->right)->value;
}

class CodegenSequenceTest : public CodegenCompileTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(CodegenSequenceTest, EmitsTheTablesSequence) {
  ExprNode* tree = nullptr;
  const Bytes bytes = compiled_bytes(GetParam().text, GetParam().number_form, &tree);
  const Bytes expected = GetParam().expected(state, tree) + kReturn;
  // Only the expected prefix is compared, since the rest of the buffer is slack.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
  release_node(state, tree);
}

// A relation compiles differently by form: the value form ends with a four-byte tail, the number
// form with a two-byte one. Each matches the status and signed-number results tested further down.
INSTANTIATE_TEST_SUITE_P(Inline, CodegenSequenceTest, ::testing::Values(
    SequenceCase{"y", false, [](StateBlock* s, const ExprNode*) { return load(cell_value(s, kCellY)); }},
    SequenceCase{"pi", false, [](StateBlock*, const ExprNode*) { return load(&ConstantPi.value); }},
    SequenceCase{"-x", false, [](StateBlock*, const ExprNode*) { return kSample + Bytes{0xD9, 0xE0}; }},
    SequenceCase{"|x|", false, [](StateBlock*, const ExprNode*) { return kSample + Bytes{0xD9, 0xE1}; }},
    SequenceCase{"sqrt(x)", false, [](StateBlock*, const ExprNode*) { return kSample + Bytes{0xD9, 0xFA}; }},
    SequenceCase{"x^2", false, [](StateBlock*, const ExprNode*) { return kSample + Bytes{0xD8, 0xC8}; }},
    SequenceCase{"ln(x)", false,
                 [](StateBlock*, const ExprNode*) { return kSample + Bytes{0xD9, 0xED, 0xD9, 0xC9, 0xD9, 0xF1}; }},
    SequenceCase{"log(x)", false,
                 [](StateBlock*, const ExprNode*) { return kSample + Bytes{0xD9, 0xEC, 0xD9, 0xC9, 0xD9, 0xF1}; }},
    SequenceCase{"x - 2", false,
                 [](StateBlock*, const ExprNode* root) { return kSample + load(right_constant(root)) + Bytes{0xDE, 0xE9}; }},
    SequenceCase{"x * 2", false,
                 [](StateBlock*, const ExprNode* root) { return kSample + load(right_constant(root)) + Bytes{0xDE, 0xC9}; }},
    SequenceCase{"x / 2", false,
                 [](StateBlock*, const ExprNode* root) { return kSample + load(right_constant(root)) + Bytes{0xDE, 0xF9}; }},
    SequenceCase{"x < 2", false, [](StateBlock*, const ExprNode* root) {
      return kSample + load(right_constant(root)) + Bytes{0xDE, 0xD9, 0xDF, 0xE0};
    }},
    SequenceCase{"x < 2", true,
                 [](StateBlock*, const ExprNode* root) { return kSample + load(right_constant(root)) + Bytes{0xDE, 0xE1}; }}));

// Called classes run through call(&Class.apply) once their operands are loaded. vector makes no
// call and simply leaves its three values loaded. In value form, & combines the two relation
// results inline with no call, while the number form calls AndClass.apply.
INSTANTIATE_TEST_SUITE_P(Called, CodegenSequenceTest, ::testing::Values(
    SequenceCase{"sin(x)", false, [](StateBlock*, const ExprNode*) { return kSample + call(&SinClass.apply); }},
    SequenceCase{"x!", false, [](StateBlock*, const ExprNode*) { return kSample + call(&FactorialClass.apply); }},
    SequenceCase{"x^y", false, [](StateBlock* s, const ExprNode*) {
      return kSample + load(cell_value(s, kCellY)) + call(&PowerClass.apply);
    }},
    SequenceCase{"angle(x, y)", false, [](StateBlock* s, const ExprNode*) {
      return kSample + load(cell_value(s, kCellY)) + call(&AngleClass.apply);
    }},
    SequenceCase{"vector(x, y, z)", false, [](StateBlock* s, const ExprNode*) {
      return kSample + load(cell_value(s, kCellY)) + load(cell_value(s, kCellZ));
    }},
    SequenceCase{"cylindrical(x, y, z)", false, [](StateBlock* s, const ExprNode*) {
      return kSample + load(cell_value(s, kCellY)) + load(cell_value(s, kCellZ)) + call(&CylindricalClass.apply);
    }},
    SequenceCase{"near(x, y, z)", false, [](StateBlock* s, const ExprNode*) {
      return kSample + load(cell_value(s, kCellY)) + load(cell_value(s, kCellZ)) + call(&FoldedNearClass.apply);
    }},
    SequenceCase{"x < y & y < z", false, [](StateBlock* s, const ExprNode*) {
      return kSample + load(cell_value(s, kCellY)) + Bytes{0xDE, 0xD9, 0xDF, 0xE0, 0x50} + load(cell_value(s, kCellY)) +
             load(cell_value(s, kCellZ)) + Bytes{0xDE, 0xD9, 0xDF, 0xE0, 0x0B, 0x04, 0x24, 0x83, 0xC4, 0x04};
    }},
    SequenceCase{"x < y & y < z", true, [](StateBlock* s, const ExprNode*) {
      return kSample + load(cell_value(s, kCellY)) + Bytes{0xDE, 0xE1} + load(cell_value(s, kCellY)) +
             load(cell_value(s, kCellZ)) + Bytes{0xDE, 0xE1} + call(&AndClass.apply);
    }}));

TEST_F(CodegenCompileTest, PercentDividesByASingle100) {
  ExprNode* tree = nullptr;
  const Bytes bytes = compiled_bytes("x%", false, &tree);
  ASSERT_GE(bytes.size(), 9u);
  // The four bytes after the opening ones are the address of a float that must hold 100, and the
  // return follows right after them.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0xDD, 0x02, 0xD8, 0x35}));
  std::uint32_t address = 0;
  std::memcpy(&address, &bytes[4], 4);
  EXPECT_EQ(*reinterpret_cast<const float*>(static_cast<std::uintptr_t>(address)), 100.0f);
  EXPECT_EQ(bytes[8], 0xC3);
  // 5% must equal 5 / 100 exactly.
  EXPECT_TRUE(same_bits(run_value(tree, false, 5), 5.0L / 100));
  release_node(state, tree);
}

// A constant relation folds to a StatusNode: B8 and its status; in number
// form a single-precision load of its sign.
TEST_F(CodegenCompileTest, StatusNodesLoadTheStatusOrItsSign) {
  const struct {
    const char* text;
    std::uint32_t status;
    float sign;
  } cases[] = {{"1 < 2", 0, 1.0f}, {"2 < 1", 0x100, -1.0f}, {"2 = 2", 0x4000, 0.0f}, {"0/0 = 2", 0x4500, NAN}};
  for (const auto& item : cases) {
    SCOPED_TRACE(item.text);
    ExprNode* source = tree_of(state, item.text);
    ExprNode* folded = fold_node(state, source);
    ASSERT_EQ(folded->node_class, &StatusNodeClass);
    CodeBuffer* code = compile_node(state, folded);
    // append_address is reused here only to write the status as four little-endian bytes.
    Bytes expected{0xB8};
    append_address(expected, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(item.status)));
    EXPECT_EQ(code_start(code, expected + kReturn), expected + kReturn);
    EXPECT_EQ(run_compiled_status(code, nullptr, nullptr), item.status);
    free_code_buffer(state, code);

    // The same folded node in number form: a float loaded through the address at offset 2, then
    // the return at offset 6.
    code = compile_node_number(state, folded);
    ASSERT_EQ(code->code[0], 0xD9);
    ASSERT_EQ(code->code[1], 0x05);
    const float loaded = *static_cast<const float*>(address_at(code, 2));
    if (std::isnan(item.sign)) {
      EXPECT_TRUE(std::isnan(loaded));
    } else {
      EXPECT_EQ(loaded, item.sign);
    }
    EXPECT_EQ(code->code[6], 0xC3);
    free_code_buffer(state, code);
    release_node(state, folded);
    release_node(state, source);
  }
}

TEST_F(CodegenCompileTest, RelationsAndTheirCombinationRunAsSpecified) {
  ExprNode* less = tree_of(state, "x < 1");
  // Number form of x < 1 at x = 3 gives -2.0, that is 1 - 3.
  EXPECT_EQ(run_value(less, true, 3), -2.0L);
  CodeBuffer* code = compile_node(state, less);
  const SampleRecord three{3, 0, 0};
  const SampleRecord zero{0, 0, 0};
  EXPECT_EQ(run_compiled_status(code, &three, nullptr) & 0x4500, 0x100u);  // 1 < 3: outside
  EXPECT_EQ(run_compiled_status(code, &zero, nullptr) & 0x4500, 0u);
  free_code_buffer(state, code);

  // x < 1 & y < 1 in number form: 0.5 at (0, 0), -0.5 at (2, 0).
  state->variable_cells[kCellY].value = 0;
  ExprNode* both = tree_of(state, "x < 1 & y < 1");
  EXPECT_EQ(run_value(both, true, 0), 0.5L);
  EXPECT_EQ(run_value(both, true, 2), -0.5L);
  // The value form of the same tree gives status 0 inside and 0x100 outside, as a single relation
  // does.
  code = compile_node(state, both);
  EXPECT_EQ(run_compiled_status(code, &zero, nullptr) & 0x4500, 0u);
  EXPECT_EQ(run_compiled_status(code, &three, nullptr) & 0x4500, 0x100u);
  free_code_buffer(state, code);
  release_node(state, less);
  release_node(state, both);
}

TEST_F(CodegenCompileTest, CoordinateFormsLeaveThreeValues) {
  const struct {
    const char* text;
    long double expected[3];
  } cases[] = {
      {"vector(1, 2, 3)", {1, 2, 3}},
      {"cylindrical(2, pi/2, 5)", {0, 2, 5}},
      {"spherical(1, 0, pi/2)", {1, 0, 0}},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.text);
    ExprNode* source = tree_of(state, item.text);
    ExprNode* folded = fold_node(state, source);
    CodeBuffer* code = compile_node(state, folded);
    long double results[3];
    // run_compiled_triple collects all three values; the tag word check proves that all of them
    // were popped.
    run_compiled_triple(code, nullptr, nullptr, results);
    EXPECT_EQ(x87_tag_word(), 0xFFFF);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(static_cast<double>(results[i]), static_cast<double>(item.expected[i]), 1e-15);
    free_code_buffer(state, code);
    release_node(state, folded);
    release_node(state, source);
  }
}

TEST_F(CodegenCompileTest, NearMarksTheOneSampleCellHoldingThePoint) {
  // Slice [4, 6), row [1, 3), sample 10 with half a step of 0.5: [9.5, 10.5).
  RenderFrame frame{};
  const double box[5] = {4, 6, 1, 3, 0.5};
  std::memcpy(frame.cell_box, box, sizeof box);
  const SampleRecord sample{10, 0, 0};
  // Each bound is half-open: 9.5 is inside and 10.5 outside on the sample axis, 3 is outside the
  // row, and 6 is outside the slice. A NaN in any place counts as outside.
  const struct {
    double p0, p1, p2;
    bool inside;
  } cases[] = {
      {10, 2, 5, true},     {9.5, 1, 4, true},  {10.5, 2, 5, false}, {10, 3, 5, false},
      {10, 2, 6, false},    {10, 2, 3.9, false}, {NAN, 2, 5, false},  {10, 2, NAN, false},
  };
  // Binding 0, 0, 0 makes x, y and z load the cell values set in each case, so near compares the
  // point p0, p1, p2 with the sample's cell.
  bind_cells(state, 0, 0, 0);
  for (const auto& item : cases) {
    set_cell_values(state, item.p0, item.p1, item.p2);
    ExprNode* source = tree_of(state, "near(x, y, z)");
    ExprNode* folded = fold_node(state, source);
    CodeBuffer* code = compile_node(state, folded);
    // A point inside gives 1 and a point outside gives NaN.
    const long double value = run_compiled_value(code, &sample, &frame);
    EXPECT_EQ(x87_tag_word(), 0xFFFF);
    if (item.inside) {
      EXPECT_EQ(value, 1.0L) << item.p0 << " " << item.p1 << " " << item.p2;
    } else {
      EXPECT_TRUE(std::isnan(value)) << item.p0 << " " << item.p1 << " " << item.p2;
    }
    free_code_buffer(state, code);
    release_node(state, folded);
    release_node(state, source);
  }
}

// Values that do not add up compile to code of the root's shape giving NaN.
TEST_F(CodegenCompileTest, UnbalancedTreesCompileToNan) {
  // Relation roots give status 0x4500 in value form and NaN in number form. The first tree is
  // tried both folded and unfolded, so folding must not change this.
  const struct {
    const char* text;
    bool fold;
  } cases[] = {
      {"vector(1, 2, 3) + x = z", true},
      {"vector(1, 2, 3) + x = z", false},
      {"(1 < 2) + x < z", false},
      {"sin((x < 1)) = z", false},
      {"\"a\" + x < 1", false},
      {"(1, 2) * x < 1", false},
      {"vector(vector(1, 2, 3), x, 1) < 1", false},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.text);
    ExprNode* source = tree_of(state, item.text);
    ExprNode* tree = item.fold ? fold_node(state, source) : source;
    CodeBuffer* code = compile_node(state, tree);
    EXPECT_EQ(run_compiled_status(code, nullptr, nullptr), 0x4500u);
    EXPECT_EQ(x87_tag_word(), 0xFFFF);
    free_code_buffer(state, code);
    EXPECT_TRUE(std::isnan(run_value(tree, true, 1)));
    // Only a folded tree is a separate node that needs its own release.
    if (item.fold) release_node(state, tree);
    release_node(state, source);
  }

  // Roots of other shapes keep their shape.
  ExprNode* plain = tree_of(state, "vector(1, 2, 3) * x");
  // A plain product keeps its single-value shape and gives NaN.
  EXPECT_TRUE(std::isnan(run_value(plain, false, 1)));
  release_node(state, plain);
  ExprNode* form = tree_of(state, "vector((1 < 2), x, 1)");
  CodeBuffer* code = compile_node(state, form);
  long double results[3];
  run_compiled_triple(code, nullptr, nullptr, results);
  EXPECT_EQ(x87_tag_word(), 0xFFFF);
  // A coordinate form with a relation inside gives NaN in each of its three values.
  for (long double value : results) EXPECT_TRUE(std::isnan(value));
  free_code_buffer(state, code);
  release_node(state, form);
  // A lone string also compiles to status 0x4500 and to NaN in number form.
  ExprNode* text = tree_of(state, "\"a\"");
  code = compile_node(state, text);
  EXPECT_EQ(run_compiled_status(code, nullptr, nullptr), 0x4500u);
  free_code_buffer(state, code);
  EXPECT_TRUE(std::isnan(run_value(text, true, 1)));
  release_node(state, text);
}

// Right-nested chains need one register per level; with called routines'
// scratch registers even fewer levels fit. Past eight the code spills and
// still gives the interpreter's value, bit for bit.
TEST_F(CodegenCompileTest, DeepSubtreesKeepTheirTrueValue) {
  const struct {
    const char* open;  // repeated `depth` times, then "x", then `depth` closing brackets
    int depth;
  } cases[] = {
      {"1.5+(", 7},  {"1.5+(", 8},         {"1.5+(", 40},        {"0.5*x-(", 30},
      {"x/(", 25},   {"gamma(1.25+", 12},  {"beta(x, 1+", 12},   {"x^(0.5+", 10},
      {"sinh(0.1*", 15}, {"1-angle(x,", 20}, {"sqrt(2+ln(3+", 9}, {"min(x,1+max(0.5,", 11},
  };
  // Setting x to 0.75 in its cell for evaluate_node, and passing 0.75 as the sample to run_value,
  // gives both paths the same x.
  state->variable_cells[kCellX].value = 0.75;
  for (const auto& item : cases) {
    std::string text;
    for (int i = 0; i < item.depth; ++i) text += item.open;
    text += "x";
    // Counting the open brackets closes every one, including the two that each level of
    // "sqrt(2+ln(3+" opens.
    const std::string::size_type opens = std::count(text.begin(), text.end(), '(');
    text += std::string(opens, ')');
    SCOPED_TRACE(text);
    ExprNode* tree = tree_of(state, text);
    const long double expected = evaluate_node(state, tree);
    // The interpreter gives the reference value, and same_bits demands identical bits, so spilling
    // must not round any value.
    EXPECT_TRUE(same_bits(run_value(tree, true, 0.75), expected));
    release_node(state, tree);
  }
}

TEST_F(CodegenCompileTest, SpillsOnlyWhereTheRegistersRunOut) {
  // A spill shows up as a call through the first spill slot, so counting those calls counts the
  // spills.
  const Bytes enter = call(&x87_spill_slots[0]);
  // Each in a fresh state, so that no stale code lies beyond the return.
  const auto spills = [&](const char* text) {
    StateBlock* fresh = create_state_block();
    setup_variable_cells(fresh);
    reset_variables(fresh);
    // The fresh block gets the same cells and binding as the fixture's state, so the code compiled
    // here matches.
    bind_cells(fresh, 3, 2, 2);
    ExprNode* tree = tree_of(fresh, text);
    CodeBuffer* code = compile_node(fresh, tree);
    const Bytes bytes(code->code, code->code + code->size - 4);
    int count = 0;
    for (std::size_t i = 0; i + enter.size() <= bytes.size(); ++i) {
      if (std::equal(enter.begin(), enter.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i))) ++count;
    }
    return count;
  };
  EXPECT_EQ(spills("x+(x+(x+(x+(x+(x+(x+x))))))"), 0);        // eight values at most
  EXPECT_EQ(spills("x+(x+(x+(x+(x+(x+(x+(x+x)))))))"), 1);    // nine
  EXPECT_EQ(spills("((((((((x+x)+x)+x)+x)+x)+x)+x)+x)+x"), 0);  // never more than two
  EXPECT_EQ(spills("x+(x+(x+(x+gamma(x))))"), 0);             // gamma's operand and scratch fill the rest
  EXPECT_EQ(spills("x+(x+(x+(x+(x+gamma(x)))))"), 1);         // one pending value too many
}

// A grid's code passes the node in EAX to the class's sampler, which also
// sees the sample record and the plot frame.
struct FakeGrid : ExprNode {
  // The number the sampler adds to the sample's coordinate. FakeGrid starts with its ExprNode
  // base, so the class pointer comes first.
  double value;
};

// Reads the node address that the compiled code put in the accumulator, writes grid value plus
// sample coordinate as the single result, and clears the accumulator.
extern "C" void sample_fake_grid(X87CallContext* context) {
  const auto* grid = reinterpret_cast<const FakeGrid*>(static_cast<std::uintptr_t>(context->accumulator));
  context->values[0] = grid->value + static_cast<const SampleRecord*>(context->sample)->coordinate;
  context->accumulator = 0;
}
// Wraps sample_fake_grid as the routine placed in the class's apply slot.
QLX_X87_CPP_ROUTINE(sample_fake_grid_stub, sample_fake_grid, 0, 1);

// Both emit slots use emit_data_grid, and apply is the stub, so compiling the grid emits its load
// of the node and the call.
const NodeClass kFakeGridClass = {nullptr, nullptr, nullptr, nullptr, emit_data_grid, emit_data_grid,
                                  sample_fake_grid_stub, 1};

TEST_F(CodegenCompileTest, DataGridsCallTheirSamplerWithTheNodeInEax) {
  const FakeGrid grid{{&kFakeGridClass}, 40};
  CodeBuffer* code = compile_node(state, &grid);
  Bytes expected{0xB8};
  append_address(expected, &grid);
  // Expected: the node's address as a 32-bit immediate, then a call through the class's apply
  // slot, then the return. With coordinate 2, the result is 40 + 2 = 42.
  expected = expected + call(&kFakeGridClass.apply) + kReturn;
  EXPECT_EQ(code_start(code, expected), expected);
  const SampleRecord sample{2, 0, 0};
  EXPECT_EQ(run_compiled_value(code, &sample, nullptr), 42.0L);
  free_code_buffer(state, code);
}

// A derived coordinate must be folded before it is compiled: compiling one
// unfolded stops the program at once.
TEST_F(CodegenCompileTest, AnUnfoldedDerivedCoordinateStopsTheProgram) {
  // The empty pattern accepts any output; only the abnormal stop when compiling the unfolded
  // DerivedTheta is checked.
  EXPECT_DEATH(compile_node_number(state, &DerivedTheta), "");
}

}  // namespace

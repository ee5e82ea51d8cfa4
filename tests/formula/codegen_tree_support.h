// Trees for the code generation tests: statements parsed into trees, binding
// flags set, and a short text of a tree's shape to compare folds against.
#pragma once

#include <cstdio>
#include <string>

#include "codegen_test_support.h"
#include "formula/compile_node.h"
#include "formula/fold_routines.h"
#include "formula/text_node.h"

struct ClassName {
  const NodeClass* node_class;
  const char* name;
};

inline const ClassName kClassNames[] = {
    {&AddClass, "add"}, {&SubtractClass, "sub"}, {&ReverseSubtractClass, "rsub"}, {&MultiplyClass, "mul"},
    {&DivideClass, "div"}, {&NegateClass, "neg"}, {&PercentClass, "percent"}, {&FactorialClass, "fact"},
    {&PowerClass, "pow"}, {&EqualClass, "eq"}, {&LessClass, "less"}, {&LessEqualClass, "le"}, {&AndClass, "and"},
    {&AbsClass, "abs"}, {&SqrClass, "sqr"}, {&SqrtClass, "sqrt"}, {&LnClass, "ln"}, {&LogClass, "log"},
    {&SinClass, "sin"}, {&GammaClass, "gamma"}, {&AngleClass, "angle"}, {&MinClass, "min"},
    {&VectorClass, "vector"}, {&RectangularClass, "rectangular"}, {&CylindricalClass, "cylindrical"},
    {&SphericalClass, "spherical"}, {&NearClass, "near"}, {&FoldedNearClass, "folded_near"},
    {&TextNodeClass, "text"}, {&ListNodeClass, "list"},
};

inline std::string number_text(double value) {
  if (value != value) return "nan";
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// add(x, 5), status(0x4000), pi, ...
inline std::string describe(const StateBlock* state, const ExprNode* node) {
  const NodeClass* c = node->node_class;
  if (c == &ConstantNodeClass) return number_text(static_cast<const ConstantNode*>(node)->value);
  if (c == &ConstantRecordClass) return node == &ConstantPi ? "pi" : "record";
  if (c == &StatusNodeClass) {
    char text[24];
    std::snprintf(text, sizeof text, "status(0x%X)", static_cast<unsigned>(static_cast<const StatusNode*>(node)->status));
    return text;
  }
  if (c == &VariableCellClass) {
    const auto index = static_cast<std::uint32_t>(static_cast<const VariableCell*>(node) - state->variable_cells);
    if (index >= kCellX && index <= kCellZ) return std::string(1, static_cast<char>('x' + (index - kCellX)));
    return "cell" + std::to_string(index);
  }
  if (node == &DerivedR || node == &DerivedTheta || node == &DerivedRho || node == &DerivedPhi) return "derived";
  std::string name = "?";
  for (const ClassName& entry : kClassNames) {
    if (entry.node_class == c) name = entry.name;
  }
  std::string text = name + "(";
  if (c == &VectorClass || c == &RectangularClass || c == &CylindricalClass || c == &SphericalClass ||
      c == &NearClass || c == &FoldedNearClass) {
    const auto* form = static_cast<const VariadicNode*>(node);
    for (std::uint32_t i = 0; i < form->count; ++i) text += (i ? ", " : "") + describe(state, form->arguments[i]);
  } else if (c->release == release_binary) {
    const auto* binary = static_cast<const BinaryNode*>(node);
    text += describe(state, binary->left) + ", " + describe(state, binary->right);
  } else if (c->release == release_unary) {
    text += describe(state, static_cast<const UnaryNode*>(node)->operand);
  }
  return text + ")";
}

// Binding flags of x, y and z.
inline void bind_cells(StateBlock* state, std::uint8_t x, std::uint8_t y, std::uint8_t z) {
  state->variable_cells[kCellX].binding_flags = x;
  state->variable_cells[kCellY].binding_flags = y;
  state->variable_cells[kCellZ].binding_flags = z;
}

// Values of x, y and z.
inline void set_cell_values(StateBlock* state, double x, double y, double z) {
  state->variable_cells[kCellX].value = x;
  state->variable_cells[kCellY].value = y;
  state->variable_cells[kCellZ].value = z;
}

// The tree of an expression statement (the test fails when it does not parse).
inline ExprNode* tree_of(StateBlock* state, const std::string& text) {
  const ParsedStatement parsed = parse_statement(state, text.data(), static_cast<std::uint32_t>(text.size()));
  EXPECT_EQ(parsed.token, kTokenEnd) << text;
  return parsed.node;
}

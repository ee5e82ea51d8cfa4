// Making, releasing and evaluating nodes: the helpers every node class uses.
// Nodes come from the pool's size-class lists and go back to them.
#pragma once

#include <cstdint>

#include "formula/node_kinds.h"

// The language's undefined value: the x87 default NaN (sign set), the same
// bits the called routines produce.
inline constexpr long double kUndefinedValue = -__builtin_nanl("");

inline long double evaluate_node(StateBlock* state, const ExprNode* node) {
  return node->node_class->evaluate(state, node);
}

// Releases a tree through its class (error nodes have no release routine).
inline void release_node(StateBlock* state, ExprNode* node) {
  if (node->node_class->release != nullptr) node->node_class->release(state, node);
}

ConstantNode* make_constant_node(StateBlock* state, double value);
UnaryNode* make_unary_node(StateBlock* state, const NodeClass* node_class, ExprNode* operand);
BinaryNode* make_binary_node(StateBlock* state, const NodeClass* node_class, ExprNode* left, ExprNode* right);
VariadicNode* make_variadic_node(StateBlock* state, const NodeClass* node_class, std::uint32_t count);
ListNode* make_list_node(StateBlock* state, ExprNode* item);
AssignmentNode* make_assignment_node(StateBlock* state, VariableCell* cell, ExprNode* right);
PlotStatementNode* make_plot_statement_node(StateBlock* state, const PlotCommandRecord* command,
                                            ExprNode* expression);
StatusNode* make_status_node(StateBlock* state, std::uint32_t status);
ErrorNode* make_error_node(StateBlock* state);

// Release routines shared by several classes.
void release_nothing(StateBlock* state, ExprNode* node);     // static nodes and cells
void release_constant(StateBlock* state, ExprNode* node);
void release_unary(StateBlock* state, ExprNode* node);       // the node, then its operand
void release_binary(StateBlock* state, ExprNode* node);      // the node, then right, then left
void release_variadic(StateBlock* state, ExprNode* node);    // arguments last to first, then the node
void release_status(StateBlock* state, ExprNode* node);

// Bytes of a variadic node of `count` arguments.
constexpr std::uint32_t variadic_node_size(std::uint32_t count) { return 8 + 4 * count; }

/*
 * Makes each fixed-size node kind from the pool's small-size lists, setting its class, and gives
 * nodes back at that same size, so a node must be released as the kind it was made as. Variadic
 * nodes, sized by their argument count, come from alloc_block and go back through free_block at
 * the size variadic_node_size gives. The release routines read a node's children, free the node,
 * then release each child through release_node, which skips classes without a release routine.
 */
#include "formula/node_memory.h"

#include "runtime/pool_allocator.h"

namespace {

template <typename Node>
Node* take_node(StateBlock* state, const NodeClass* node_class) {
  // Refuses to compile for any kind larger than 212 bytes or not a multiple of 4, the only sizes
  // alloc_small is given here.
  static_assert(sizeof(Node) % 4 == 0 && sizeof(Node) <= 212);
  auto* node = static_cast<Node*>(alloc_small(state, sizeof(Node)));
  node->node_class = node_class;
  return node;
}

template <typename Node>
void give_back(StateBlock* state, ExprNode* node) {
  // The size comes from the type, so it matches what take_node of the same type took.
  free_small(state, node, sizeof(Node));
}

}  // namespace

ConstantNode* make_constant_node(StateBlock* state, double value) {
  auto* node = take_node<ConstantNode>(state, &ConstantNodeClass);
  node->value = value;
  return node;
}

UnaryNode* make_unary_node(StateBlock* state, const NodeClass* node_class, ExprNode* operand) {
  auto* node = take_node<UnaryNode>(state, node_class);
  node->operand = operand;
  return node;
}

BinaryNode* make_binary_node(StateBlock* state, const NodeClass* node_class, ExprNode* left, ExprNode* right) {
  auto* node = take_node<BinaryNode>(state, node_class);
  node->left = left;
  node->right = right;
  return node;
}

VariadicNode* make_variadic_node(StateBlock* state, const NodeClass* node_class, std::uint32_t count) {
  // Three arguments take 8 + 4 * 3 = 20 bytes; each argument starts null for the caller to fill.
  auto* node = static_cast<VariadicNode*>(alloc_block(state, variadic_node_size(count)));
  node->node_class = node_class;
  node->count = count;
  for (std::uint32_t i = 0; i < count; ++i) node->arguments[i] = nullptr;
  return node;
}

ListNode* make_list_node(StateBlock* state, ExprNode* item) {
  auto* node = take_node<ListNode>(state, &ListNodeClass);
  node->next = nullptr;
  node->item = item;
  return node;
}

AssignmentNode* make_assignment_node(StateBlock* state, VariableCell* cell, ExprNode* right) {
  auto* node = take_node<AssignmentNode>(state, &AssignmentNodeClass);
  node->cell = cell;
  node->right = right;
  return node;
}

PlotStatementNode* make_plot_statement_node(StateBlock* state, const PlotCommandRecord* command,
                                            ExprNode* expression) {
  auto* node = take_node<PlotStatementNode>(state, &PlotStatementMarker);
  node->command = command;
  node->expression = expression;
  return node;
}

StatusNode* make_status_node(StateBlock* state, std::uint32_t status) {
  auto* node = take_node<StatusNode>(state, &StatusNodeClass);
  node->status = status;
  return node;
}

ErrorNode* make_error_node(StateBlock* state) { return take_node<ErrorNode>(state, &ErrorNodeClass); }

void release_nothing(StateBlock*, ExprNode*) {}

void release_constant(StateBlock* state, ExprNode* node) { give_back<ConstantNode>(state, node); }

void release_status(StateBlock* state, ExprNode* node) { give_back<StatusNode>(state, node); }

void release_unary(StateBlock* state, ExprNode* node) {
  // The operand is read before give_back, as the node's memory belongs to the pool afterwards.
  ExprNode* operand = static_cast<UnaryNode*>(node)->operand;
  give_back<UnaryNode>(state, node);
  release_node(state, operand);
}

void release_binary(StateBlock* state, ExprNode* node) {
  auto* binary = static_cast<BinaryNode*>(node);
  ExprNode* left = binary->left;
  ExprNode* right = binary->right;
  give_back<BinaryNode>(state, node);
  release_node(state, right);
  release_node(state, left);
}

void release_variadic(StateBlock* state, ExprNode* node) {
  auto* variadic = static_cast<VariadicNode*>(node);
  // Counts down from count - 1 to 0, so a count of 0 releases nothing; count is read while the
  // block is still held.
  for (std::uint32_t i = variadic->count; i-- > 0;) release_node(state, variadic->arguments[i]);
  free_block(state, node, variadic_node_size(variadic->count));
}

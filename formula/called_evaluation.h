// Evaluation of classes whose value comes from their called routine: the
// operands are evaluated (left before right) and handed to the class's
// `apply` slot through the bridges, so the interpreter and compiled code run
// the same instructions.
#pragma once

#include "formula/expr_node.h"

long double evaluate_unary_apply(StateBlock* state, const ExprNode* node);   // UnaryNode
long double evaluate_binary_apply(StateBlock* state, const ExprNode* node);  // BinaryNode

// The fold and fold_number slots of the node classes.
//
// A fold builds a fresh tree and never changes its source. It gives back a
// constant (class ConstantNodeClass, the value beside it, no node) or a node:
// a new tree, or a shared symbolic cell. Children are folded in predicate
// form; a child that folds to a constant is boxed into a new ConstantNode
// when its parent is rebuilt. Constant values are worked out by the classes'
// own evaluate routines, so folding computes exactly what evaluation does.
#pragma once

#include "formula/expr_node.h"

struct RenderFrame;

// Values. Text, tuples, assignments and error nodes have no value: they fold
// to the undefined constant (NaN).
FoldResult fold_constant_node(StateBlock* state, const ExprNode* node);    // the value
FoldResult fold_constant_record(StateBlock* state, const ExprNode* node);  // the value
FoldResult fold_variable_cell(StateBlock* state, const ExprNode* node);    // the cell when bound, else its value
FoldResult fold_undefined(StateBlock* state, const ExprNode* node);        // NaN
FoldResult fold_status_node(StateBlock* state, const ExprNode* node);      // a new StatusNode, same status

// Operators and functions (one routine for both forms).
FoldResult fold_add(StateBlock* state, const ExprNode* node);     // with the constant re-association
FoldResult fold_binary(StateBlock* state, const ExprNode* node);  // every other BinaryNode class but relations and &
FoldResult fold_unary(StateBlock* state, const ExprNode* node);   // every UnaryNode class

// Relations (=, <, <=) and `&`.
FoldResult fold_relation(StateBlock* state, const ExprNode* node);         // StatusNode, or an equal node
FoldResult fold_relation_number(StateBlock* state, const ExprNode* node);  // right - left
FoldResult fold_and(StateBlock* state, const ExprNode* node);              // OR of two statuses, or an & node
FoldResult fold_and_number(StateBlock* state, const ExprNode* node);       // always an & node

// Argument-list forms: three folded arguments, missing ones 0, later ones
// dropped; never a constant.
FoldResult fold_coordinate_form(StateBlock* state, const ExprNode* node);  // vector, rectangular, cylindrical, spherical
FoldResult fold_near(StateBlock* state, const ExprNode* node);             // a FoldedNearClass node in the plot's axis order

// r, theta, rho and phi: a fresh tree over the x, y and z cells themselves.
FoldResult fold_derived_coordinate(StateBlock* state, const ExprNode* node);

// What folding `near` makes: its arguments in the plot's axis order, and an
// apply routine that marks the one sample cell holding the point.
extern const NodeClass FoldedNearClass;

// Moves the components of a folded `vector` root into the plot's axis order
// (slots 1, 2, 3 of the frame); any other root is left alone. Changes the
// node in place: it is a fresh fold result.
void permute_coord_children(StateBlock* state, ExprNode* tree, const RenderFrame* frame);

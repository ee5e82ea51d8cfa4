// The entries of folding and compilation, used by the plot driver and the
// mesher: fold a tree with the cells' binding flags, compile the folded tree
// into x87 code that runs once per sample (code_entry.h runs it).
#pragma once

#include "formula/code_buffer.h"
#include "formula/expr_node.h"
#include "runtime/failure_code.h"

// The program's stop when a node that must be folded first reaches code
// generation (a derived coordinate).
inline constexpr FailureCode kFailUnfoldedNode = 0x840000C0;

// The root's fold (predicate form) or fold_number (number form); a constant
// result comes back boxed in a new ConstantNode. The source is not changed;
// the caller releases the result with its class's release.
ExprNode* fold_node(StateBlock* state, const ExprNode* tree);
ExprNode* fold_node_number(StateBlock* state, const ExprNode* tree);

// Code of the root's emit (predicate form) or emit_number (number form),
// ended by a return. It leaves what the root gives: one value, three values
// for a coordinate form, or a status in AX for the predicate form of a
// relation or `&`. A tree whose values do not add up (a coordinate form or a
// relation used as an operand, text in arithmetic) compiles to code giving
// the same shape filled with NaN: NaN values, or the NaN status (C0 C2 C3).
// The code addresses values inside the tree: keep the tree while it runs.
CodeBuffer* compile_node(StateBlock* state, const ExprNode* tree);
CodeBuffer* compile_node_number(StateBlock* state, const ExprNode* tree);

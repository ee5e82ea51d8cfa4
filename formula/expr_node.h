// ExprNode and NodeClass: the node model every formula tree shares.
//
// A node starts with the address of its class; the class is both the table of
// the node's operations and its type tag (kinds are told apart by comparing
// class addresses, never by a switch). Operations are always called through
// the class.
#pragma once

#include <cstdint>

struct StateBlock;
struct NodeClass;
struct EmitState;  // code emission state: buffer, write position, bytes free

struct ExprNode {
  const NodeClass* node_class;
};

// What a fold gives back. When result_class is &ConstantNodeClass the fold is
// the constant `value` and no node was made (node is null); otherwise `node`
// is a fresh tree of class result_class (or a shared symbolic cell or grid).
// Whether a result is constant is decided by its class alone.
struct FoldResult {
  const NodeClass* result_class;
  ExprNode* node;
  long double value;
};

// Frees the node and releases its children; static nodes and cells do nothing.
using ReleaseRoutine = void (*)(StateBlock* state, ExprNode* node);
// The node's value now, at the unit's 64-bit precision.
using EvaluateRoutine = long double (*)(StateBlock* state, const ExprNode* node);
// Builds a folded copy; never changes the source tree.
using FoldRoutine = FoldResult (*)(StateBlock* state, const ExprNode* node);
// Appends the node's native code to the buffer being emitted.
using EmitRoutine = void (*)(StateBlock* state, const ExprNode* node, EmitState* emit);
// A called routine with the x87 convention: its operands on the floating-point
// stack (first deepest, last on top), replaced by its result(s); may change EAX,
// keeps every other register. Not callable as a C++ function.
using ApplyRoutine = void (*)();

// The class table. The first seven slots are the node operations in their
// fixed order; generated code calls the seventh through its address
// (FF 15 &node_class->apply), so the slot must stay where it is.
struct NodeClass {
  ReleaseRoutine release;          // null for the error class only
  EvaluateRoutine evaluate;
  FoldRoutine fold;                // predicate form
  FoldRoutine fold_number;         // number form
  EmitRoutine emit;                // predicate form
  EmitRoutine emit_number;         // number form
  ApplyRoutine apply;              // null for classes whose code is inline
  std::uint32_t apply_scratch;     // x87 registers `apply` uses beyond its operands
};

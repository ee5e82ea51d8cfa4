// TextNode: a counted text that is also an expression node (string literals,
// formatted numbers and document lines). Layout: class, 32-bit length, the
// bytes, one NUL; length + 9 bytes taken with alloc_rounded.
#pragma once

#include <cstdint>

#include "formula/expr_node.h"

struct TextNode : ExprNode {
  std::uint32_t length;  // bytes, without the terminating NUL
  char bytes[];          // `length` bytes, then NUL
};

// Class of every TextNode: release frees the node by its length; it has no
// value (evaluates to NaN), and folds and emits nothing.
extern const NodeClass TextNodeClass;

// Bytes a TextNode of `length` text bytes occupies.
constexpr std::uint32_t text_node_size(std::uint32_t length) { return length + 9; }

// A new TextNode holding a copy of `length` bytes (which need not end in NUL).
TextNode* make_text_node(StateBlock* state, const char* bytes, std::uint32_t length);

// Gives a TextNode back to the pool (what TextNodeClass's release does).
void free_text_node(StateBlock* state, TextNode* text);

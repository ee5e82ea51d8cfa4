/*
 * Builds and frees TextNodes. make_text_node takes text_node_size(length) bytes from
 * alloc_rounded, copies the text and appends a NUL, and free_text_node returns the same size
 * computed from the stored length, so length must not change after creation.
 */
#include "formula/text_node.h"

#include <cstring>

#include "formula/emit_routines.h"
#include "formula/fold_routines.h"
#include "formula/node_memory.h"
#include "runtime/pool_allocator.h"

namespace {

void release_text(StateBlock* state, ExprNode* node) { free_text_node(state, static_cast<TextNode*>(node)); }

// A text has no value: in arithmetic or as a statement's value it is undefined.
long double evaluate_text(StateBlock*, const ExprNode*) { return kUndefinedValue; }

}  // namespace

extern const NodeClass TextNodeClass = {
    release_text, evaluate_text, fold_undefined, fold_undefined, emit_nothing, emit_nothing, nullptr, 0};

TextNode* make_text_node(StateBlock* state, const char* bytes, std::uint32_t length) {
  auto* text = static_cast<TextNode*>(alloc_rounded(state, text_node_size(length)));
  text->node_class = &TextNodeClass;
  text->length = length;
  // The guard lets an empty text pass a null pointer, since memcpy requires valid pointers even
  // for zero bytes.
  if (length != 0) std::memcpy(text->bytes, bytes, length);
  text->bytes[length] = '\0';
  return text;
}

void free_text_node(StateBlock* state, TextNode* text) { free_rounded(state, text, text_node_size(text->length)); }

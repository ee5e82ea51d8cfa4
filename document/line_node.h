// LineNode: one non-empty line of a graph document in a doubly linked list.
// A document is the chain from its head; nodes and texts come from the pool.
#pragma once

#include <cstdint>

struct StateBlock;
struct TextNode;

struct LineNode {
  LineNode* next;
  LineNode* previous;
  TextNode* text;  // the line's bytes, without CR, LF or 0x1A
};

// Longest line a document may hold, in bytes.
inline constexpr std::uint32_t kMaxLineBytes = 0x8FFF;

// A list being built: appending keeps the tail at hand.
struct LineListBuilder {
  LineNode* head;
  LineNode* tail;
};

// Appends a new line holding a copy of `length` bytes.
void append_line(StateBlock* state, LineListBuilder* list, const char* bytes, std::uint32_t length);

// Gives the nodes and texts of a list back to the pool. Only for lists that
// nothing else refers to (a load that failed part-way).
void release_line_list(StateBlock* state, LineNode* head);

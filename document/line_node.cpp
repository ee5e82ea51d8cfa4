/*
 * Builds and frees doubly linked line lists whose nodes and texts come from the pool.
 */
#include "document/line_node.h"

#include "formula/text_node.h"
#include "runtime/pool_allocator.h"

void append_line(StateBlock* state, LineListBuilder* list, const char* bytes, std::uint32_t length) {
  LineNode* node = alloc_record<LineNode>(state);
  node->text = make_text_node(state, bytes, length);
  node->previous = list->tail;
  // With no tail yet the list is empty, so the new node becomes the head as well.
  if (list->tail != nullptr) {
    list->tail->next = node;
  } else {
    list->head = node;
  }
  list->tail = node;
}

void release_line_list(StateBlock* state, LineNode* head) {
  while (head != nullptr) {
    // next is read before the node goes back to the pool.
    LineNode* next = head->next;
    free_text_node(state, head->text);
    free_record(state, head);
    head = next;
  }
}

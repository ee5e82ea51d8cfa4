#include "render/display_list.h"

#include <bit>

#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

bool sorts_before(const DisplayListRecord* a, const DisplayListRecord* b) {
  return a->key > b->key || (a->key == b->key && a->kind < b->kind);
}

// A record from the kind's arena, or null once the plot's budget is spent:
// from then on every record of the plot is dropped. The budget holds the
// record together with the entry that sorts it at the flush.
void* take_record(StateBlock* state, PlotArena* arena, std::uint32_t size) {
  const std::uint32_t charge = size + sizeof(DisplayListEntry);
  if (state->display_list_dropped != 0 ||
      std::uint64_t{state->display_list_bytes} + charge > display_list_budget(state)) {
    ++state->display_list_dropped;
    return nullptr;
  }
  if (arena->record_size == 0) open_plot_arena(arena, size);
  state->display_list_bytes += charge;
  return take_arena_record(state, arena);
}

void link_before(StateBlock* state, DisplayListRecord* record, DisplayListRecord* following) {
  record->next = following;
  record->prev = following->prev;
  following->prev = record;
  if (record->prev == nullptr) {
    state->display_list_head = record;
  } else {
    record->prev->next = record;
  }
}

void append(StateBlock* state, DisplayListRecord* record) {
  record->next = nullptr;
  record->prev = state->display_list_tail;
  state->display_list_tail->next = record;
  state->display_list_tail = record;
}

// Records are gathered unsorted and put in order once, at the flush. Where
// a record lands among records of its own key and kind depends on the one
// inserted before it, as a walk from that record through a sorted list
// would place it: just before it when the two are equal; at the end of its
// equals when it comes from a record that sorts after them; at their start
// when it comes from one that sorts before them. The gathered list keeps
// exactly that relative order among equals (prepended records first,
// appended ones last), so a stable sort at the flush gives the order that
// such a walk gives, at n log n instead of n squared.
void gather_record(StateBlock* state, DisplayListRecord* record) {
  DisplayListRecord* cursor = state->display_list_cursor;
  state->display_list_cursor = record;
  ++state->display_list_count;
  if (cursor == nullptr) {
    record->next = record->prev = nullptr;
    state->display_list_head = state->display_list_tail = record;
  } else if (sorts_before(record, cursor)) {
    append(state, record);
  } else if (sorts_before(cursor, record)) {
    link_before(state, record, state->display_list_head);
  } else {
    link_before(state, record, cursor);
  }
}

float larger(float a, float b) { return b > a ? b : a; }

// Copies a vertex without its list link.
void copy_vertex(ScreenVertex* to, const ScreenVertex* from) {
  *to = *from;
  to->next = nullptr;
}

// Copies an edge's prepared fields, pointing it at two vertex copies.
void copy_edge(EdgeRecord* to, const EdgeRecord* from, ScreenVertex* first, ScreenVertex* second) {
  *to = *from;
  to->link = nullptr;
  to->next = nullptr;
  to->first_vertex = first;
  to->second_vertex = second;
}

ScreenVertex* end_shared_with(const EdgeRecord* edge, const EdgeRecord* other) {
  const ScreenVertex* first = edge->first_vertex;
  return first == other->first_vertex || first == other->second_vertex ? edge->first_vertex : edge->second_vertex;
}

ScreenVertex* other_end(const EdgeRecord* edge, const ScreenVertex* end) {
  return edge->first_vertex == end ? edge->second_vertex : edge->first_vertex;
}

void release_records(StateBlock* state) {
  close_plot_arena(state, &state->display_list_triangles);
  close_plot_arena(state, &state->display_list_segments);
  open_plot_arena(&state->display_list_triangles, sizeof(DisplayTriangle));
  open_plot_arena(&state->display_list_segments, sizeof(DisplaySegment));
  state->display_list_head = nullptr;
  state->display_list_cursor = nullptr;
  state->display_list_tail = nullptr;
  state->display_list_count = 0;
  state->display_list_bytes = 0;
  state->display_list_dropped = 0;
}

}  // namespace

std::uint32_t depth_key(float depth) { return std::bit_cast<std::uint32_t>(depth == 0.0f ? 0.0f : depth); }

std::uint32_t display_list_budget(const StateBlock* state) {
  return state->display_list_budget != 0 ? state->display_list_budget : kDisplayListBudget;
}

void insert_segment_record(StateBlock* state, const EdgeRecord* edge) {
  auto* record = static_cast<DisplaySegment*>(take_record(state, &state->display_list_segments, sizeof(DisplaySegment)));
  if (record == nullptr) return;
  record->header.key = depth_key(larger(edge->first_vertex->depth, edge->second_vertex->depth));
  record->header.kind = kDisplaySegment;
  copy_edge(&record->edge, edge, nullptr, nullptr);
  gather_record(state, &record->header);
}

void insert_triangle_record(StateBlock* state, const TriangleRecord* triangle) {
  auto* record =
      static_cast<DisplayTriangle*>(take_record(state, &state->display_list_triangles, sizeof(DisplayTriangle)));
  if (record == nullptr) return;
  // The first edge's two ends are copied first, then the second edge's
  // other end; the third edge joins the first edge's remaining end to it.
  const EdgeRecord* const* edges = triangle->edges;
  const ScreenVertex* shared = end_shared_with(edges[0], edges[1]);
  const ScreenVertex* third = other_end(edges[1], shared);
  ScreenVertex* copies = record->vertices;
  copy_vertex(&copies[0], edges[0]->first_vertex);
  copy_vertex(&copies[1], edges[0]->second_vertex);
  copy_vertex(&copies[2], third);
  ScreenVertex* shared_copy = shared == edges[0]->first_vertex ? &copies[0] : &copies[1];
  ScreenVertex* remaining_copy = shared == edges[0]->first_vertex ? &copies[1] : &copies[0];
  copy_edge(&record->edges[0], edges[0], &copies[0], &copies[1]);
  copy_edge(&record->edges[1], edges[1], shared_copy, &copies[2]);
  copy_edge(&record->edges[2], edges[2], remaining_copy, &copies[2]);
  record->triangle = *triangle;
  record->triangle.link = nullptr;
  for (int i = 0; i < 3; ++i) record->triangle.edges[i] = &record->edges[i];

  record->header.key = depth_key(larger(larger(copies[0].depth, copies[1].depth), copies[2].depth));
  record->header.kind = kDisplayTriangle;
  gather_record(state, &record->header);
}

void flush_display_list(StateBlock* state) {
  order_display_list(state);
  for (DisplayListRecord* record = state->display_list_head; record != nullptr; record = record->next) {
    if (record->kind == kDisplaySegment) {
      if (state->draw_line_hook != nullptr) state->draw_line_hook(state, &reinterpret_cast<DisplaySegment*>(record)->edge);
    } else {
      fill_triangle(state, &reinterpret_cast<DisplayTriangle*>(record)->triangle);
    }
  }
  release_records(state);
}

void clear_display_list(StateBlock* state) { release_records(state); }

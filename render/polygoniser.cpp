#include "render/polygoniser.h"

#include <cmath>

#include "render/case_table.h"
#include "render/graph_record.h"
#include "render/polygoniser_colour.h"
#include "render/polygoniser_root.h"
#include "render/screen_vertex.h"

namespace {

// Which neighbours of a sample exist: a sample in the first slice, row or
// column has no previous sample along that slot.
struct Neighbours {
  bool slice;
  bool row;
  bool column;
};

constexpr Neighbours kAllNeighbours = {true, true, true};

ItemBlock* column_neighbour(const RenderFrame* frame, ItemBlock* block, int step) {
  return reinterpret_cast<ItemBlock*>(reinterpret_cast<std::uint8_t*>(block) +
                                      step * static_cast<std::int32_t>(frame->sample_stride));
}

bool pairs_equal(const std::uint8_t* a, const std::uint8_t* b) { return a[0] == b[0] && a[1] == b[1]; }

void copy_pair(std::uint8_t* to, const std::uint8_t* from) {
  to[0] = from[0];
  to[1] = from[1];
}

// A cut vertex at the given picture coordinates (slot 1, 2, 3), projected at once.
ScreenVertex* make_vertex(RenderFrame* frame, float slot1, float slot2, float slot3) {
  auto* vertex = static_cast<ScreenVertex*>(take_arena_record(frame->state, &frame->vertices));
  *vertex = ScreenVertex{};
  vertex->*frame->slot_world_fields[0] = slot1;
  vertex->*frame->slot_world_fields[1] = slot2;
  vertex->*frame->slot_world_fields[2] = slot3;
  frame->projector(frame->state, frame->matrix, vertex);
  return vertex;
}

void give_vertex(RenderFrame* frame, ScreenVertex*& vertex) {
  if (vertex == nullptr) return;
  give_arena_record(&frame->vertices, vertex);
  vertex = nullptr;
}

// A new sample's slot-1 and slot-2 cuts travel to the next slice in sweep order.
void append_carry(RenderFrame* frame, ScreenVertex* x_vertex, ScreenVertex* y_vertex) {
  auto* node = static_cast<CarryNode*>(take_arena_record(frame->state, &frame->carry_nodes));
  node->next = nullptr;
  node->x_vertex = x_vertex;
  node->y_vertex = y_vertex;
  if (frame->queue_tail == nullptr) {
    frame->queue_head = node;
  } else {
    frame->queue_tail->next = node;
  }
  frame->queue_tail = node;
}

void take_carry(RenderFrame* frame, ItemBlock* block) {
  CarryNode* node = frame->queue_head;
  if (node == nullptr) return;  // nothing was carried: the edges stay uncut
  frame->queue_head = node->next;
  if (frame->queue_head == nullptr) frame->queue_tail = nullptr;
  block->x10 = node->x_vertex;
  block->y10 = node->y_vertex;
  give_arena_record(&frame->carry_nodes, node);
}

// The cuts of the block's column move one row on: what was this row's is now
// the previous row's, and the previous slice's slot-1 cut moves to the frame.
void shift_vertices(RenderFrame* frame, ItemBlock* block) {
  block->z10 = block->z11;
  block->z11 = nullptr;
  frame->x01 = block->x11;
  block->x11 = nullptr;
  frame->x00 = block->x10;
  block->x10 = nullptr;
}

void find_slice_cut(RenderFrame* frame, int item, ItemBlock* block) {
  float root;
  if (find_edge_root_z(frame, item, block, &root)) {
    block->z11 = make_vertex(frame, block->sample->scaled, frame->row->scaled, root);
  }
}

void emit_polygon(RenderFrame* frame, ScreenVertex* const* vertices, int count) {
  for (int i = 0; i < count; ++i) {
    if (vertices[i] == nullptr) return;
  }
  for (int i = 1; i + 1 < count; ++i) emit_cell_triangle(frame, vertices[0], vertices[i], vertices[i + 1]);
  if ((frame->flags & kGraphMesh) != 0) {
    for (int i = 0; i < count; ++i) frame->sink->draw_outline(frame, vertices[i], vertices[(i + 1) % count]);
  }
}

// Looks the cell up in the case table and draws its polygons.
void draw_cell(RenderFrame* frame, ItemBlock* block, ItemBlock* previous) {
  const unsigned corners = (block->current_pair[1] << 0) | (block->previous_row_pair[1] << 1) |
                           (previous->current_pair[1] << 2) | (previous->previous_row_pair[1] << 3) |
                           (block->current_pair[0] << 4) | (block->previous_row_pair[0] << 5) |
                           (previous->current_pair[0] << 6) | (previous->previous_row_pair[0] << 7);
  const CaseTableEntry& entry = kCaseTable[(corners ^ static_cast<unsigned>(frame->parity)) & 0xFF];
  if (entry.polygon_count == 0) return;
  if (entry.swap_colours != 0) {
    const std::uint32_t first = frame->face_colours[0];
    frame->face_colours[0] = frame->face_colours[1];
    frame->face_colours[1] = first;
  }
  ScreenVertex* const edges[kCellEdgeCount] = {
      block->x11, frame->x01,     block->x10, frame->x00,       // X11 X01 X10 X00
      block->y11, previous->y11,  block->y10, previous->y10,    // Y11 Y01 Y10 Y00
      block->z11, block->z10,     previous->z11, previous->z10  // Z11 Z10 Z01 Z00
  };
  const std::uint8_t* names = entry.edges;
  for (int p = 0; p < entry.polygon_count; ++p) {
    const int count = entry.polygon_sizes[p];
    ScreenVertex* vertices[kMaxPolygonVertices];
    for (int i = 0; i < count; ++i) vertices[i] = edges[names[i]];
    emit_polygon(frame, vertices, count);
    names += count;
  }
}

// The steps every visit shares once the vertices have moved on: the cuts on
// the slot-1 and slot-2 edges ending here, the carry queue, and (when
// `draw`) the cell behind the sample. Neighbours that do not exist take no
// part in any comparison.
void finish_visit(RenderFrame* frame, int item, ItemBlock* block, std::uint8_t sign, Neighbours has, bool draw) {
  ItemBlock* previous = has.column ? column_neighbour(frame, block, -1) : nullptr;
  float root;
  if (has.column && sign != previous->current_pair[1] && find_edge_root_x(frame, item, block, &root)) {
    block->x11 = make_vertex(frame, root, frame->row->scaled, frame->slice_scaled);
  }
  block->y11 = nullptr;
  if (has.row && sign != block->previous_row_pair[1] && find_edge_root_y(frame, item, block, &root)) {
    block->y11 = make_vertex(frame, block->sample->scaled, root, frame->slice_scaled);
  }

  // The previous slice carried this sample's cuts when its sign there
  // differed from the previous row's or the previous column's.
  const std::uint8_t before = block->current_pair[0];
  if (has.slice && ((has.row && before != block->previous_row_pair[0]) ||
                    (has.column && before != previous->current_pair[0]))) {
    take_carry(frame, block);
  }
  if ((has.row && sign != block->previous_row_pair[1]) || (has.column && sign != previous->current_pair[1])) {
    append_carry(frame, block->x11, block->y11);
  }

  if (draw) {
    choose_face_colours(frame, item, block);
    draw_cell(frame, block, previous);
    // No later cell uses these cuts.
    give_vertex(frame, frame->x00);
    give_vertex(frame, previous->y10);
    give_vertex(frame, previous->z10);
  }
  if (has.column) copy_pair(previous->previous_row_pair, previous->current_pair);
}

// A sample whose flag byte still holds start marks: the same work as the
// entries, restricted to the neighbours that exist. Only an inner sample of
// the last column has a cell to draw.
void polygonise_marked_sample(RenderFrame* frame, int item, ItemBlock* block, std::uint8_t* flag, std::uint8_t sign) {
  const std::uint8_t marks = *flag;
  const Neighbours has = {(marks & kMarkNotVisited) == 0, (marks & kMarkFirstRow) == 0,
                          (marks & kMarkFirstColumn) == 0};
  const bool last_column = (marks & kMarkLastColumn) != 0;

  *flag = static_cast<std::uint8_t>((marks & ~(kMarkNotVisited | 1)) | sign);
  block->row_byte = sign;
  copy_pair(block->previous_row_pair, block->current_pair);
  block->current_pair[0] = marks & 1;  // the first slice counts the slice before it as sign 0
  block->current_pair[1] = sign;

  if (!has.row) {
    block->x10 = nullptr;
    block->y10 = nullptr;
    block->y11 = nullptr;
    frame->x00 = nullptr;
  }
  if (!has.column || !has.slice) {
    block->y10 = nullptr;
    block->y11 = nullptr;
  }

  // Force this column's visit in the next row (and the next column's) when
  // a sign around the sample differs from it.
  const bool differs = (has.slice && block->current_pair[0] != sign) ||
                       (has.row && block->previous_row_pair[1] != sign) ||
                       (has.slice && has.row && block->previous_row_pair[0] != sign);
  if (differs) {
    block->row_byte = kRowByteForced;
    if (!last_column) column_neighbour(frame, block, 1)->row_byte = kRowByteForced;
  } else if (has.column) {
    const ItemBlock* previous = column_neighbour(frame, block, -1);
    if (previous->current_pair[1] != sign || (has.slice && previous->current_pair[0] != sign) ||
        (has.row && previous->previous_row_pair[1] != sign) ||
        (has.slice && has.row && previous->previous_row_pair[0] != sign)) {
      block->row_byte = kRowByteForced;
    }
  }

  shift_vertices(frame, block);
  if (has.slice && block->current_pair[0] != sign) find_slice_cut(frame, item, block);
  finish_visit(frame, item, block, sign, has, last_column && has.slice && has.row && has.column);
}

}  // namespace

float picture_coordinate(const RenderFrame* frame, int slot, long double value) {
  return static_cast<float>((value - frame->centre[slot]) * frame->scale[slot]);
}

void polygonise_cells(RenderFrame* frame, int item, ItemBlock* block, std::uint8_t* flag, std::uint8_t sign) {
  const std::uint8_t before = *flag;
  if (before > 1) {
    polygonise_marked_sample(frame, item, block, flag, sign);
    return;
  }
  *flag = sign;
  // Both this column and the next are visited again in the next row.
  block->row_byte = kRowByteForced;
  column_neighbour(frame, block, 1)->row_byte = kRowByteForced;
  copy_pair(block->previous_row_pair, block->current_pair);
  block->current_pair[0] = before;
  block->current_pair[1] = sign;
  shift_vertices(frame, block);
  find_slice_cut(frame, item, block);
  finish_visit(frame, item, block, sign, kAllNeighbours, true);
}

void polygonise_row_change(RenderFrame* frame, int item, ItemBlock* block, std::uint8_t sign) {
  std::uint8_t old_pair[2];
  copy_pair(old_pair, block->current_pair);
  copy_pair(block->previous_row_pair, block->current_pair);
  block->current_pair[0] = sign;
  block->current_pair[1] = sign;
  block->row_byte = sign;
  if (!pairs_equal(column_neighbour(frame, block, -1)->current_pair, block->current_pair)) {
    block->row_byte = kRowByteForced;
  }
  if (!pairs_equal(old_pair, block->current_pair)) column_neighbour(frame, block, 1)->row_byte = kRowByteForced;
  shift_vertices(frame, block);
  finish_visit(frame, item, block, sign, kAllNeighbours, true);
}

namespace {

bool solve_edge(RenderFrame* frame, int item, int slot, SampleRecord* column, EdgeSamples* edge, float* picture) {
  long double values[3];
  frame->source->edge_values(frame, item, slot, column, values);
  edge->value_a = values[0];
  edge->value_m = values[1];
  edge->value_b = values[2];
  long double root;
  if (!find_three_point_root(*edge, frame->double_step[slot], &root)) return false;
  const float result = picture_coordinate(frame, slot, root);
  if (!std::isfinite(result)) return false;
  *picture = result;
  return true;
}

}  // namespace

bool find_edge_root_x(RenderFrame* frame, int item, ItemBlock* block, float* picture) {
  SampleRecord* column = block->sample;
  const auto* previous = reinterpret_cast<const SampleRecord*>(reinterpret_cast<const std::uint8_t*>(column) -
                                                               frame->sample_stride);
  EdgeSamples edge{previous->coordinate, column->midpoint, column->coordinate, 0, 0, 0};
  return solve_edge(frame, item, 0, column, &edge, picture);
}

bool find_edge_root_y(RenderFrame* frame, int item, ItemBlock* block, float* picture) {
  const RowRecord* previous = row_at(frame, frame->row_index - 1);
  EdgeSamples edge{previous->coordinate, frame->row->midpoint, frame->row->coordinate, 0, 0, 0};
  return solve_edge(frame, item, 1, block->sample, &edge, picture);
}

bool find_edge_root_z(RenderFrame* frame, int item, ItemBlock* block, float* picture) {
  EdgeSamples edge{frame->previous_slice_coordinate, frame->slice_midpoint, frame->slice_coordinate, 0, 0, 0};
  return solve_edge(frame, item, 2, block->sample, &edge, picture);
}

void emit_cell_triangle(RenderFrame* frame, ScreenVertex* v0, ScreenVertex* v1, ScreenVertex* v2) {
  if (v0 == nullptr || v1 == nullptr || v2 == nullptr) return;
  frame->sink->fill_triangle(frame, v0, v1, v2);
}

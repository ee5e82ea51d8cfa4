// The depth-sorted display list of parametric surfaces: their facets and
// mesh lines are collected during one plot, ordered far to near, and drawn
// back to front when the plot driver flushes the list (a painter's
// algorithm). Records are copies: the producer's vertices and edges may go
// away once a record is inserted.
//
// The list lives in the StateBlock (display_list_head, display_list_tail,
// display_list_cursor) and is empty between plots. Records are gathered
// unsorted while the mesher runs and put in order once, at the flush. They
// come from two arenas of pool chunks that the flush gives back, within a
// fixed memory budget per plot that also counts each record's sort entry:
// past it, further records are dropped and the plot goes on without them.
#pragma once

#include <cstdint>

#include "render/raster.h"
#include "render/triangle_fill.h"

struct StateBlock;

enum DisplayListKind : std::uint32_t { kDisplayTriangle = 0, kDisplaySegment = 1 };

// The list is ordered by key descending (the farthest first) and, at equal
// keys, by kind ascending (triangles before segments).
struct DisplayListRecord {
  DisplayListRecord* next;
  DisplayListRecord* prev;
  std::uint32_t key;   // bit pattern of the largest depth among the record's vertices
  std::uint32_t kind;  // DisplayListKind
};

// What the flush sorts in place of a record: the record's key (inverted),
// kind and place in the gathered list, as one number in drawing order. The
// entries live in pool chunks only while the flush orders the list.
struct DisplayListEntry {
  std::uint64_t order;
  DisplayListRecord* record;
};

// A mesh line: the prepared fields of its edge; the vertex pointers are not
// kept, as a prepared edge is drawn without them.
struct DisplaySegment {
  DisplayListRecord header;
  EdgeRecord edge;
};

// A facet: the triangle with its own three edges and three vertices, the
// edge and vertex pointers pointing inside the record.
struct DisplayTriangle {
  DisplayListRecord header;
  TriangleRecord triangle;
  EdgeRecord edges[3];
  ScreenVertex vertices[3];
};

// Bytes one plot's records and their sort entries may hold: a few hundred
// thousand facets, well inside the address space of a 32-bit process. A
// 400 x 400 mesh, its facets with their mesh lines, takes about 130 MiB.
inline constexpr std::uint32_t kDisplayListBudget = 144u << 20;

// The sort key of a depth: its bit pattern, compared as an unsigned number,
// which for depths that are not negative is their order (-0 counts as 0).
std::uint32_t depth_key(float depth);

// Copies a prepared edge (both vertex pointers valid) into a new segment
// record and inserts it; the key is the larger of its two vertices' depths.
void insert_segment_record(StateBlock* state, const EdgeRecord* edge);

// Copies a triangle whose three edges are prepared, with its edges and
// vertices, into a new triangle record and inserts it; the key is the
// largest of its three vertices' depths.
void insert_triangle_record(StateBlock* state, const TriangleRecord* triangle);

// Puts the gathered records in drawing order: key descending, triangles
// before segments at equal keys, and among equal records the order that
// inserting each one by a walk from the record inserted before it would
// give. The flush does it first; others call it to read the list in order.
void order_display_list(StateBlock* state);

// Orders the list, draws every record from the head (segments through the
// line slot, triangles through the triangle fill), then empties the list.
void flush_display_list(StateBlock* state);

// Empties the list without drawing it, and gives its memory back.
void clear_display_list(StateBlock* state);

// The budget in force: StateBlock.display_list_budget, or kDisplayListBudget
// while that is 0.
std::uint32_t display_list_budget(const StateBlock* state);

// RenderFrame: the working record of one plot, and the sample records of its
// sweep. The plot driver builds it on its own stack; the polygoniser, the
// compiled code and the drawers of one plot read it through
// StateBlock.plot_frame while that plot runs.
//
// Slots: after the depth ordering, slot 1 is the innermost axis of the sweep
// (the sample column), slot 2 the rows and slot 3 the slices. Arrays indexed
// by slot below run slot 1, slot 2, slot 3 at indices 0, 1, 2.
#pragma once

#include <cstdint>

#include "render/plot_arena.h"

struct AxisBlock;
struct GraphItem;
struct PlotPasses;
struct GraphRecord;
struct RenderFrame;
struct SampleRecord;
struct ScreenVertex;
struct StateBlock;

// Start marks of a row record's flag byte. Until a sample has been visited
// its byte holds marks instead of a sign (0 or 1), which forces the
// polygoniser's full path; the position marks stay for good.
inline constexpr std::uint8_t kMarkFirstColumn = 0x02;
inline constexpr std::uint8_t kMarkFirstRow = 0x04;
inline constexpr std::uint8_t kMarkNotVisited = 0x08;
inline constexpr std::uint8_t kMarkLastColumn = 0x10;

// An item block's row byte when the column's next visit is forced.
inline constexpr std::uint8_t kRowByteForced = 0xFF;

// Inequality regions of an item (GraphItem region byte).
inline constexpr std::uint8_t kRegionAtMost = 0xFF;    // <=
inline constexpr std::uint8_t kRegionLessThan = 0x7F;  // <

// One item's state at one column of the sweep. The signs are 0 or 1; a pair
// holds the sign in the previous slice, then in this slice. Each vertex
// pointer is the cut on one edge ending at this column, or null.
struct ItemBlock {
  std::uint8_t row_byte;              // this column's sign in the previous row, or kRowByteForced
  std::uint8_t previous_row_pair[2];  // this column in the previous row
  std::uint8_t current_pair[2];       // this column in this row
  SampleRecord* sample;               // the record that holds this block
  ScreenVertex* z11;                  // slot-3 edge at this column and row
  ScreenVertex* x11;                  // slot-1 edge ending here, this row, this slice
  ScreenVertex* x10;                  // the same edge one slice back (from the carry queue)
  ScreenVertex* y11;                  // slot-2 edge ending at this row, this column, this slice
  ScreenVertex* y10;                  // the same edge one slice back (from the carry queue)
  ScreenVertex* z10;                  // z11 of the previous row
};

// One column of slot 1. Compiled code receives a pointer to a record and
// reads slot 1's coordinate from the double it points at; pointing it at
// `midpoint` evaluates the mid-point instead. One ItemBlock per item follows
// the record, in item order.
struct SampleRecord {
  double coordinate;
  float scaled;     // picture coordinate on slot 1
  double midpoint;  // between this column and the previous one (column 0: its own coordinate)
};

// One row of slot 2, kept for the whole plot. One flag byte per column per
// item follows the record: all items of column 0, then of column 1, and so
// on. A byte holds the sample's sign in the previous slice once the sample
// has been visited, start marks before.
struct RowRecord {
  double coordinate;
  float scaled;
  double midpoint;  // between this row and the previous one (row 0: its own coordinate)
};

// Queue node carrying one sample's slot-1 and slot-2 cuts to the next slice.
struct CarryNode {
  CarryNode* next;
  ScreenVertex* x_vertex;
  ScreenVertex* y_vertex;
};

// How the sweep reads an item's signs and values, and draws vector items.
// The plot driver supplies compiled code; tests supply plain arrays.
// Item numbers index RenderFrame.items.
struct SampleSource {
  // Before each slice and each row (the frame's slice or row fields are set),
  // and after each; the plot folds and compiles its per-slice and per-row
  // code here and frees it again.
  void (*begin_slice)(RenderFrame* frame);
  void (*begin_row)(RenderFrame* frame);
  void (*end_row)(RenderFrame* frame);
  void (*end_slice)(RenderFrame* frame);
  // The item's sign (0 or 1) at the given column of the current row and slice.
  std::uint8_t (*sample_sign)(RenderFrame* frame, int item, SampleRecord* column);
  // The item's number function on one edge ending at the given column of the
  // current row and slice, along slot 0, 1 or 2 (slot 1, 2, 3): the values at
  // the previous sample, the mid-point and this sample, in that order.
  void (*edge_values)(RenderFrame* frame, int item, int slot, SampleRecord* column, long double values[3]);
  // The surface colour expression at the given point (one coordinate per slot).
  long double (*colour_expression_value)(RenderFrame* frame, const double point[3]);
  // A vector item at the given column of the current row and slice.
  void (*draw_vector)(RenderFrame* frame, int item, SampleRecord* column);
};

// Where the polygoniser's triangles and mesh outlines go. Colours are
// palette indices: frame->face_colours.
struct CellSink {
  void (*fill_triangle)(RenderFrame* frame, ScreenVertex* v0, ScreenVertex* v1, ScreenVertex* v2);
  void (*draw_outline)(RenderFrame* frame, ScreenVertex* from, ScreenVertex* to);
};

// Item bytes the sweep reads, copied from the GraphItem list in list order.
struct SweepItem {
  GraphItem* item;      // null in tests
  std::uint8_t region;  // 0, kRegionAtMost or kRegionLessThan
  std::uint8_t vector;  // 0xFF for a vector item
  std::uint8_t reserved[2];
};

// The colour rule of the cells of equations, resolved once per plot.
enum SurfaceColourKind : std::uint8_t {
  kSurfaceColourFixed,         // fixed_index (also the steepness placeholder 22)
  kSurfaceColourByHeight,      // from the cell centre's z
  kSurfaceColourByExpression,  // from the colour expression at the cell centre
};

struct SurfaceColourPlan {
  SurfaceColourKind kind;
  std::uint8_t z_slot;  // 0..2: the slot that carries z
  std::uint8_t reserved[2];
  std::uint32_t fixed_index;
  double saved_z_minimum;  // the z range and count as built, for colour by height
  double saved_z_maximum;
  std::int32_t saved_z_count;
};

// Routine that projects a list of vertices linked through their next field.
using VertexProjector = void (*)(StateBlock* state, const float* matrix, ScreenVertex* first);

struct RenderFrame {
  std::int32_t parity;  // 0 or 0xFF, XORed into every case index
  VertexProjector projector;
  std::uint8_t flags;             // the record's flags (kGraph...), plus kPlotFlagArrowheads
  std::uint8_t vector_alignment;  // 0 centre, 1 tip, 3 tail
  std::uint8_t reserved[2];
  AxisBlock* axis_slots[3];
  std::uint8_t slot_axes[3];  // the axis of each slot: 0 x, 1 y, 2 z
  std::uint8_t reserved_axes;
  double* slot_values[3];                          // value field of each slot's variable cell
  float ScreenVertex::* slot_world_fields[3];      // which world coordinate each slot fills
  double centre[3];
  double scale[3];        // picture units per unit of the slot's variable
  double double_step[3];  // twice the sample step (bump and dip limit of root finding)
  double sweep_start[3];  // far end of the working range
  double sweep_end[3];    // near end
  double clip_box[3][2];  // working range widened by one step: low, high
  double arrowhead_sizes[2];
  double cell_box[5];     // slice low, high; row low, high; half the slot-1 step
  double box_far[3];      // saved range, far end
  double box_near[3];
  std::int32_t label_font_size;
  GraphRecord* record;
  const float* matrix;
  StateBlock* state;

  // The current slice and row.
  double slice_coordinate;
  double previous_slice_coordinate;  // 0 before the first slice
  double slice_midpoint;
  float slice_scaled;
  std::int32_t slice_index;
  std::int32_t row_index;
  RowRecord* row;  // the current row's record

  // Sample buffer: one SampleRecord per column, then one RowRecord per row.
  void* sample_buffer;
  std::uint32_t sample_buffer_size;
  std::uint32_t sample_stride;  // bytes from one SampleRecord to the next
  std::uint32_t row_stride;     // bytes from one RowRecord to the next
  SampleRecord* samples;
  RowRecord* rows;
  std::int32_t counts_less_one[3];

  CarryNode* queue_head;
  CarryNode* queue_tail;
  ScreenVertex* x01;  // the current cell's slot-1 cuts one row back
  ScreenVertex* x00;
  std::uint32_t face_colours[2];  // palette indices of the current cell

  std::int32_t item_count;
  SweepItem* items;
  SurfaceColourPlan surface_colour;
  const SampleSource* source;
  const CellSink* sink;
  void* sink_context;        // for the sink's own use
  const PlotPasses* passes;  // box, axes, mesher and segment drawers (render/plot_passes.h)
  PlotArena vertices;     // every ScreenVertex of the plot
  PlotArena carry_nodes;  // every CarryNode of the plot
};

// RenderFrame.flags: the record's flags (kGraphMesh, kGraphBox and the
// others of render/graph_record.h), plus this bit when arrowheads are on.
inline constexpr std::uint8_t kPlotFlagArrowheads = 0x80;

inline ItemBlock* item_block(SampleRecord* sample, int item) {
  return reinterpret_cast<ItemBlock*>(reinterpret_cast<std::uint8_t*>(sample) + sizeof(SampleRecord)) + item;
}

inline SampleRecord* sample_at(const RenderFrame* frame, int column) {
  return reinterpret_cast<SampleRecord*>(static_cast<std::uint8_t*>(static_cast<void*>(frame->samples)) +
                                         static_cast<std::uint32_t>(column) * frame->sample_stride);
}

inline RowRecord* row_at(const RenderFrame* frame, int row) {
  return reinterpret_cast<RowRecord*>(static_cast<std::uint8_t*>(static_cast<void*>(frame->rows)) +
                                      static_cast<std::uint32_t>(row) * frame->row_stride);
}

inline std::uint8_t* row_flag_bytes(RowRecord* row) {
  return reinterpret_cast<std::uint8_t*>(row) + sizeof(RowRecord);
}

/*
 * Lays out one zeroed buffer: a SampleRecord with one ItemBlock per item for each column, followed
 * by a RowRecord with one flag byte per column and item for each row. It then walks that buffer
 * slice by slice, row by row and column by column. Each visit asks frame->source for the item's
 * sign and calls the polygoniser only when that sign differs from the flag byte or from the
 * block's row byte; vector items are drawn at every sample instead. The calls run open, run,
 * close, and close also serves after a failed open, because open sets up the arenas and nulls the
 * pointers before any check.
 */
#include "render/plot_sweep.h"

#include <cmath>
#include <cstring>

#include "render/polygoniser.h"
#include "render/screen_vertex.h"
#include "runtime/pool_allocator.h"

namespace {

// Grids beyond these sizes are not drawn: their sample buffer would not fit
// the address space (the sweep itself would take hours).
constexpr int kMostSamplesLessOne = 0x100000;
constexpr int kMostItems = 0x10000;
constexpr std::uint64_t kLargestSampleBuffer = 0x10000000;

// For example, 13 becomes 20, which masks to 16; this keeps every stride a multiple of 8.
std::uint64_t round_up_to_8(std::uint64_t size) { return (size + 7) & ~std::uint64_t{7}; }

// Half the distance between two samples of a slot.
double half_step(const RenderFrame* frame, int slot) {
  // For example, from 0 to 10 with counts_less_one 4: 0.5 * 10 / 4 = 1.25.
  return 0.5L * std::fabs(static_cast<long double>(frame->sweep_end[slot]) - frame->sweep_start[slot]) /
         frame->counts_less_one[slot];
}

double coordinate_of(const RenderFrame* frame, int slot, int i) {
  return sweep_coordinate(frame->sweep_start[slot], frame->sweep_end[slot], i, frame->counts_less_one[slot]);
}

double midpoint(double previous, double current) {
  // The sum is formed in long double before it is halved.
  return static_cast<double>((static_cast<long double>(previous) + current) / 2);
}

void visit_column(RenderFrame* frame, SampleRecord* column, std::uint8_t* flags) {
  for (int item = 0; item < frame->item_count; ++item) {
    if (frame->items[item].vector != 0) {
      frame->source->draw_vector(frame, item, column);
      continue;
    }
    const std::uint8_t sign = frame->source->sample_sign(frame, item, column);
    ItemBlock* block = item_block(column, item);
    // The flag byte holds the sign from the previous slice, or start marks; any difference sends
    // the sample through the full cell update.
    if (flags[item] != sign) {
      polygonise_cells(frame, item, block, &flags[item], sign);
    } else if (block->row_byte != sign) {
      polygonise_row_change(frame, item, block, sign);
    }
  }
}

}  // namespace

double sweep_coordinate(double start, double end, int i, int count_less_one) {
  // For example, i = 1 of 4 from 0 to 10 gives f = 0.25 and a coordinate of 2.5; i =
  // count_less_one gives end exactly.
  const long double f = static_cast<long double>(i) / count_less_one;
  return static_cast<double>((1 - f) * start + f * end);
}

bool open_sample_sweep(RenderFrame* frame) {
  // These are cleared before any early return, so close_sample_sweep can run after a failed open.
  frame->sample_buffer = nullptr;
  frame->queue_head = nullptr;
  frame->queue_tail = nullptr;
  frame->x01 = nullptr;
  frame->x00 = nullptr;
  open_plot_arena(&frame->vertices, sizeof(ScreenVertex));
  open_plot_arena(&frame->carry_nodes, sizeof(CarryNode));
  for (int slot = 0; slot < 3; ++slot) {
    // A count under 1 means the axis has fewer than two samples.
    if (frame->counts_less_one[slot] < 1 || frame->counts_less_one[slot] > kMostSamplesLessOne) return false;
  }
  if (frame->item_count < 1 || frame->item_count > kMostItems) return false;
  const std::uint32_t columns = frame->counts_less_one[0] + 1;
  const std::uint32_t rows = frame->counts_less_one[1] + 1;
  const std::uint32_t items = frame->item_count;
  const std::uint64_t sample_stride = round_up_to_8(sizeof(SampleRecord) + items * sizeof(ItemBlock));
  const std::uint64_t row_stride = round_up_to_8(sizeof(RowRecord) + std::uint64_t{columns} * items);
  // The size is computed in 64 bits and capped, so the 32-bit stores below cannot truncate.
  const std::uint64_t size = columns * sample_stride + rows * row_stride;
  if (size > kLargestSampleBuffer) return false;
  frame->sample_stride = static_cast<std::uint32_t>(sample_stride);
  frame->row_stride = static_cast<std::uint32_t>(row_stride);
  frame->sample_buffer_size = static_cast<std::uint32_t>(size);
  // The buffer is zeroed so that every sign pair, row byte and cut pointer starts at zero or null.
  frame->sample_buffer = alloc_zeroed(frame->state, frame->sample_buffer_size);
  frame->samples = static_cast<SampleRecord*>(frame->sample_buffer);
  frame->rows = reinterpret_cast<RowRecord*>(static_cast<std::uint8_t*>(frame->sample_buffer) +
                                             columns * frame->sample_stride);

  for (int i = 0; i < static_cast<int>(columns); ++i) {
    SampleRecord* column = sample_at(frame, i);
    column->coordinate = coordinate_of(frame, 0, i);
    // The first sample has no previous one, so it serves as its own midpoint.
    column->midpoint = i == 0 ? column->coordinate : midpoint(sample_at(frame, i - 1)->coordinate, column->coordinate);
    column->scaled = picture_coordinate(frame, 0, column->coordinate);
    for (int item = 0; item < frame->item_count; ++item) item_block(column, item)->sample = column;
  }
  for (int j = 0; j < static_cast<int>(rows); ++j) {
    RowRecord* row = row_at(frame, j);
    row->coordinate = coordinate_of(frame, 1, j);
    row->midpoint = j == 0 ? row->coordinate : midpoint(row_at(frame, j - 1)->coordinate, row->coordinate);
    row->scaled = picture_coordinate(frame, 1, row->coordinate);
    std::uint8_t* flags = row_flag_bytes(row);
    for (std::uint32_t i = 0; i < columns; ++i) {
      std::uint8_t marks = kMarkNotVisited;
      if (j == 0) marks |= kMarkFirstRow;
      if (i == 0) marks |= kMarkFirstColumn;
      if (i == columns - 1) marks |= kMarkLastColumn;
      // Every item of the column gets the same marks.
      std::memset(flags + i * items, marks, items);
    }
  }
  return true;
}

void run_sample_sweep(RenderFrame* frame) {
  if (frame->sample_buffer == nullptr) return;
  const int columns = frame->counts_less_one[0] + 1;
  const double half_row_step = half_step(frame, 1);
  const double half_slice_step = half_step(frame, 2);
  frame->cell_box[4] = half_step(frame, 0);
  // With 0 here, the midpoint of slice 0 is z / 2.
  frame->previous_slice_coordinate = 0;
  for (int s = 0; s <= frame->counts_less_one[2]; ++s) {
    const double z = coordinate_of(frame, 2, s);
    frame->slice_index = s;
    frame->slice_coordinate = z;
    frame->cell_box[0] = z - half_slice_step;
    frame->cell_box[1] = z + half_slice_step;
    *frame->slot_values[2] = z;
    frame->slice_midpoint = midpoint(frame->previous_slice_coordinate, z);
    frame->slice_scaled = picture_coordinate(frame, 2, z);
    frame->source->begin_slice(frame);
    for (int r = 0; r <= frame->counts_less_one[1]; ++r) {
      RowRecord* row = row_at(frame, r);
      frame->row_index = r;
      frame->row = row;
      *frame->slot_values[1] = row->coordinate;
      frame->cell_box[2] = row->coordinate - half_row_step;
      frame->cell_box[3] = row->coordinate + half_row_step;
      frame->source->begin_row(frame);
      std::uint8_t* flags = row_flag_bytes(row);
      for (int c = 0; c < columns; ++c) visit_column(frame, sample_at(frame, c), flags + c * frame->item_count);
      frame->source->end_row(frame);
    }
    frame->source->end_slice(frame);
    frame->previous_slice_coordinate = z;
  }
}

void close_sample_sweep(RenderFrame* frame) {
  close_plot_arena(frame->state, &frame->vertices);
  close_plot_arena(frame->state, &frame->carry_nodes);
  frame->queue_head = nullptr;
  frame->queue_tail = nullptr;
  frame->x01 = nullptr;
  frame->x00 = nullptr;
  if (frame->sample_buffer != nullptr) free_block(frame->state, frame->sample_buffer, frame->sample_buffer_size);
  frame->sample_buffer = nullptr;
}

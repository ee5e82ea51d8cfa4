/*
 * Draws one graph record into the back buffer or another cell sink. plot_graph_into builds a
 * RenderFrame on the stack, applies the display and vector settings, orders the axes and draws the
 * far half of the box. It then binds and folds the formula cells. When the first item is
 * parametric it meshes every item; otherwise it sweeps them all. It finishes with the near half of
 * the box. StateBlock.plot_frame points at the frame only while folding and drawing run, and the
 * folds are released before it is cleared.
 */
#include "render/plot_graph.h"

#include <cmath>

#include "formula/code_buffer.h"
#include "formula/compile_node.h"
#include "formula/fold_routines.h"
#include "formula/node_kinds.h"
#include "formula/variable_cell.h"
#include "render/colour_codes.h"
#include "render/graph_record.h"
#include "render/plot_axes.h"
#include "render/plot_box.h"
#include "render/plot_cell_sink.h"
#include "render/plot_passes.h"
#include "render/plot_sample_source.h"
#include "render/plot_settings.h"
#include "render/plot_sweep.h"
#include "render/projection.h"
#include "runtime/gdi_wrappers.h"
#include "runtime/pool_allocator.h"
#include "runtime/stopwatch.h"
#include "shell/state_block.h"

namespace {

// Base arrowhead size, divided by the resolution and scaled down again for a parallel view.
constexpr long double kArrowheadSize = 0.02L;

// Indexed by axis, so that a slot reaches the world coordinate of its axis through
// slot_world_fields.
float ScreenVertex::* const kWorldFields[3] = {&ScreenVertex::world_x, &ScreenVertex::world_y,
                                               &ScreenVertex::world_z};

// The zoom factor of the view. Only the frame step's zoom keys change it
// from 1, and the picture scales take it from here.
long double plot_zoom(const StateBlock* state) { return state->zoom; }

// Axis labels are 6 points high: LOGPIXELSX * 6 / 72, the remainder rounded
// half up.
std::int32_t label_font_size(const StateBlock* state) {
  // The window DC is preferred; with neither DC present the size is 0.
  const HDC dc = state->window_dc != nullptr ? state->window_dc : state->backbuffer_dc;
  if (dc == nullptr) return 0;
  // At 100 pixels per inch: (600 + 36) / 72 = 8.
  return (call_get_device_caps(dc, LOGPIXELSX) * 6 + 36) / 72;
}

// The display settings, in the order their tables build on each other.
void apply_display_settings(StateBlock* state) {
  const VariableCell* cells = state->variable_cells;
  apply_contrast(state, cells[kCellContrast].value);
  apply_transparency(state, cells[kCellTransparency].value);
  apply_shading(state, cells[kCellShading].value);
  apply_highlight(state, cells[kCellHighlight].value);
  apply_surface_color(state, cells[kCellColor].value);
  apply_vectorshading(state, cells[kCellVectorShading].value);
  apply_vectorhighlight(state, cells[kCellVectorHighlight].value);
  apply_vectorcolor(state, cells[kCellVectorColor].value);
}

void read_vector_settings(StateBlock* state, RenderFrame* frame, bool perspective) {
  const VariableCell* cells = state->variable_cells;
  long double resolution = cells[kCellResolution].value;
  if (!(resolution >= 2)) resolution = 2;  // also NaN
  // With resolution 2 in perspective the size is 0.02 / 2 = 0.01; a parallel view divides that by
  // 11.
  const long double size = kArrowheadSize / resolution * (perspective ? 1 : kParallelFactor);
  frame->arrowhead_sizes[0] = frame->arrowhead_sizes[1] = static_cast<double>(size);
  const double arrowhead = cells[kCellVectorArrowhead].value;
  // Any nonzero value turns arrowheads on; NaN leaves them off.
  if (arrowhead != 0 && !std::isnan(arrowhead)) frame->flags |= kPlotFlagArrowheads;
  const double align = cells[kCellVectorAlign].value;
  // Positive gives 1 and negative gives 3; zero and NaN fail both tests and give 0.
  frame->vector_alignment = align > 0 ? 1 : align < 0 ? 3 : 0;
}

void order_axes(StateBlock* state, RenderFrame* frame, GraphRecord* record, bool perspective) {
  PlotAxisRange ranges[3];
  for (int axis = 0; axis < 3; ++axis) {
    const AxisBlock& block = record->axes[axis];
    ranges[axis] = {block.working_minimum, block.working_maximum, block.saved_minimum, block.saved_maximum,
                    block.scale, block.working_count};
  }
  // Elements 3 to 5 of the matrix are passed in; the frame's slot axes hold only after this call
  // returns.
  order_plot_axes(frame, frame->matrix + 3, ranges, plot_zoom(state), perspective);  // the depth row
  for (int slot = 0; slot < 3; ++slot) {
    // Each slot's axis block, its cell's value and its world field are looked up through the axis
    // assigned to that slot.
    AxisBlock* block = &record->axes[frame->slot_axes[slot]];
    frame->axis_slots[slot] = block;
    frame->slot_values[slot] = &block->cell->value;
    frame->slot_world_fields[slot] = kWorldFields[frame->slot_axes[slot]];
  }
}

// The colour rule of equation cells, from the applied surface colour code. A
// colour expression that is itself a named colour stands for that colour.
SurfaceColourPlan plan_surface_colour(const StateBlock* state, const RenderFrame* frame) {
  const ColourCode code = surface_colour_code(state);
  SurfaceColourPlan plan{};
  plan.kind = kSurfaceColourFixed;
  // By height needs the slot holding axis 2 and the saved z range, so order_axes must have run
  // first.
  if (code == kSurfaceByHeight) {
    const AxisBlock& z = frame->record->axes[2];
    plan.kind = kSurfaceColourByHeight;
    for (int slot = 0; slot < 3; ++slot) {
      if (frame->slot_axes[slot] == 2) plan.z_slot = static_cast<std::uint8_t>(slot);
    }
    plan.saved_z_minimum = z.saved_minimum;
    plan.saved_z_maximum = z.saved_maximum;
    plan.saved_z_count = z.saved_count;
  } else if (code == kSurfaceByExpression && state->surface_colour_expression != nullptr) {
    plan.kind = kSurfaceColourByExpression;
  } else if (code == kSurfaceBySteepness) {
    plan.fixed_index = kSteepnessPlaceholder;
  } else {
    plan.fixed_index = fixed_colour_index(code);
  }
  return plan;
}

void bind_plot_cells(StateBlock* state, RenderFrame* frame) {
  // axis_slots is filled by order_axes, so these bindings follow this view's slot order rather
  // than x, y, z.
  frame->axis_slots[0]->cell->binding_flags = 3;  // read from the sample record
  frame->axis_slots[1]->cell->binding_flags = 2;  // read from the cell
  frame->axis_slots[2]->cell->binding_flags = 2;
  state->variable_cells[kCellTime].binding_flags = 0;  // folded to its value
  state->variable_cells[kCellU].binding_flags = 2;
  state->variable_cells[kCellV].binding_flags = 2;
}

void fold_and_compile(StateBlock* state, RenderFrame* frame, GraphRecord* record) {
  for (GraphItem* item = record->items; item != nullptr; item = item->next) {
    // Both the folded tree and the numeric tree are permuted into the frame's slot order, and only
    // the numeric tree is compiled here. The slice and row fields start out empty.
    item->folded_tree = fold_node(state, item->expression);
    permute_coord_children(state, item->folded_tree, frame);
    item->folded_number_tree = fold_node_number(state, item->expression);
    permute_coord_children(state, item->folded_number_tree, frame);
    item->number_code = compile_node_number(state, item->folded_number_tree);
    item->slice_tree = item->slice_number_tree = item->row_tree = nullptr;
    item->slice_number_code = item->row_code = nullptr;
  }
}

void release_folds(StateBlock* state, GraphRecord* record) {
  for (GraphItem* item = record->items; item != nullptr; item = item->next) {
    // Undoes fold_and_compile for every item and nulls the pointers, so the record holds no stale
    // trees between plots.
    free_code_buffer(state, static_cast<CodeBuffer*>(item->number_code));
    item->folded_tree->node_class->release(state, item->folded_tree);
    item->folded_number_tree->node_class->release(state, item->folded_number_tree);
    item->number_code = nullptr;
    item->folded_tree = item->folded_number_tree = nullptr;
  }
}

void sweep_items(StateBlock* state, RenderFrame* frame) {
  const std::uint32_t size = static_cast<std::uint32_t>(frame->item_count) * sizeof(SweepItem);
  // One SweepItem per counted item, sized from item_count; the same size is passed back when the
  // block is freed.
  frame->items = static_cast<SweepItem*>(alloc_zeroed(state, size));
  int i = 0;
  for (GraphItem* item = frame->record->items; item != nullptr; item = item->next, ++i) {
    frame->items[i] = {item, item->region, item->vector, {0, 0}};
  }
  frame->surface_colour = plan_surface_colour(state, frame);
  // close_sample_sweep runs even when the ranges are unusable or opening fails.
  if (sweep_ranges_usable(frame) && open_sample_sweep(frame)) run_sample_sweep(frame);
  close_sample_sweep(frame);
  free_block(state, frame->items, size);
  frame->items = nullptr;
}

void mesh_items(RenderFrame* frame) {
  if (frame->passes->mesh_parametric_surface != nullptr) {
    for (GraphItem* item = frame->record->items; item != nullptr; item = item->next) {
      frame->passes->mesh_parametric_surface(frame, item);
    }
  }
  // The flush runs even when the meshing slot is empty.
  if (frame->passes->flush_display_list != nullptr) frame->passes->flush_display_list(frame);
}

}  // namespace

void plot_graph(StateBlock* state, GraphRecord* record, const float* matrix) {
  // Uses the back-buffer cell sink, no sink context and the default passes.
  plot_graph_into(state, record, matrix, &kBackBufferCellSink, nullptr, &kPlotPasses);
}

void plot_graph_into(StateBlock* state, GraphRecord* record, const float* matrix, const CellSink* sink,
                     void* context, const PlotPasses* passes) {
  // Zero-initialised, so item_count starts at 0 and any field not set here is null.
  RenderFrame frame{};
  frame.state = state;
  frame.record = record;
  frame.matrix = matrix;
  frame.source = &kCompiledSampleSource;
  frame.sink = sink;
  frame.sink_context = context;
  frame.passes = passes;
  frame.label_font_size = label_font_size(state);

  frame.flags = record->flags;
  const bool perspective = (record->flags & kGraphPerspective) != 0;
  frame.projector = perspective ? transform_vertices : transform_vertices_parallel;
  for (const GraphItem* item = record->items; item != nullptr; item = item->next) ++frame.item_count;
  // An empty record returns before any setting is applied or anything is drawn, and before
  // plot_frame is touched.
  if (frame.item_count == 0) return;

  apply_display_settings(state);
  read_vector_settings(state, &frame, perspective);
  order_axes(state, &frame, record, perspective);

  // The edges behind the graph are drawn first, before the time cell and the folds are set up.
  draw_box_half(&frame, BoxHalf::kFar);
  if ((record->flags & kGraphUsesTime) != 0) {
    // The stopwatch is read once, so every sample of this plot sees the same time.
    state->variable_cells[kCellTime].value = static_cast<double>(stopwatch_seconds(state));
  }
  bind_plot_cells(state, &frame);
  state->plot_frame = &frame;  // read by the folds and the compiled code of this plot
  // Runs after bind_plot_cells and after plot_frame is set; the permutation reads the frame's slot
  // order.
  fold_and_compile(state, &frame, record);
  // The first item decides for the whole record; items is non-null here because item_count is at
  // least 1.
  if (record->items->parametric != 0) {
    mesh_items(&frame);
  } else {
    sweep_items(state, &frame);
  }
  // The near half goes over the finished graph.
  draw_box_half(&frame, BoxHalf::kNear);
  // Released before plot_frame is cleared, reversing the order of their setup.
  release_folds(state, record);
  state->plot_frame = nullptr;
}

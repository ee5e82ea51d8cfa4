// The drawers the plot driver calls that other parts of the renderer
// provide: the box edges and axes, the parametric mesher with its display
// list, and the segment drawer of vector items. A null slot draws nothing;
// the driver makes every call through these slots, so that each drawer joins
// by filling its slot.
#pragma once

struct GraphItem;
struct RenderFrame;
struct SampleRecord;

struct PlotPasses {
  // One box edge; `ends` holds its two ends in slot order (slot 1, 2, 3 of
  // the first end, then of the second).
  void (*draw_box_edge)(RenderFrame* frame, const double ends[6]);
  // The axis marks along the edge just drawn, for slot 0, 1 or 2.
  void (*draw_axes)(RenderFrame* frame, const double ends[6], int slot);
  // One coordinate-form item, its triangles clipped and put in the display list.
  void (*mesh_parametric_surface)(RenderFrame* frame, GraphItem* item);
  // The display list, drawn back to front.
  void (*flush_display_list)(RenderFrame* frame);
  // A vector item at the given column: the three values its row code left.
  void (*draw_segment)(RenderFrame* frame, GraphItem* item, SampleRecord* column, const long double values[3]);
};

extern const PlotPasses kPlotPasses;

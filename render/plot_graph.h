// plot_graph: the plot operation of a graph record, run once per frame by the
// scene walker with the view matrix.
#pragma once

struct CellSink;
struct GraphRecord;
struct PlotPasses;
struct StateBlock;

// Draws the record's items into the back buffer: equations, inequalities and
// `&` combinations through the far-to-near sample sweep and the polygoniser,
// vectors at every sample, coordinate forms through the parametric mesher,
// with the far half of the box before and the near half after. Nothing it
// builds outlives the call. Memory exhaustion ends the process.
void plot_graph(StateBlock* state, GraphRecord* record, const float* matrix);

// The same with the polygoniser's triangles and outlines handed to `sink`
// (RenderFrame.sink_context = context) instead of the back buffer, and the
// box, mesher, display list and segments drawn through `passes`
// (render/plot_passes.h; kPlotPasses draws them into the back buffer).
void plot_graph_into(StateBlock* state, GraphRecord* record, const float* matrix, const CellSink* sink,
                     void* context, const PlotPasses* passes);

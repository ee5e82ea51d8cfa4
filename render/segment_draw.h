// Segments: the vectors of vector items, one per sample of the sweep, with
// an optional arrowhead and, in true colour, shading and a highlight from
// their direction; and plain coloured segments between two points of the
// plot (the box edges). Both are drawn at once through the line slot, never
// through the display list.
//
// Points come in plot units in slot order (slot 1, 2, 3, render_frame.h) and
// are normalised with the frame's centres and scales, each into the world
// coordinate of its slot's axis.
#pragma once

#include <cstdint>

struct GraphItem;
struct RenderFrame;
struct SampleRecord;
struct ScreenVertex;
struct StateBlock;

// A point in plot units (slot order) into the vertex's world coordinates.
void normalise_plot_point(const RenderFrame* frame, const long double point[3], ScreenVertex* vertex);

// One vector sample: the position is the column's coordinate on slot 1 and
// the current values of the slot 2 and 3 variables; `values` the vector in
// slot order. Placed by the frame's alignment (tail at the position, centre
// on it, or tip at it), clipped to the frame's clip box (an end cut off
// loses the arrowhead; any undefined coordinate drops the segment),
// coloured by the vector colour code, with barbs at the tip when arrowheads
// are on.
void draw_segment(RenderFrame* frame, GraphItem* item, SampleRecord* column, const long double values[3]);

// The straight segment between two points (`ends`: slot 1, 2, 3 of the
// first, then of the second) in one colour (pixel value), unclipped.
void draw_segment_coloured(RenderFrame* frame, const double ends[6], std::uint32_t colour);

// The palette index of a vector from S to E (plot units, slot order) for the
// vector colour code: by height from E on the slot that carries z, by
// steepness from its z component, by expression at the column, or fixed.
std::uint32_t vector_colour_index(RenderFrame* frame, const long double start[3], const long double end[3],
                                  const SampleRecord* column);

// True colour: the vector's colour shaded by its direction on the screen
// (view x / kx, depth, view y / ky from S to E, any length) with the
// applied vector shading and highlight, through the contrast tables.
std::uint32_t shade_vector_colour(const StateBlock* state, const long double direction[3], std::uint32_t rgb);

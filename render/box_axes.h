// The box around a plot and the labels of its axes. The plot driver calls
// these for every edge of the outer box (the saved ranges) and the inner box
// (the working ranges), the edges behind the graph before it and the others
// after it (render/plot_box.h). Edges and texts go straight into the back
// buffer.
//
// Each axis is labelled once per plot, on one of the four outer edges along
// it: its letter at the middle of the edge and the numbers of its two ends
// near them, set off from the edge by the label offset D (the frame's label
// font size in pixels) on the side away from the centre of the drawing area.
#pragma once

struct RenderFrame;

// One box edge (ends in slot order) in the box colour: white on the black
// background, else black.
void draw_box_edge(RenderFrame* frame, const double ends[6]);

// The labels of slot `slot` (0, 1, 2), when the outer edge along it with
// these ends is the one that carries them:
//   x: at y minimum (y maximum in the textbook view) and z minimum;
//   y: at x maximum and z minimum;
//   z: at x maximum (x minimum in the textbook view) and y maximum.
// The letter, then the number of the far end (the first), then that of the
// near end. A label whose edge reaches behind the eye is left out.
void draw_axes(RenderFrame* frame, const double ends[6], int slot);

// The axis letter at the middle of the edge.
void draw_axis_letter(RenderFrame* frame, const double ends[6], char letter);

// The number `value` with 10 significant digits near end `end` (0 or 1) of
// the edge.
void draw_axis_number(RenderFrame* frame, const double ends[6], int end, double value);

// The larger and the smaller of two values.
double larger_of(double a, double b);
double smaller_of(double a, double b);

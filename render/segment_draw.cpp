/*
 * Turns plot-unit points into world coordinates by each slot's centre and scale, projects them
 * with the frame's projector, and hands each line to the state's line hook after prepare_edge.
 * draw_segment places a vector by alignment, clips it slot by slot against clip_box, and colours
 * it through vector_colour_index and palette_pixel. It optionally adds two barbs sized by
 * arrowhead_sizes and, outside palette mode, shades the vector by its projected direction.
 * Vertices live on the stack and are chained through next, so one projector call covers them all
 * before any edge is drawn.
 */
#include "render/segment_draw.h"

#include <cmath>

#include "render/pixel_format.h"
#include "render/projection.h"
#include "render/render_frame.h"
#include "shell/state_block.h"

namespace {

// Vector alignment (RenderFrame.vector_alignment); 0 is centre.
constexpr std::uint8_t kAlignTip = 1;
constexpr std::uint8_t kAlignTail = 3;

void draw_edge(StateBlock* state, ScreenVertex* from, ScreenVertex* to, std::uint32_t colour) {
  // A null line hook skips the edge; fill_skipping_slots instead installs a hook that does
  // nothing, so both draw nothing.
  if (state->draw_line_hook == nullptr) return;
  EdgeRecord edge{};
  edge.first_vertex = from;
  edge.second_vertex = to;
  edge.colour = colour;
  // Runs on vertices that draw_segment and draw_segment_coloured have already projected.
  prepare_edge(state, &edge);
  state->draw_line_hook(state, &edge);
}

bool outside(long double value, const double bounds[2]) { return value < bounds[0] || value > bounds[1]; }
// Meaningful only for an outside value: below picks the low bound, otherwise the high one.
long double crossed_bound(long double value, const double bounds[2]) { return value < bounds[0] ? bounds[0] : bounds[1]; }

// Clips the segment from `start` along `vector` to the clip box, slot by
// slot: the start for `centre` and `tip`, the end for `centre` and `tail`.
// A cut end loses the arrowhead. False when a coordinate is undefined.
bool clip_to_box(const RenderFrame* frame, long double start[3], long double vector[3], bool* arrowhead) {
  // Tail alignment puts the start at the sample, so the start is never moved. Tip alignment puts
  // the end at the sample, so the end is never cut.
  const bool check_start = frame->vector_alignment != kAlignTail;
  const bool check_end = frame->vector_alignment != kAlignTip;
  for (int k = 0; k < 3; ++k) {
    const double* bounds = frame->clip_box[k];
    if (std::isnan(start[k]) || std::isnan(start[k] + vector[k])) return false;
    if (check_start && outside(start[k], bounds)) {
      // The end stays where it is.
      const long double lambda = (start[k] + vector[k] - crossed_bound(start[k], bounds)) / vector[k];
      for (int j = 0; j < 3; ++j) {
        start[j] += (1 - lambda) * vector[j];
        vector[j] *= lambda;
      }
    }
    const long double end = start[k] + vector[k];
    if (check_end && outside(end, bounds)) {
      // mu shortens the vector from the fixed start so this slot's end lands on the bound, for
      // example end 12 from start 8 on [0, 10] gives mu 0.5.
      const long double mu = (crossed_bound(end, bounds) - start[k]) / vector[k];
      for (int j = 0; j < 3; ++j) vector[j] *= mu;
      *arrowhead = false;
    }
  }
  // Catches NaN made by the clipping itself. For example, a zero component on a slot whose start
  // lay outside gives an infinite lambda, and infinity times 0 is NaN.
  for (int k = 0; k < 3; ++k) {
    if (std::isnan(start[k]) || std::isnan(vector[k])) return false;
  }
  return true;
}

// The two barbs at the tip E of the segment from S, in normalised
// coordinates: k0 back along the segment and k1 to either side, in the
// plane of the segment and the y direction (or along x for a segment
// parallel to y). False when there is no direction: a zero or undefined
// vector gets no arrowhead.
bool place_barbs(const RenderFrame* frame, const ScreenVertex& s, const ScreenVertex& e, ScreenVertex* w1,
                 ScreenVertex* w2) {
  // The differences point from the tip back toward the start, so base lies k0 behind E along the
  // segment.
  const long double dx = s.world_x - static_cast<long double>(e.world_x);
  const long double dy = s.world_y - static_cast<long double>(e.world_y);
  const long double dz = s.world_z - static_cast<long double>(e.world_z);
  const long double h = std::sqrt(dx * dx + dz * dz);
  const long double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (std::isnan(length)) return false;
  const long double k0 = frame->arrowhead_sizes[0], k1 = frame->arrowhead_sizes[1];
  long double base[3], side[3];
  if (h > 0) {
    base[0] = e.world_x + k0 * dx / length;
    base[1] = e.world_y + k0 * dy / length;
    base[2] = e.world_z + k0 * dz / length;
    // side is perpendicular to the segment (its dot product with (dx, dy, dz) is dy·h² − h²·dy =
    // 0) and has length exactly k1.
    side[0] = k1 * dx * dy / (length * h);
    side[1] = -k1 * h / length;
    side[2] = k1 * dz * dy / (length * h);
  } else if (dy != 0) {
    base[0] = e.world_x;
    base[1] = e.world_y + (dy > 0 ? k0 : -k0);
    base[2] = e.world_z;
    side[0] = -k1;
    side[1] = side[2] = 0;
  } else {
    return false;
  }
  w1->world_x = static_cast<float>(base[0] + side[0]);
  w1->world_y = static_cast<float>(base[1] + side[1]);
  w1->world_z = static_cast<float>(base[2] + side[2]);
  w2->world_x = static_cast<float>(base[0] - side[0]);
  w2->world_y = static_cast<float>(base[1] - side[1]);
  w2->world_z = static_cast<float>(base[2] - side[2]);
  return true;
}

}  // namespace

void normalise_plot_point(const RenderFrame* frame, const long double point[3], ScreenVertex* vertex) {
  for (int slot = 0; slot < 3; ++slot) {
    // Pointer-to-member fields let slot k fill whichever of world_x, world_y or world_z its axis
    // carries.
    vertex->*frame->slot_world_fields[slot] =
        static_cast<float>((point[slot] - frame->centre[slot]) * frame->scale[slot]);
  }
}

void draw_segment(RenderFrame* frame, GraphItem*, SampleRecord* column, const long double values[3]) {
  StateBlock* state = frame->state;
  // Slots 2 and 3 come from the variable cells, which hold the current row and slice.
  const long double position[3] = {column->coordinate, *frame->slot_values[1], *frame->slot_values[2]};
  // The fraction of the vector placed behind the position is 0 for tail, 1 for tip, and 0.5 for
  // centre or any other value. For example, position 5 and value 2 centred give start 4 and end 6.
  const long double shift = frame->vector_alignment == kAlignTail   ? 0
                            : frame->vector_alignment == kAlignTip ? 1
                                                                   : 0.5L;
  long double start[3], vector[3];
  for (int k = 0; k < 3; ++k) {
    vector[k] = values[k];
    start[k] = position[k] - shift * values[k];
  }
  bool arrowhead = (frame->flags & kPlotFlagArrowheads) != 0;
  if (!clip_to_box(frame, start, vector, &arrowhead)) return;
  const long double end[3] = {start[0] + vector[0], start[1] + vector[1], start[2] + vector[2]};
  // The colour comes from the clipped ends, so height colouring reads the clipped end.
  std::uint32_t colour = palette_pixel(state, vector_colour_index(frame, start, end, column));

  // Zero-initialisation leaves the next field of the last chained vertex null, which ends the
  // projector's list.
  ScreenVertex vertices[4] = {};  // S, E, then the barbs
  normalise_plot_point(frame, start, &vertices[0]);
  normalise_plot_point(frame, end, &vertices[1]);
  vertices[0].next = &vertices[1];
  if (arrowhead && place_barbs(frame, vertices[0], vertices[1], &vertices[2], &vertices[3])) {
    vertices[1].next = &vertices[2];
    vertices[2].next = &vertices[3];
  } else {
    // Barbs that cannot be placed turn the arrowhead off, so only the shaft is drawn.
    arrowhead = false;
  }
  // One call projects S, E and, when linked, both barbs.
  frame->projector(state, frame->matrix, &vertices[0]);

  if (!is_palette_mode(state) && (state->vector_shading != 0 || state->vector_highlight != 0)) {
    // The direction comes from projected view coordinates, so shading follows the vector as the
    // camera shows it.
    const long double direction[3] = {(vertices[1].view_x - static_cast<long double>(vertices[0].view_x)) /
                                          state->normal_scales[0],
                                      vertices[1].depth - static_cast<long double>(vertices[0].depth),
                                      (vertices[1].view_y - static_cast<long double>(vertices[0].view_y)) /
                                          state->normal_scales[1]};
    colour = shade_vector_colour(state, direction, colour);
  }
  draw_edge(state, &vertices[0], &vertices[1], colour);
  if (arrowhead) {
    draw_edge(state, &vertices[1], &vertices[2], colour);
    draw_edge(state, &vertices[1], &vertices[3], colour);
  }
}

// Draws no arrowhead, and the colour is already a pixel value rather than a palette index.
void draw_segment_coloured(RenderFrame* frame, const double ends[6], std::uint32_t colour) {
  ScreenVertex vertices[2] = {};
  const long double first[3] = {ends[0], ends[1], ends[2]};
  const long double second[3] = {ends[3], ends[4], ends[5]};
  normalise_plot_point(frame, first, &vertices[0]);
  normalise_plot_point(frame, second, &vertices[1]);
  vertices[0].next = &vertices[1];
  frame->projector(frame->state, frame->matrix, &vertices[0]);
  draw_edge(frame->state, &vertices[0], &vertices[1], colour);
}

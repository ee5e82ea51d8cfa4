/*
 * Builds the inputs that tests give the line writer: a screen vertex at a pixel, with its out-code
 * against the state's current drawing area, and an edge between two such vertices, prepared by
 * prepare_edge.
 */
#include "render_test_support.h"

#include "render/projection.h"

namespace render_test {

ScreenVertex screen_point(const StateBlock* state, int x, int y) {
  ScreenVertex vertex{};
  vertex.screen_x = x;
  vertex.screen_y = y;
  vertex.depth = 0.5f;
  vertex.out_code = side_bits(state, x, y);
  return vertex;
}

EdgeRecord edge_between(StateBlock* state, ScreenVertex* a, ScreenVertex* b, std::uint32_t colour) {
  EdgeRecord edge{};
  edge.first_vertex = a;
  edge.second_vertex = b;
  edge.colour = colour;
  prepare_edge(state, &edge);
  return edge;
}

}  // namespace render_test

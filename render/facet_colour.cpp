// colour_facet: the colour of a parametric cell's facets.
#include "formula/variable_cell.h"
#include "render/colour_codes.h"
#include "render/parametric_mesher.h"
#include "render/pixel_format.h"
#include "shell/state_block.h"

namespace {

// The mean height of the defined corners, a corner beyond a z plane counting
// as on it.
long double mean_height(const MeshCall& mesh, const PointNode* const corners[4]) {
  const double* planes = mesh.state->clip_planes;
  long double sum = 0;
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    const std::uint8_t code = corners[i]->out_code;
    if (code == kPointUndefined) continue;
    sum += (code & kPointAboveZ) != 0   ? planes[5]
           : (code & kPointBelowZ) != 0 ? planes[4]
                                        : corners[i]->vertex.world_z;
    ++count;
  }
  return sum / count;
}

// The colour expression at the cell's mean point (x, y, z back in the
// document's units), mean u and the mean of the two rows' v; the five cells
// get their values back afterwards.
long double expression_value(const MeshCall& mesh, const PointNode* const corners[4]) {
  StateBlock* state = mesh.state;
  VariableCell* cells = state->variable_cells;
  const CellIndex changed[5] = {kCellX, kCellY, kCellZ, kCellU, kCellV};
  double kept[5];
  for (int i = 0; i < 5; ++i) kept[i] = cells[changed[i]].value;

  long double sum[3] = {0, 0, 0};
  long double u_sum = 0;
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    const PointNode* corner = corners[i];
    u_sum += corner->u;
    if (corner->out_code == kPointUndefined) continue;
    sum[0] += corner->vertex.world_x;
    sum[1] += corner->vertex.world_y;
    sum[2] += corner->vertex.world_z;
    ++count;
  }
  for (int axis = 0; axis < 3; ++axis) {
    cells[kCellX + axis].value = static_cast<double>(sum[axis] / count / mesh.scale[axis] + mesh.centre[axis]);
  }
  cells[kCellU].value = static_cast<double>(u_sum / 4);
  cells[kCellV].value = static_cast<double>((static_cast<long double>(mesh.v) + mesh.previous_v) / 2);

  const ExprNode* expression = state->surface_colour_expression;
  const long double value = expression->node_class->evaluate(state, expression);
  for (int i = 0; i < 5; ++i) cells[changed[i]].value = kept[i];
  return value;
}

}  // namespace

std::uint32_t colour_facet(const MeshCall& mesh, const PointNode* const corners[4]) {
  std::uint32_t index;
  switch (mesh.facet_code) {
    case kSurfaceByHeight:
      index = facet_height_index(mean_height(mesh, corners), mesh.state->clip_planes[6], mesh.state->clip_planes[7]);
      break;
    case kSurfaceBySteepness:
      index = kSteepnessPlaceholder;
      break;
    case kSurfaceByExpression:
      index = mesh.state->surface_colour_expression != nullptr
                  ? surface_expression_index(expression_value(mesh, corners))
                  : fixed_colour_index(mesh.facet_code);
      break;
    default:
      index = fixed_colour_index(mesh.facet_code);
      break;
  }
  return palette_pixel(mesh.state, index);
}

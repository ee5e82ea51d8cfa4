/*
 * Sets the two face colours of the cell behind a sample. Inequality regions take their fixed pair
 * and return at once. Every other item gives both faces one palette index from the surface colour
 * plan, either fixed or computed at the cell centre.
 */
#include "render/polygoniser_colour.h"

#include "render/colour_codes.h"

void choose_face_colours(RenderFrame* frame, int item, const ItemBlock* block) {
  switch (frame->items[item].region) {
    case kRegionAtMost:
      frame->face_colours[0] = kAtMostFirstFace;
      frame->face_colours[1] = kAtMostSecondFace;
      return;
    case kRegionLessThan:
      frame->face_colours[0] = kLessThanFirstFace;
      frame->face_colours[1] = kLessThanSecondFace;
      return;
    default:
      break;
  }
  const SurfaceColourPlan& plan = frame->surface_colour;
  std::uint32_t index = plan.fixed_index;
  if (plan.kind != kSurfaceColourFixed) {
    // The cell centre in slot order column, row, slice; plan.z_slot picks which of the three
    // counts as height for colour by height.
    const double centre[3] = {block->sample->midpoint, frame->row->midpoint, frame->slice_midpoint};
    index = plan.kind == kSurfaceColourByHeight
                ? surface_height_index(centre[plan.z_slot], plan.saved_z_minimum, plan.saved_z_maximum,
                                       plan.saved_z_count)
                : surface_expression_index(frame->source->colour_expression_value(frame, centre));
  }
  frame->face_colours[0] = index;
  frame->face_colours[1] = index;
}

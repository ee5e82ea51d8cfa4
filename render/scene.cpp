/*
 * Builds the scene's records inside the StateBlock and swaps the graph held in its single object
 * cell. It draws a group by computing a key for each member from its normal and the view matrix,
 * choosing one member, and drawing every non-empty cell of that member through its object's class.
 * initialise_scene must run before set_scene_graph or either walker, since they reach the records
 * only through StateBlock.scene.
 */
#include "render/scene.h"

#include "shell/state_block.h"

void initialise_scene(StateBlock* state) {
  SceneBlock& scene = state->scene_block;
  scene.view_record = ViewRecord{kStartAzimuth, kStartElevation, 0.0f, kStartCameraY, 0.0f,
                                 kScaleDistance, kEyeDistance, nullptr};
  scene.cell = SceneObjectCell{nullptr, nullptr};
  // The member's cell list is the single cell, so whatever set_scene_graph puts there is what
  // draw_scene_objects reaches.
  scene.member = SceneMember{&scene.cell, nullptr, {0.0f, 0.0f, 0.0f}, 0.0f};
  scene.group_node = SceneGroup{&scene.member};
  scene.group = &scene.group_node;
  scene.view = &scene.view_record;
  scene.palette = kPaletteColourTable.data();
  scene.object_cell = &scene.cell;
  state->scene = &scene;
}

SceneObject* set_scene_graph(StateBlock* state, SceneObject* object) {
  SceneObject* previous = state->scene->object_cell->object;
  state->scene->object_cell->object = object;
  return previous;
}

namespace {

// The member facing the viewer most: key = (row0 . n / px) (t0 / px)
// + (row2 . n / py) (t2 / py) + (row1 . n) (t1 + E).
void draw_members(StateBlock* state, SceneMember* member, const float* m) {
  const long double px = state->pixel_scale.x;
  const long double py = state->pixel_scale.y;
  SceneMember* chosen = nullptr;
  for (; member != nullptr; member = member->next) {
    const float* n = member->normal;
    const long double along_x = (m[0] * n[0] + m[1] * n[1] + static_cast<long double>(m[2]) * n[2]) / px;
    const long double along_depth = m[3] * n[0] + m[4] * n[1] + static_cast<long double>(m[5]) * n[2];
    const long double along_y = (m[6] * n[0] + m[7] * n[1] + static_cast<long double>(m[8]) * n[2]) / py;
    // With the start-up member's normal (0, 0, 0), every dot product is 0 and so is the key,
    // provided px, py and the matrix entries are finite and the scales nonzero.
    member->key = static_cast<float>(along_x * (m[9] / px) + along_y * (m[11] / py) +
                                     along_depth * (m[10] + static_cast<long double>(state->eye_distance)));
    // A NaN key fails self-equality, so it is never taken while nothing is chosen. After that the
    // strict > keeps the earlier member on ties and also rejects NaN.
    if (chosen == nullptr ? member->key == member->key : member->key > chosen->key) chosen = member;
  }
  // No members, or every key NaN: nothing is drawn.
  if (chosen == nullptr) return;
  for (SceneObjectCell* cell = chosen->cells; cell != nullptr; cell = cell->next) {
    if (cell->object != nullptr) cell->object->object_class->draw(state, cell->object, m);
  }
}

}  // namespace

void draw_scene_objects(StateBlock* state, SceneGroup* group, const float* matrix) {
  if (group != nullptr) draw_members(state, group->members, matrix);
}

void draw_overlay_objects(StateBlock* state, const ViewRecord* view, const float* matrix) {
  // A null overlay list draws nothing, because the loop never runs and chosen stays null.
  draw_members(state, view->overlay_members, matrix);
}

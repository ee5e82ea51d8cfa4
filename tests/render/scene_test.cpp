// The scene: its first state and the walkers that draw its objects.
#include <gtest/gtest.h>

#include <limits>

#include "render/scene.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

// base comes first, so a pointer to it can be cast back to the whole record in count_draw; draws
// counts the calls and matrix keeps the last matrix pointer passed.
struct CountingObject {
  SceneObject base;
  int draws;
  const float* matrix;
};

void release_nothing(StateBlock*, SceneObject*) {}
void count_draw(StateBlock*, SceneObject* object, const float* matrix) {
  auto* counting = reinterpret_cast<CountingObject*>(object);
  ++counting->draws;
  counting->matrix = matrix;
}
// Release does nothing because the test objects live on the stack; drawing only counts.
constexpr SceneObjectClass kCountingClass = {release_nothing, count_draw};

class Scene : public ::testing::Test {
 protected:
  void SetUp() override {
    initialise_scene(state);
    state->pixel_scale.x = 600.0f;
    state->pixel_scale.y = 500.0f;
  }
  StateBlock* state = create_state_block();
};

TEST_F(Scene, StartsWithTheCameraAndOneEmptyCell) {
  const SceneBlock* scene = state->scene;
  ASSERT_EQ(scene, &state->scene_block);
  EXPECT_EQ(scene->view->azimuth, 0.5f);
  EXPECT_EQ(scene->view->elevation, -0.62f);
  EXPECT_EQ(scene->view->camera_x, 0.0f);
  EXPECT_EQ(scene->view->camera_y, -0.5f);
  EXPECT_EQ(scene->view->camera_z, 0.0f);
  EXPECT_EQ(scene->view->scale_distance, 0.024f);
  EXPECT_EQ(scene->view->eye_distance, 0.05f);
  EXPECT_EQ(scene->palette, kPaletteColourTable.data());
  EXPECT_EQ(scene->group->members->cells, scene->object_cell);
  EXPECT_EQ(scene->object_cell->object, nullptr);
}

TEST_F(Scene, DrawsTheCurrentGraphOncePerWalk) {
  const float matrix[12] = {};
  // The first cell holds a null object, so this walk must skip it and draw nothing.
  draw_scene_objects(state, state->scene->group, matrix);  // empty cell: nothing

  CountingObject first{{&kCountingClass}, 0, nullptr};
  CountingObject second{{&kCountingClass}, 0, nullptr};
  // set_scene_graph returns the graph it replaces: null on a fresh scene, then the first object.
  EXPECT_EQ(set_scene_graph(state, &first.base), nullptr);
  draw_scene_objects(state, state->scene->group, matrix);
  EXPECT_EQ(first.draws, 1);
  EXPECT_EQ(first.matrix, matrix);

  EXPECT_EQ(set_scene_graph(state, &second.base), &first.base);
  draw_scene_objects(state, state->scene->group, matrix);
  // Only the current graph is drawn, so the replaced object's count stays at 1.
  EXPECT_EQ(first.draws, 1);
  EXPECT_EQ(second.draws, 1);

  // A null group draws nothing.
  draw_scene_objects(state, nullptr, matrix);
  draw_overlay_objects(state, state->scene->view, matrix);  // no overlays
  EXPECT_EQ(second.draws, 1);
}

TEST_F(Scene, MemberWithTheLargestKeyIsDrawn) {
  // Depth row (0, 1, 0) with t1 = 0.5: a member's key is its normal's y
  // times (0.5 + E).
  const float matrix[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0.5f, 0};
  state->eye_distance = 0.05f;
  CountingObject objects[3] = {{{&kCountingClass}, 0, nullptr}, {{&kCountingClass}, 0, nullptr},
                               {{&kCountingClass}, 0, nullptr}};
  SceneObjectCell cells[3] = {{&objects[0].base, nullptr}, {&objects[1].base, nullptr}, {&objects[2].base, nullptr}};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  SceneMember members[3] = {{&cells[0], &members[1], {0, nan, 0}, 0},
                            {&cells[1], &members[2], {0, 1, 0}, 0},
                            {&cells[2], nullptr, {0, 1, 0}, 0}};
  SceneGroup group{members};
  // Member 0's key is NaN * 0.55, which is NaN; members 1 and 2 both get 1 * (0.5 + 0.05) = 0.55.
  // NaN loses every comparison and an equal key does not replace the first, so only member 1 is
  // drawn.
  draw_scene_objects(state, &group, matrix);
  EXPECT_EQ(objects[0].draws, 0);  // a NaN key never wins
  EXPECT_EQ(objects[1].draws, 1);  // the first of two equal keys
  EXPECT_EQ(objects[2].draws, 0);
  // The walk writes each computed key back into its member.
  EXPECT_FLOAT_EQ(members[1].key, 0.55f);
}

}  // namespace

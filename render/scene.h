// The camera and the scene: the ViewRecord, the SceneBlock that holds it in
// the StateBlock, the scene's object list and the walkers that draw it.
//
// The frame step calls build_view_matrix (render/camera.h), then
// draw_scene_objects, then build_flat_view_matrix and draw_overlay_objects.
// The scene's only object is the current graph: build_graph_record stores it
// with set_scene_graph.
#pragma once

#include <cstdint>

#include "render/palette_table.h"

struct StateBlock;
struct SceneObject;

// A scene object's class: release, then draw (given the view matrix).
struct SceneObjectClass {
  void (*release)(StateBlock* state, SceneObject* object);
  void (*draw)(StateBlock* state, SceneObject* object, const float* matrix);
};

// Any record whose first field is its class; a GraphRecord is one.
struct SceneObject {
  const SceneObjectClass* object_class;
};

struct SceneObjectCell {
  SceneObject* object;  // null when empty
  SceneObjectCell* next;
};

// A member of a group: its object cells, and the normal from which the
// walker computes its key; the member with the largest key is drawn.
struct SceneMember {
  SceneObjectCell* cells;
  SceneMember* next;
  float normal[3];
  float key;  // written by the walker
};

struct SceneGroup {
  SceneMember* members;
};

// The camera (single precision).
struct ViewRecord {
  float azimuth;    // radians
  float elevation;  // radians
  float camera_x, camera_y, camera_z;  // position in normalised space
  float scale_distance;  // divides the pixel scales to give the matrix's scales
  float eye_distance;    // distance of the eye behind the depth-0 plane
  SceneMember* overlay_members;  // overlays; nothing adds any
};

inline constexpr float kStartAzimuth = 0.5f;
inline constexpr float kStartElevation = -0.62f;
inline constexpr float kStartCameraY = -0.5f;
inline constexpr float kScaleDistance = 0.024f;
inline constexpr float kEyeDistance = 0.05f;

// The scene, held inside the StateBlock and reached through StateBlock.scene.
// The four pointers lead to the records kept beside them.
struct SceneBlock {
  SceneGroup* group;
  ViewRecord* view;
  const PaletteRgb* palette;     // PaletteColourTable entry 10
  SceneObjectCell* object_cell;  // holds the current graph

  SceneGroup group_node;
  SceneMember member;
  SceneObjectCell cell;
  ViewRecord view_record;
};

// Builds the scene in the StateBlock (one group, one member with normal
// (0, 0, 0), one empty object cell, the camera at its first values) and
// points StateBlock.scene at it. Called once at start-up.
void initialise_scene(StateBlock* state);

// Makes the object the scene's current graph; returns the previous one (or
// null), which the caller releases.
SceneObject* set_scene_graph(StateBlock* state, SceneObject* object);

// Draws the objects of the group's member with the largest key (the first on
// equal keys; a NaN key never wins). Nothing for a null group.
void draw_scene_objects(StateBlock* state, SceneGroup* group, const float* matrix);
// The same over the camera's overlay members.
void draw_overlay_objects(StateBlock* state, const ViewRecord* view, const float* matrix);

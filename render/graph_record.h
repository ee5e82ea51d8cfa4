// GraphRecord: what a graph3d statement builds. The record holds the three
// sampling axes, the u and v ranges and steps, the flags and its items; each
// GraphItem holds one expression of the statement with the folded trees and
// compiled code the plot driver makes from it in every frame.
#pragma once

#include <cstdint>

#include "render/scene.h"

struct ExprNode;
struct StateBlock;
struct VariableCell;

using CompiledCode = void*;

struct GraphItem {
  GraphItem* next;
  // Written by the plot driver before it reads them.
  ExprNode* folded_tree;
  ExprNode* folded_number_tree;
  CompiledCode number_code;
  ExprNode* slice_tree;
  ExprNode* slice_number_tree;
  CompiledCode slice_number_code;
  ExprNode* row_tree;
  CompiledCode row_code;
  // Written by the builder.
  ExprNode* expression;  // the source expression; the item owns it
  std::uint8_t region;   // 0, or 0xFF for <=, 0x7F for <
  std::uint8_t vector;   // 0xFF for vector(...)
  std::uint8_t parametric;  // 0xFF for rectangular, cylindrical, spherical
};

struct AxisBlock {
  std::int32_t working_count;
  std::int32_t saved_count;
  VariableCell* cell;  // x, y or z
  double scale;        // half range over the largest half range
  double working_minimum, working_maximum;
  double saved_minimum, saved_maximum;
};

// Flag bits of GraphRecord::flags; bits 0-2 hold the view preset.
inline constexpr std::uint8_t kGraphViewMask = 0x07;
inline constexpr std::uint8_t kGraphUsesTime = 0x08;
inline constexpr std::uint8_t kGraphMesh = 0x10;
inline constexpr std::uint8_t kGraphPerspective = 0x20;
inline constexpr std::uint8_t kGraphBox = 0x40;

// Sample counts and u/v steps never exceed this, whatever a document sets, so
// that a document cannot make a plot allocate without limit.
inline constexpr std::int32_t kMaxSamplesPerAxis = 1000;

struct GraphRecord : SceneObject {
  GraphItem* items;
  AxisBlock axes[3];  // x, y, z
  double u_minimum, u_maximum;
  double v_minimum, v_maximum;
  std::int32_t u_steps, v_steps;
  std::uint8_t flags;
};

// Release, then plot: the scene draws a graph through its class, and the
// frame step recognises a graph by this class.
extern const SceneObjectClass GraphRecordClass;

// Builds the record of a graph statement's expression (owned from now on),
// makes it the scene's graph and writes its view preset into the camera.
// Returns false when the expression is no graph; it has then been released
// and nothing else changed.
bool build_graph_record(StateBlock* state, ExprNode* expression);

// Releases every item's expression and item, then the record.
void release_graph_record(StateBlock* state, SceneObject* record);

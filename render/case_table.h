// CaseTable: which polygons join the cut edges of one grid cell.
//
// A cell spans the previous and the current sample along each of the three
// sweep slots. Its corners are c(x, y, z) with 1 for the current and 0 for
// the previous sample along slot 1, 2 and 3. The case index has one bit per
// corner whose sign is set: bit 0 c(1,1,1), 1 c(1,0,1), 2 c(0,1,1),
// 3 c(0,0,1), 4 c(1,1,0), 5 c(1,0,0), 6 c(0,1,0), 7 c(0,0,0).
#pragma once

#include <array>
#include <cstdint>

// The twelve edges of a cell: the direction (slot 1, 2, 3 as X, Y, Z), then
// the corner coordinates of the two other slots in slot order.
enum CellEdge : std::uint8_t {
  kEdgeX11,  // c(0,1,1)-c(1,1,1)
  kEdgeX01,  // c(0,0,1)-c(1,0,1)
  kEdgeX10,  // c(0,1,0)-c(1,1,0)
  kEdgeX00,  // c(0,0,0)-c(1,0,0)
  kEdgeY11,  // c(1,0,1)-c(1,1,1)
  kEdgeY01,  // c(0,0,1)-c(0,1,1)
  kEdgeY10,  // c(1,0,0)-c(1,1,0)
  kEdgeY00,  // c(0,0,0)-c(0,1,0)
  kEdgeZ11,  // c(1,1,0)-c(1,1,1)
  kEdgeZ10,  // c(1,0,0)-c(1,0,1)
  kEdgeZ01,  // c(0,1,0)-c(0,1,1)
  kEdgeZ00,  // c(0,0,0)-c(0,0,1)
  kCellEdgeCount
};

inline constexpr int kMaxCasePolygons = 8;
inline constexpr int kMaxCaseVertices = 24;
inline constexpr int kMaxPolygonVertices = 6;

// One case: its polygons in drawing order, each a run of edge names in
// `edges`, and whether the cell's two face colours are exchanged first.
struct CaseTableEntry {
  std::uint8_t swap_colours;                    // 1: exchange colour 1 and colour 2
  std::uint8_t polygon_count;                   // 0..8
  std::uint8_t polygon_sizes[kMaxCasePolygons]; // 3..6 vertices each
  std::uint8_t edges[kMaxCaseVertices];         // CellEdge values, polygon after polygon
};

// All 256 cases: entry 255 - n draws the polygons of entry n with the opposite
// colour swap; entries 0 and 255 draw nothing.
extern const std::array<CaseTableEntry, 256> kCaseTable;

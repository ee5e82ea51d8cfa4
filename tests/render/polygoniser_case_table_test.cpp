#include "render/case_table.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Corner coordinates (slot 1, slot 2, slot 3) of each edge's two ends, from
// the edge names: direction, then the other two slots' coordinates.
struct Corner {
  int x, y, z;
};

struct EdgeEnds {
  Corner a, b;
};

EdgeEnds ends_of(int edge) {
  const int group = edge / 4;
  const int within = edge % 4;
  if (group < 2) {  // X and Y run 11, 01, 10, 00
    const int first = (within & 1) == 0 ? 1 : 0;
    const int second = within < 2 ? 1 : 0;
    if (group == 0) return {{0, first, second}, {1, first, second}};
    return {{first, 0, second}, {first, 1, second}};
  }
  const int first = within < 2 ? 1 : 0;  // Z runs 11, 10, 01, 00
  const int second = (within & 1) == 0 ? 1 : 0;
  return {{first, second, 0}, {first, second, 1}};
}

int corner_bit(Corner c) { return (1 - c.y) + 2 * (1 - c.x) + 4 * (1 - c.z); }
bool corner_set(int index, Corner c) { return ((index >> corner_bit(c)) & 1) != 0; }

struct Vec {
  double x, y, z;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec to_vec(Corner c) { return {double(c.x), double(c.y), double(c.z)}; }
Vec midpoint_of(int edge) {
  const EdgeEnds e = ends_of(edge);
  return {(e.a.x + e.b.x) / 2.0, (e.a.y + e.b.y) / 2.0, (e.a.z + e.b.z) / 2.0};
}

struct Triangle {
  int v[3];
};

std::vector<Triangle> fan_triangles(const CaseTableEntry& entry) {
  std::vector<Triangle> triangles;
  const std::uint8_t* edges = entry.edges;
  for (int p = 0; p < entry.polygon_count; ++p) {
    for (int i = 1; i + 1 < entry.polygon_sizes[p]; ++i) triangles.push_back({{edges[0], edges[i], edges[i + 1]}});
    edges += entry.polygon_sizes[p];
  }
  return triangles;
}

TEST(PolygoniserCaseTable, EdgeNamesJoinTheCornersTheirNamesGive) {
  // X11 joins c(0,1,1)-c(1,1,1); Y10 c(1,0,0)-c(1,1,0); Z01 c(0,1,0)-c(0,1,1).
  const EdgeEnds x11 = ends_of(kEdgeX11), y10 = ends_of(kEdgeY10), z01 = ends_of(kEdgeZ01);
  EXPECT_EQ(corner_bit(x11.a), corner_bit({0, 1, 1}));
  EXPECT_EQ(corner_bit(x11.b), corner_bit({1, 1, 1}));
  EXPECT_EQ(corner_bit(y10.a), corner_bit({1, 0, 0}));
  EXPECT_EQ(corner_bit(y10.b), corner_bit({1, 1, 0}));
  EXPECT_EQ(corner_bit(z01.a), corner_bit({0, 1, 0}));
  EXPECT_EQ(corner_bit(z01.b), corner_bit({0, 1, 1}));
}

TEST(PolygoniserCaseTable, EmptyCasesDrawNothingAndComplementsShareTheirPolygons) {
  EXPECT_EQ(kCaseTable[0].polygon_count, 0);
  EXPECT_EQ(kCaseTable[255].polygon_count, 0);
  for (int n = 1; n < 255; ++n) {
    SCOPED_TRACE(n);
    const CaseTableEntry& entry = kCaseTable[n];
    const CaseTableEntry& complement = kCaseTable[255 - n];
    ASSERT_GT(entry.polygon_count, 0);
    EXPECT_NE(entry.swap_colours, complement.swap_colours);
    ASSERT_EQ(entry.polygon_count, complement.polygon_count);
    int vertices = 0;
    for (int p = 0; p < entry.polygon_count; ++p) {
      EXPECT_EQ(entry.polygon_sizes[p], complement.polygon_sizes[p]);
      vertices += entry.polygon_sizes[p];
    }
    for (int v = 0; v < vertices; ++v) EXPECT_EQ(entry.edges[v], complement.edges[v]);
  }
}

// Every polygon vertex lies on an edge whose two corners differ in sign, and
// every edge so cut carries a vertex of some polygon.
TEST(PolygoniserCaseTable, PolygonsJoinExactlyTheCutEdges) {
  for (int n = 1; n < 255; ++n) {
    SCOPED_TRACE(n);
    const CaseTableEntry& entry = kCaseTable[n];
    std::array<bool, kCellEdgeCount> used{};
    int vertices = 0;
    for (int p = 0; p < entry.polygon_count; ++p) vertices += entry.polygon_sizes[p];
    for (int v = 0; v < vertices; ++v) {
      const EdgeEnds e = ends_of(entry.edges[v]);
      EXPECT_NE(corner_set(n, e.a), corner_set(n, e.b)) << "edge " << int(entry.edges[v]);
      used[entry.edges[v]] = true;
    }
    for (int edge = 0; edge < kCellEdgeCount; ++edge) {
      const EdgeEnds e = ends_of(edge);
      if (corner_set(n, e.a) != corner_set(n, e.b)) {
        EXPECT_TRUE(used[edge]) << "edge " << edge;
      }
    }
  }
}

// A case swaps the colours exactly when its triangles wind clockwise as seen
// from its set corners (their normal, by the right-hand rule over the edge
// mid-points, points away from the set end of every cut edge). A triangle
// lying in a face of the cell is seen edge-on from every corner; it must share
// an edge, traversed the other way, with a triangle already judged.
TEST(PolygoniserCaseTable, SwapFlagAgreesWithTheWindingSeenFromTheSetCorners) {
  for (int n = 1; n < 255; ++n) {
    SCOPED_TRACE(n);
    const CaseTableEntry& entry = kCaseTable[n];
    const std::vector<Triangle> triangles = fan_triangles(entry);
    std::vector<bool> judged(triangles.size(), false);
    for (std::size_t t = 0; t < triangles.size(); ++t) {
      const Triangle& tri = triangles[t];
      const Vec p0 = midpoint_of(tri.v[0]), p1 = midpoint_of(tri.v[1]), p2 = midpoint_of(tri.v[2]);
      const Vec normal = cross(p1 - p0, p2 - p0);
      double towards_set = 0;
      for (int edge : tri.v) {
        const EdgeEnds e = ends_of(edge);
        towards_set += corner_set(n, e.b) ? dot(normal, to_vec(e.b) - to_vec(e.a))
                                          : dot(normal, to_vec(e.a) - to_vec(e.b));
      }
      if (towards_set == 0) continue;
      EXPECT_EQ(towards_set < 0, entry.swap_colours != 0) << "triangle " << t;
      judged[t] = true;
    }
    for (bool progress = true; progress;) {
      progress = false;
      for (std::size_t t = 0; t < triangles.size(); ++t) {
        if (judged[t]) continue;
        for (std::size_t u = 0; u < triangles.size() && !judged[t]; ++u) {
          if (!judged[u]) continue;
          for (int i = 0; i < 3; ++i) {
            for (int k = 0; k < 3; ++k) {
              const int a = triangles[t].v[i], b = triangles[t].v[(i + 1) % 3];
              const int c = triangles[u].v[k], d = triangles[u].v[(k + 1) % 3];
              if (a == c && b == d) ADD_FAILURE() << "triangles " << t << " and " << u << " wind alike";
              if (a == d && b == c) judged[t] = progress = true;
            }
          }
        }
      }
    }
    for (std::size_t t = 0; t < triangles.size(); ++t) EXPECT_TRUE(judged[t]) << "triangle " << t << " unjudged";
  }
}

TEST(PolygoniserCaseTable, CheckerboardCornersDrawEightTriangles) {
  for (int n : {105, 150}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(fan_triangles(kCaseTable[n]).size(), 8u);
  }
}

}  // namespace

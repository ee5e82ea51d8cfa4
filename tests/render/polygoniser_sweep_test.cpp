// The sweep against a brute-force oracle: on small grids, in every slot
// order and parity, the triangles and outlines the sweep emits must equal a
// direct run of the case table and the root finder over every cell.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "render/case_table.h"
#include "render/graph_record.h"
#include "render/colour_codes.h"
#include "render/plot_sweep.h"
#include "render/polygoniser.h"
#include "render/polygoniser_root.h"
#include "render/render_frame.h"
#include "render/screen_vertex.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

// How an item's values are made up.
enum class Values {
  kCornerSigns,  // -1 where the sign is set, +1 elsewhere, 0 at mid-points: every cut edge has its root there
  kSmooth,       // a smooth function with noise; signs follow its values (NaN counts as set)
  // As kSmooth, but smooth_value gives NaN at each point whose coordinate hash is a multiple of 7,
  // so the NaN paths of the sweep and the root finder get exercised.
  kSmoothWithNaN,
  kRandomSigns,  // signs drawn at random, values from the smooth function (roots may be missing)
};

// One plotted item: region and vector are copied into the frame's SweepItem, and signs holds one
// byte per sample with slot 0 varying fastest.
struct GridItem {
  std::uint8_t region;
  std::uint8_t vector;
  Values values;
  std::vector<std::uint8_t> signs;  // [k][j][i]
  double c[6];                      // coefficients of the smooth function
};

// Sample counts and coordinates per slot, refilled by prepare_frame with sweep_coordinate so they
// match the sweep's own positions bit for bit.
struct Grid {
  int n[3];
  std::vector<double> coordinates[3];
  std::vector<GridItem> items;
};

// Mixes both 32-bit halves of the double's bit pattern into h, so equal coordinates always give
// equal hashes and the sweep and the oracle see the same noise and NaN at a point.
std::uint32_t hash_bits(std::uint32_t h, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  h ^= static_cast<std::uint32_t>(bits) + 0x9E3779B9u + (h << 6) + (h >> 2);
  h ^= static_cast<std::uint32_t>(bits >> 32) + 0x9E3779B9u + (h << 6) + (h >> 2);
  return h;
}

// The same arithmetic as the sweep's own mid-points.
double midpoint_of(double previous, double current) {
  // Any other rounding would move the oracle's edge mid-points, and so its roots, away from the
  // sweep's and break the exact event comparison.
  return static_cast<double>((static_cast<long double>(previous) + current) / 2);
}

long double smooth_value(const GridItem& item, const double u[3]) {
  std::uint32_t h = 17;
  for (int s = 0; s < 3; ++s) h = hash_bits(h, u[s]);
  // The NaN choice depends only on the point's hash, so every read of one point agrees.
  if (item.values == Values::kSmoothWithNaN && h % 7 == 0) return std::numeric_limits<long double>::quiet_NaN();
  // h % 1000 runs 0..999, so the noise runs from -500/2000 = -0.25 up to 499/2000 = 0.2495.
  const long double noise = (static_cast<long double>(h % 1000) - 500) / 2000;
  return item.c[0] * u[0] + item.c[1] * u[1] + item.c[2] * u[2] + item.c[3] * u[0] * u[1] +
         item.c[4] * u[2] * u[2] - item.c[5] + noise;
}

std::uint8_t sign_at(const Grid& grid, const GridItem& item, const int index[3]) {
  // Flat index in [k][j][i] order, e.g. with n = {3, 4, 2}, sample (2, 1, 1) is at (1*4 + 1)*3 + 2
  // = 17.
  return item.signs[(index[2] * grid.n[1] + index[1]) * grid.n[0] + index[0]];
}

// The values at A (one sample back along `slot`), the mid-point and B = index.
void grid_edge_values(const Grid& grid, const GridItem& item, int slot, const int index[3], long double values[3]) {
  int before[3] = {index[0], index[1], index[2]};
  --before[slot];
  if (item.values == Values::kCornerSigns) {
    // A set sign gives -1 and a clear one +1, with 0 at the mid-point, so any edge whose ends
    // differ has its root exactly there.
    values[0] = sign_at(grid, item, before) ? -1 : 1;
    values[1] = 0;
    values[2] = sign_at(grid, item, index) ? -1 : 1;
    return;
  }
  double u[3] = {grid.coordinates[0][index[0]], grid.coordinates[1][index[1]], grid.coordinates[2][index[2]]};
  // A and B share B's coordinates in the two other slots; only u[slot] is overwritten for each of
  // the three reads.
  const double a = grid.coordinates[slot][before[slot]];
  const double b = u[slot];
  u[slot] = a;
  values[0] = smooth_value(item, u);
  // The same mid-point arithmetic the oracle uses for the edge's sample positions.
  u[slot] = midpoint_of(a, b);
  values[1] = smooth_value(item, u);
  u[slot] = b;
  values[2] = smooth_value(item, u);
}

// Both the sweep's colour callback and the oracle evaluate this at cell centres, so expression
// colours must agree exactly.
long double colour_expression(const double point[3]) { return point[0] + 2 * point[1] - 3 * point[2]; }

// What the sink saw, in order.
struct Event {
  int kind;  // 0 triangle, 1 outline
  float world[3][3];
  std::uint32_t colours[2];
  // Compares bytes, so -0 and +0 differ and NaN coordinates match when their bits match; each
  // Event is value-initialised first, so the unused third vertex and colours of an outline are
  // zero on both sides.
  bool operator==(const Event& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
};

std::ostream& operator<<(std::ostream& out, const Event& e) {
  out << (e.kind == 0 ? "triangle" : "outline");
  // A triangle prints three vertices and its colours, an outline only its two ends.
  for (int v = 0; v < (e.kind == 0 ? 3 : 2); ++v) out << " (" << e.world[v][0] << ", " << e.world[v][1] << ", " << e.world[v][2] << ")";
  if (e.kind == 0) out << " colours " << e.colours[0] << "/" << e.colours[1];
  return out;
}

struct Harness;

// The frame first, so that the routines find their harness from it.
struct TestFrame {
  RenderFrame frame;
  Harness* harness;
};

// One draw_vector call: the item index and the sample's slot 0, row and slice indices.
struct VectorVisit {
  int item, i, j, k;
  bool operator==(const VectorVisit&) const = default;
};

struct Harness {
  // The frame points into sweep_items and cells, so a Harness must stay where it is once
  // prepare_frame has run.
  TestFrame test{};
  StateBlock* state = nullptr;
  Grid grid;
  std::vector<SweepItem> sweep_items;
  std::vector<Event> events;
  std::vector<VectorVisit> vector_visits;
  // Written by the sweep through the frame's slot_values: the current coordinate of each slot.
  double cells[3] = {};
  bool cells_follow = true;  // the slot cells hold the row and slice values whenever a sample is read
  int slot_order[3] = {0, 1, 2};  // world coordinate (x, y, z) of each slot
};

// Works only because the frame is the first member of TestFrame, so a RenderFrame pointer is also
// the TestFrame's address.
Harness* harness_of(RenderFrame* frame) { return reinterpret_cast<TestFrame*>(frame)->harness; }

// The slot 0 index is the column's byte offset from frame->samples divided by the stride; with a
// 32-byte stride, a column 96 bytes in is column 3.
int column_of(const RenderFrame* frame, const SampleRecord* column) {
  return static_cast<int>((reinterpret_cast<const std::uint8_t*>(column) -
                           reinterpret_cast<const std::uint8_t*>(frame->samples)) / frame->sample_stride);
}

// Fills the first four SampleSource entries; signs and values here are looked up by sample index,
// so these steps have nothing to do.
void no_step(RenderFrame*) {}

std::uint8_t test_sample_sign(RenderFrame* frame, int item, SampleRecord* column) {
  Harness* h = harness_of(frame);
  const int index[3] = {column_of(frame, column), frame->row_index, frame->slice_index};
  // Exact comparison, since both sides come from sweep_coordinate; only the row and slice cells
  // are checked, slot 0 is not.
  if (h->cells[1] != h->grid.coordinates[1][index[1]] || h->cells[2] != h->grid.coordinates[2][index[2]]) {
    h->cells_follow = false;
  }
  return sign_at(h->grid, h->grid.items[item], index);
}

void test_edge_values(RenderFrame* frame, int item, int slot, SampleRecord* column, long double values[3]) {
  Harness* h = harness_of(frame);
  const int index[3] = {column_of(frame, column), frame->row_index, frame->slice_index};
  // The same helper the oracle calls, so the sweep and the oracle root-find on identical samples.
  grid_edge_values(h->grid, h->grid.items[item], slot, index, values);
}

long double test_colour_value(RenderFrame*, const double point[3]) { return colour_expression(point); }

void test_draw_vector(RenderFrame* frame, int item, SampleRecord* column) {
  // Kept in call order; VectorItemsAreVisitedAtEverySample checks that order.
  harness_of(frame)->vector_visits.push_back({item, column_of(frame, column), frame->row_index, frame->slice_index});
}

void record_world(const ScreenVertex* v, float* world) {
  world[0] = v->world_x;
  world[1] = v->world_y;
  world[2] = v->world_z;
}

void test_fill_triangle(RenderFrame* frame, ScreenVertex* v0, ScreenVertex* v1, ScreenVertex* v2) {
  Event e{};
  e.kind = 0;
  record_world(v0, e.world[0]);
  record_world(v1, e.world[1]);
  record_world(v2, e.world[2]);
  e.colours[0] = frame->face_colours[0];
  e.colours[1] = frame->face_colours[1];
  // Only the first vertex is checked; the mark shows the projector ran on it before the triangle
  // reached the sink.
  EXPECT_EQ(v0->screen_x, 7) << "vertex not projected";
  harness_of(frame)->events.push_back(e);
}

void test_draw_outline(RenderFrame* frame, ScreenVertex* from, ScreenVertex* to) {
  Event e{};
  e.kind = 1;
  record_world(from, e.world[0]);
  record_world(to, e.world[1]);
  harness_of(frame)->events.push_back(e);
}

// Marks each vertex as projected; the sink checks the mark.
void test_projector(StateBlock*, const float*, ScreenVertex* first) {
  // Walks the next-linked list up to the null that ends it.
  for (ScreenVertex* v = first; v != nullptr; v = v->next) v->screen_x = 7;
}

// Positional initialisation: the entries must follow the field order of SampleSource.
const SampleSource kTestSource = {no_step,          no_step,          no_step,           no_step,
                                  test_sample_sign, test_edge_values, test_colour_value, test_draw_vector};
const CellSink kTestSink = {test_fill_triangle, test_draw_outline};

// Indexed by world axis; slot s writes the field kWorldFields[slot_order[s]], so the slot order
// decides which world coordinate each slot fills.
float ScreenVertex::* const kWorldFields[3] = {&ScreenVertex::world_x, &ScreenVertex::world_y, &ScreenVertex::world_z};

struct SweepSetup {
  int n[3];
  int slot_order[3];        // world axis of each slot
  bool descending[3];       // sweep from the larger value to the smaller
  std::int32_t parity;
  bool mesh;
  SurfaceColourPlan colour;
};

// Builds the frame for a grid whose items and signs are already in `h.grid`.
void prepare_frame(Harness& h, const SweepSetup& setup) {
  RenderFrame& f = h.test.frame;
  h.test.harness = &h;
  f.state = h.state;
  f.parity = setup.parity;
  f.projector = test_projector;
  f.flags = setup.mesh ? kGraphMesh : 0;
  for (int s = 0; s < 3; ++s) {
    h.slot_order[s] = setup.slot_order[s];
    f.slot_world_fields[s] = kWorldFields[setup.slot_order[s]];
    f.slot_values[s] = &h.cells[s];
    f.counts_less_one[s] = setup.n[s] - 1;
    // Ranges differ per slot (-1.5..2.0, -1.25..2.5, -1.0..3.0), so a slot that used another
    // slot's range would move every vertex.
    const double low = -1.5 + 0.25 * s, high = 2.0 + 0.5 * s;
    f.sweep_start[s] = setup.descending[s] ? high : low;
    f.sweep_end[s] = setup.descending[s] ? low : high;
    // Centre and scale also differ per slot, and the centre sits 0.125 off the range's middle, for
    // the same reason.
    f.centre[s] = 0.5 * (low + high) + 0.125;
    f.scale[s] = 0.09 / (0.5 * (high - low)) * (1 + 0.1 * s);
    // Twice the sample spacing: slot 0 with 5 samples gives 2 * 3.5 / 4 = 1.75.
    f.double_step[s] = 2 * std::fabs(f.sweep_end[s] - f.sweep_start[s]) / (setup.n[s] - 1);
    h.grid.n[s] = setup.n[s];
    h.grid.coordinates[s].clear();
    for (int i = 0; i < setup.n[s]; ++i) {
      h.grid.coordinates[s].push_back(sweep_coordinate(f.sweep_start[s], f.sweep_end[s], i, setup.n[s] - 1));
    }
  }
  h.sweep_items.clear();
  // Each sweep item starts with a null pointer and zeroed tail; only region and vector come from
  // the grid item.
  for (const GridItem& item : h.grid.items) h.sweep_items.push_back({nullptr, item.region, item.vector, {0, 0}});
  f.item_count = static_cast<std::int32_t>(h.sweep_items.size());
  // Points into sweep_items, so the frame must be prepared again whenever that vector is rebuilt.
  f.items = h.sweep_items.data();
  f.surface_colour = setup.colour;
  f.source = &kTestSource;
  f.sink = &kTestSink;
}

// Clears the recordings first so each run is compared on its own events; open, run and close are
// called in that order.
void run_sweep(Harness& h) {
  h.events.clear();
  h.vector_visits.clear();
  open_sample_sweep(&h.test.frame);
  run_sample_sweep(&h.test.frame);
  close_sample_sweep(&h.test.frame);
}

// ---- the oracle ------------------------------------------------------------

struct EdgeCorners {
  int a[3], b[3];  // offsets from the cell's far corner: A (previous) and B (current) ends
};

// Edge names, from their definition: direction, then the other slots' corner
// coordinates in slot order (CellEdge order: X11 X01 X10 X00, Y11 Y01 Y10
// Y00, Z11 Z10 Z01 Z00).
EdgeCorners corners_of(int edge) {
  // edge / 4 picks the edge's own slot; edge % 4 picks the corner in the other two slots, with the
  // bits in the opposite roles for Z edges. E.g. edge 9 (Z10) gives A = (1, 0, 0) and B = (1, 0,
  // 1).
  const int direction = edge / 4;
  int first, second;
  if (direction < 2) {
    first = (edge % 4 & 1) == 0 ? 1 : 0;
    second = edge % 4 < 2 ? 1 : 0;
  } else {
    first = edge % 4 < 2 ? 1 : 0;
    second = (edge % 4 & 1) == 0 ? 1 : 0;
  }
  EdgeCorners e{};
  int other = 0;
  for (int s = 0; s < 3; ++s) {
    if (s == direction) {
      e.a[s] = 0;
      e.b[s] = 1;
    } else {
      // The two other slots take first and then second, in slot order.
      e.a[s] = e.b[s] = other++ == 0 ? first : second;
    }
  }
  return e;
}

struct OracleVertex {
  bool exists;
  float world[3];
};

// cell names the cell's far corner, so every index is at least 1 and the corners lie at cell - 1 +
// offset.
OracleVertex oracle_vertex(const Harness& h, const GridItem& item, const int cell[3], int edge) {
  const EdgeCorners e = corners_of(edge);
  int a[3], b[3];
  for (int s = 0; s < 3; ++s) {
    a[s] = cell[s] - 1 + e.a[s];
    b[s] = cell[s] - 1 + e.b[s];
  }
  OracleVertex v{};
  // Equal signs at both ends mean the edge is not cut and carries no vertex.
  if (sign_at(h.grid, item, a) == sign_at(h.grid, item, b)) return v;
  const int slot = edge / 4;
  long double values[3];
  // Read with B as the current sample and A one step back, as the sweep reads an edge.
  grid_edge_values(h.grid, item, slot, b, values);
  const double ca = h.grid.coordinates[slot][a[slot]], cb = h.grid.coordinates[slot][b[slot]];
  const EdgeSamples samples{ca, midpoint_of(ca, cb), cb, values[0], values[1], values[2]};
  long double root;
  // No root leaves the vertex missing, and run_oracle then drops the whole polygon.
  if (!find_three_point_root(samples, h.test.frame.double_step[slot], &root)) return v;
  float picture[3];
  for (int s = 0; s < 3; ++s) {
    // The root fixes the coordinate along the edge; the other slots take B's grid coordinate,
    // which A shares.
    picture[s] = s == slot ? picture_coordinate(&h.test.frame, s, root)
                           : picture_coordinate(&h.test.frame, s, h.grid.coordinates[s][b[s]]);
  }
  // Only the edge's own slot is checked, since the other coordinates come straight from the grid.
  if (!std::isfinite(picture[slot])) return v;
  v.exists = true;
  // Picture coordinate s is stored under world axis slot_order[s], as the frame's
  // slot_world_fields do for the sweep.
  for (int s = 0; s < 3; ++s) v.world[h.slot_order[s]] = picture[s];
  return v;
}

// Region items take a fixed pair whatever the plan; surfaces take one index, from the plan at the
// cell centre, for both faces.
void oracle_colours(const Harness& h, const GridItem& item, const int cell[3], std::uint32_t colours[2]) {
  if (item.region == kRegionAtMost) {  // blue and pink
    colours[0] = 70;
    colours[1] = 73;
    return;
  }
  if (item.region == kRegionLessThan) {  // violet and red
    colours[0] = 72;
    colours[1] = 71;
    return;
  }
  const SurfaceColourPlan& plan = h.test.frame.surface_colour;
  double centre[3];
  // The cell centre is the mid-point between the cell's two samples in each slot.
  for (int s = 0; s < 3; ++s) centre[s] = midpoint_of(h.grid.coordinates[s][cell[s] - 1], h.grid.coordinates[s][cell[s]]);
  std::uint32_t index = plan.fixed_index;
  if (plan.kind == kSurfaceColourByHeight) {
    // z_slot picks which slot's centre coordinate serves as the height.
    index = surface_height_index(centre[plan.z_slot], plan.saved_z_minimum, plan.saved_z_maximum, plan.saved_z_count);
  }
  if (plan.kind == kSurfaceColourByExpression) index = surface_expression_index(colour_expression(centre));
  colours[0] = colours[1] = index;
}

std::vector<Event> run_oracle(const Harness& h, bool mesh) {
  std::vector<Event> events;
  // Cells run with i fastest and items in list order within each cell; the comparison is position
  // by position, so the sweep must emit in this same order.
  for (int k = 1; k < h.grid.n[2]; ++k) {
    for (int j = 1; j < h.grid.n[1]; ++j) {
      for (int i = 1; i < h.grid.n[0]; ++i) {
        const int cell[3] = {i, j, k};
        for (const GridItem& item : h.grid.items) {
          // Vector items draw no polygons.
          if (item.vector != 0) continue;
          unsigned index = 0;
          for (int x = 0; x < 2; ++x) {
            for (int y = 0; y < 2; ++y) {
              for (int z = 0; z < 2; ++z) {
                const int corner[3] = {i - 1 + x, j - 1 + y, k - 1 + z};
                // Corner (x, y, z) sets bit (1-y) + 2(1-x) + 4(1-z): the far corner (1, 1, 1) is
                // bit 0, (0, 1, 1) is bit 2 and (0, 0, 0) is bit 7.
                if (sign_at(h.grid, item, corner)) index |= 1u << ((1 - y) + 2 * (1 - x) + 4 * (1 - z));
              }
            }
          }
          // Parity 0xFF flips all eight bits, looking the case up with every sign inverted.
          const CaseTableEntry& entry = kCaseTable[(index ^ static_cast<unsigned>(h.test.frame.parity)) & 0xFF];
          std::uint32_t colours[2];
          oracle_colours(h, item, cell, colours);
          if (entry.swap_colours) std::swap(colours[0], colours[1]);
          // The entry's edge names run on from one polygon to the next, so names advances by each
          // polygon's size.
          const std::uint8_t* names = entry.edges;
          for (int p = 0; p < entry.polygon_count; ++p) {
            const int count = entry.polygon_sizes[p];
            OracleVertex v[kMaxPolygonVertices];
            bool all = true;
            for (int q = 0; q < count; ++q) {
              v[q] = oracle_vertex(h, item, cell, names[q]);
              all = all && v[q].exists;
            }
            names += count;
            // A polygon with any missing vertex emits neither triangles nor outline.
            if (!all) continue;
            // Fan from v[0]: a polygon of 5 vertices gives (0,1,2), (0,2,3) and (0,3,4).
            for (int q = 1; q + 1 < count; ++q) {
              Event e{};
              std::memcpy(e.world[0], v[0].world, sizeof e.world[0]);
              std::memcpy(e.world[1], v[q].world, sizeof e.world[1]);
              std::memcpy(e.world[2], v[q + 1].world, sizeof e.world[2]);
              e.colours[0] = colours[0];
              e.colours[1] = colours[1];
              events.push_back(e);
            }
            if (!mesh) continue;
            // The modulo closes the outline back to v[0], giving count segments.
            for (int q = 0; q < count; ++q) {
              Event e{};
              e.kind = 1;
              std::memcpy(e.world[0], v[q].world, sizeof e.world[0]);
              std::memcpy(e.world[1], v[(q + 1) % count].world, sizeof e.world[1]);
              events.push_back(e);
            }
          }
        }
      }
    }
  }
  return events;
}

// ---- grids -----------------------------------------------------------------

struct Random {
  // Deterministic from the seed, so every run rebuilds the same grids; next returns the upper 24
  // bits of the state.
  std::uint32_t state;
  std::uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  // Values step by (high - low) / 100000 from low up to, but not including, high.
  double uniform(double low, double high) { return low + (high - low) * (next() % 100000) / 100000.0; }
};

GridItem make_item(const Grid& grid, Random& random, Values values, std::uint8_t region) {
  GridItem item{};
  item.region = region;
  item.values = values;
  for (double& c : item.c) c = random.uniform(-1, 1);
  const int density = static_cast<int>(random.next() % 5);  // 0..4 of 5
  for (int k = 0; k < grid.n[2]; ++k) {
    for (int j = 0; j < grid.n[1]; ++j) {
      for (int i = 0; i < grid.n[0]; ++i) {
        std::uint8_t sign;
        if (values == Values::kRandomSigns || values == Values::kCornerSigns) {
          // Even density 0 sets a sample when the draw is 0 and the coin is 1, and density 4
          // leaves one clear when the draw is 4 and the coin is 0.
          sign = static_cast<int>(random.next() % 5) < density + static_cast<int>(random.next() % 2) ? 1 : 0;
        } else {
          const double u[3] = {grid.coordinates[0][i], grid.coordinates[1][j], grid.coordinates[2][k]};
          sign = smooth_value(item, u) >= 0 ? 0 : 1;  // NaN counts as set, as the predicate's C0 does
        }
        item.signs.push_back(sign);
      }
    }
  }
  return item;
}

// All six ways of assigning the slots to world axes.
const int kSlotOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
// Sizes include a single cell layer along each axis and unequal counts, so a mixed-up slot changes
// the output.
const int kSizes[][3] = {{2, 2, 2}, {3, 2, 2}, {2, 3, 2}, {2, 2, 3}, {3, 3, 3}, {4, 3, 5},
                         {5, 4, 2}, {6, 5, 4}, {7, 6, 3}, {9, 7, 5}, {8, 2, 5}, {2, 7, 4}};

class PolygoniserSweep : public ::testing::Test {
 protected:
  Harness h;
  PolygoniserSweep() { h.state = create_state_block(); }

  // Items, signs and the frame for one configuration; coordinates come first
  // because the smooth signs are read at them.
  void build(const SweepSetup& setup, Random& random, std::vector<std::pair<Values, std::uint8_t>> items) {
    prepare_frame(h, setup);
    h.grid.items.clear();
    for (const auto& [values, region] : items) h.grid.items.push_back(make_item(h.grid, random, values, region));
    // Run again so sweep_items and item_count match the newly built item list.
    prepare_frame(h, setup);
  }

  void expect_oracle(const SweepSetup& setup) {
    const std::vector<Event> expected = run_oracle(h, setup.mesh);
    // Sizes first, so the element loop never reads past the sweep's events.
    ASSERT_EQ(h.events.size(), expected.size());
    for (std::size_t e = 0; e < expected.size(); ++e) ASSERT_EQ(h.events[e], expected[e]) << "event " << e;
  }
};

SurfaceColourPlan fixed_colour(std::uint32_t index) {
  SurfaceColourPlan plan{};
  plan.kind = kSurfaceColourFixed;
  plan.fixed_index = index;
  return plan;
}

TEST_F(PolygoniserSweep, EqualsTheCaseTableRunOverEveryCell) {
  Random random{12345};
  const Values kinds[] = {Values::kSmooth, Values::kSmoothWithNaN, Values::kRandomSigns, Values::kCornerSigns};
  const std::uint8_t regions[] = {0, kRegionAtMost, kRegionLessThan};
  int run = 0;
  for (const auto& size : kSizes) {
    for (const auto& order : kSlotOrders) {
      for (std::int32_t parity : {0, 0xFF}) {
        for (int repeat = 0; repeat < 2; ++repeat, ++run) {
          SweepSetup setup{};
          for (int s = 0; s < 3; ++s) {
            setup.n[s] = size[s];
            setup.slot_order[s] = order[s];
            // The run number's low three bits pick each slot's sweep direction, so the eight
            // combinations recur across runs.
            setup.descending[s] = ((run >> s) & 1) != 0;
          }
          setup.parity = parity;
          // Mesh outlines are on for two runs in three.
          setup.mesh = (run % 3) != 0;
          switch (run % 4) {
            case 0: setup.colour = fixed_colour(131); break;
            case 1:
              setup.colour = {kSurfaceColourByHeight, static_cast<std::uint8_t>(run % 3), {0, 0}, 0, -1.5, 2.5, 9};
              break;
            case 2: setup.colour = {kSurfaceColourByExpression, 0, {0, 0}, 0, 0, 0, 0}; break;
            default: setup.colour = fixed_colour(22); break;
          }
          // One item every run, a second on every fifth run and a plain third item on every
          // seventh.
          std::vector<std::pair<Values, std::uint8_t>> items = {{kinds[run % 4], regions[run % 3]}};
          if (run % 5 == 0) items.push_back({kinds[(run + 1) % 4], regions[(run + 1) % 3]});
          if (run % 7 == 0) items.push_back({kinds[(run + 2) % 4], 0});
          build(setup, random, items);
          SCOPED_TRACE(testing::Message() << "run " << run << ", size " << size[0] << "x" << size[1] << "x" << size[2]
                                          << ", slots " << order[0] << order[1] << order[2] << ", parity " << parity
                                          << ", items " << items.size());
          run_sweep(h);
          expect_oracle(setup);
          // The slot cells must have held the current row and slice coordinates at every sign
          // read.
          EXPECT_TRUE(h.cells_follow);
        }
      }
    }
  }
}

// On 2x2x2 samples the only cell is the one at sample (1,1,1): every sign
// pattern draws exactly the triangles of its case.
TEST_F(PolygoniserSweep, TwoByTwoByTwoGridHasExactlyOneCell) {
  for (std::int32_t parity : {0, 0xFF}) {
    for (unsigned pattern = 0; pattern < 256; ++pattern) {
      SCOPED_TRACE(testing::Message() << "pattern " << pattern << ", parity " << parity);
      SweepSetup setup{{2, 2, 2}, {0, 1, 2}, {false, false, false}, parity, false, fixed_colour(103)};
      Random random{pattern};
      build(setup, random, {{Values::kCornerSigns, 0}});
      GridItem& item = h.grid.items[0];
      for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y) {
          for (int z = 0; z < 2; ++z) {
            // Uses the same bit layout as the oracle and the [k][j][i] layout for n = 2, so the
            // case index is exactly pattern ^ parity.
            item.signs[(z * 2 + y) * 2 + x] = (pattern >> ((1 - y) + 2 * (1 - x) + 4 * (1 - z))) & 1;
          }
        }
      }
      run_sweep(h);
      const CaseTableEntry& entry = kCaseTable[pattern ^ static_cast<unsigned>(parity)];
      std::size_t triangles = 0;
      // A polygon of n vertices gives n - 2 triangles; mesh is off, so nothing else is emitted.
      for (int p = 0; p < entry.polygon_count; ++p) triangles += entry.polygon_sizes[p] - 2u;
      EXPECT_EQ(h.events.size(), triangles);
      expect_oracle(setup);
    }
  }
}

// An animated document plots the same grid again and again: the second plot
// must find every record it needs among those the first gave back.
TEST_F(PolygoniserSweep, RepeatedPlotsTakeNoNewMemory) {
  Random random{99};
  SweepSetup setup{{9, 7, 5}, {2, 0, 1}, {true, false, true}, 0xFF, true, fixed_colour(131)};
  build(setup, random, {{Values::kRandomSigns, 0}, {Values::kSmooth, kRegionAtMost}});
  run_sweep(h);
  ASSERT_FALSE(h.events.empty());
  // Pool position and space left after the first plot; later plots must leave both unchanged.
  const std::uint8_t* next = h.state->pool_next;
  const std::uint32_t left = h.state->pool_bytes_left;
  for (int plot = 0; plot < 3; ++plot) run_sweep(h);
  EXPECT_EQ(h.state->pool_next, next);
  EXPECT_EQ(h.state->pool_bytes_left, left);
}

// A vector item is run at every sample, after the items before it in the
// list and without disturbing the equation beside it.
TEST_F(PolygoniserSweep, VectorItemsAreVisitedAtEverySample) {
  Random random{7};
  SweepSetup setup{{3, 4, 2}, {1, 2, 0}, {false, true, false}, 0, false, fixed_colour(131)};
  build(setup, random, {{Values::kSmooth, 0}, {Values::kSmooth, 0}});
  // Set after build, so the frame is prepared again to copy the flag into sweep_items.
  h.grid.items[1].vector = 0xFF;
  prepare_frame(h, setup);
  run_sweep(h);
  std::vector<VectorVisit> expected;
  for (int k = 0; k < 2; ++k) {
    for (int j = 0; j < 4; ++j) {
      // 3 * 4 * 2 = 24 visits, with i fastest, then j, then k, all for item 1.
      for (int i = 0; i < 3; ++i) expected.push_back({1, i, j, k});
    }
  }
  EXPECT_EQ(h.vector_visits, expected);
  // The oracle skips vector items, so item 0's polygons must be unchanged by item 1.
  expect_oracle(setup);
}

TEST_F(PolygoniserSweep, AxisWithFewerThanTwoSamplesDrawsNothing) {
  Random random{3};
  SweepSetup setup{{4, 4, 4}, {0, 1, 2}, {false, false, false}, 0, true, fixed_colour(131)};
  build(setup, random, {{Values::kRandomSigns, 0}});
  // Set after prepare_frame, so slot 1 has no intervals while the grid still holds four samples.
  h.test.frame.counts_less_one[1] = 0;
  run_sweep(h);
  EXPECT_TRUE(h.events.empty());
}

}  // namespace

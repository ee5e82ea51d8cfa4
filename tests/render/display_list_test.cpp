// The depth-sorted display list (order, drawing, budget) and the six clip
// stages (against a polygon-clipping oracle).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <numbers>
#include <random>
#include <vector>

#include "render/clip_stages.h"
#include "render/display_list.h"
#include "render/projection.h"
#include "render/render_frame.h"
#include "render_test_support.h"

namespace {

using render_test::GuardedBackbuffer;

// What the flush drew, in order: 'S' for a line, 'T' for a triangle, with
// its colour. A triangle may be painted as two trapezoids: consecutive
// entries of one triangle are merged.
struct Drawn {
  char kind;
  std::uint32_t colour;
  bool operator==(const Drawn&) const = default;
};

std::vector<Drawn>* g_drawn = nullptr;

void record_line(StateBlock*, const EdgeRecord* edge) { g_drawn->push_back({'S', edge->colour}); }

void record_trapezoid(StateBlock* state) {
  const Drawn entry{'T', state->trapezoid_params.colour};
  if (g_drawn->empty() || !(g_drawn->back() == entry)) g_drawn->push_back(entry);
}

class DisplayList : public ::testing::Test {
 protected:
  GuardedBackbuffer buffer{100, 100, 8};
  StateBlock* state = buffer.state();
  std::vector<Drawn> drawn;

  DisplayList() {
    g_drawn = &drawn;
    state->draw_line_hook = record_line;
    state->fill_trapezoid_hook = record_trapezoid;
    state->fill_trapezoid_next_hook = record_trapezoid;
  }
  ~DisplayList() override { g_drawn = nullptr; }

  ScreenVertex vertex(int x, int y, float depth) {
    ScreenVertex v = render_test::screen_point(state, x, y);
    v.depth = depth;
    return v;
  }

  // A triangle of distinct screen corners whose farthest corner has `depth`.
  void insert_triangle(float depth, std::uint32_t colour) {
    ScreenVertex v[3] = {vertex(10, 10, depth * 0.5f), vertex(10, 60, depth), vertex(60, 60, depth * 0.25f)};
    ScreenVertex* corners[3] = {&v[0], &v[1], &v[2]};
    const std::uint32_t colours[2] = {colour, colour};
    EdgeRecord edges[3];
    TriangleRecord triangle;
    make_corner_triangle(state, corners, colours, edges, &triangle);
    insert_triangle_record(state, &triangle);
  }

  void insert_segment(float depth, std::uint32_t colour) {
    ScreenVertex a = vertex(5, 5, depth), b = vertex(90, 20, depth * 0.5f);
    EdgeRecord edge = render_test::edge_between(state, &a, &b, colour);
    insert_segment_record(state, &edge);
  }

  std::vector<const DisplayListRecord*> records() const {
    std::vector<const DisplayListRecord*> list;
    for (const DisplayListRecord* r = state->display_list_head; r != nullptr; r = r->next) list.push_back(r);
    return list;
  }
};

TEST_F(DisplayList, EqualKeysDrawTheTriangleBeforeTheSegment) {
  insert_segment(0.5f, 1);
  insert_triangle(0.5f, 2);
  insert_triangle(0.25f, 3);
  insert_segment(0.25f, 4);
  flush_display_list(state);
  EXPECT_EQ(drawn, (std::vector<Drawn>{{'T', 2}, {'S', 1}, {'T', 3}, {'S', 4}}));
  EXPECT_EQ(state->display_list_head, nullptr);
  EXPECT_EQ(state->display_list_cursor, nullptr);
}

// Whatever the order of insertion, the list runs from the largest depth to
// the smallest, triangles before segments at equal depths, and the flush
// draws it in that order; records copied from storage that is gone since.
TEST_F(DisplayList, RandomKeysDrawFarToNear) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> depth_step(0, 40);
  struct Inserted {
    float depth;
    char kind;
    std::uint32_t colour;
  };
  std::vector<Inserted> inserted;
  for (std::uint32_t i = 0; i < 300; ++i) {
    const float depth = static_cast<float>(depth_step(random)) / 8;  // many equal depths
    const char kind = random() % 2 == 0 ? 'T' : 'S';
    const std::uint32_t colour = 10 + i % 200;
    inserted.push_back({depth, kind, colour});
    if (kind == 'T') {
      insert_triangle(depth, colour);
    } else {
      insert_segment(depth, colour);
    }
  }
  order_display_list(state);
  const auto list = records();
  ASSERT_EQ(list.size(), inserted.size());
  for (std::size_t i = 1; i < list.size(); ++i) {
    ASSERT_GE(list[i - 1]->key, list[i]->key);
    if (list[i - 1]->key == list[i]->key) {
      ASSERT_LE(list[i - 1]->kind, list[i]->kind);
    }
    ASSERT_EQ(list[i]->prev, list[i - 1]);
  }
  std::vector<Drawn> expected;
  for (const DisplayListRecord* r : list) {
    const std::uint32_t colour = r->kind == kDisplaySegment
                                     ? reinterpret_cast<const DisplaySegment*>(r)->edge.colour
                                     : reinterpret_cast<const DisplayTriangle*>(r)->triangle.colours[0];
    expected.push_back({r->kind == kDisplaySegment ? 'S' : 'T', colour});
  }
  // The largest depth goes first.
  const float deepest = std::max_element(inserted.begin(), inserted.end(), [](const Inserted& a, const Inserted& b) {
                          return a.depth < b.depth;
                        })->depth;
  EXPECT_EQ(list.front()->key, depth_key(deepest));
  flush_display_list(state);
  EXPECT_EQ(drawn.size(), expected.size());
  EXPECT_EQ(drawn, expected);
  EXPECT_TRUE(buffer.guards_intact());
}

// A list long enough that the flush sorts its entries in five pieces and
// merges them: the result is the gathered list sorted stably, ties between
// pieces included, with every link both ways and the tail in place.
TEST_F(DisplayList, ALongListIsOrderedAsOneStableSort) {
  const std::uint32_t count = 4 * (state->pool_chunk_size / sizeof(DisplayListEntry)) + 1000;
  std::mt19937 random(3);
  for (std::uint32_t i = 0; i < count; ++i) {
    const float depth = static_cast<float>(random() % 50) / 8;
    if (random() % 3 == 0) {
      insert_segment(depth, i);
    } else {
      insert_triangle(depth, i);
    }
  }
  std::vector<const DisplayListRecord*> expected = records();  // still in gathering order
  ASSERT_EQ(expected.size(), count);
  std::stable_sort(expected.begin(), expected.end(), [](const DisplayListRecord* a, const DisplayListRecord* b) {
    return a->key > b->key || (a->key == b->key && a->kind < b->kind);
  });
  order_display_list(state);
  const auto list = records();
  EXPECT_TRUE(list == expected);
  EXPECT_EQ(list.front()->prev, nullptr);
  for (std::size_t i = 1; i < list.size(); ++i) ASSERT_EQ(list[i]->prev, list[i - 1]);
  EXPECT_EQ(state->display_list_tail, list.back());
  clear_display_list(state);
}

// An empty flush draws nothing and leaves the list ready for both kinds.
TEST_F(DisplayList, EmptyFlushDrawsNothing) {
  flush_display_list(state);
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(state->display_list_head, nullptr);
  EXPECT_EQ(state->display_list_cursor, nullptr);
  std::vector<Drawn> expected;
  for (std::uint32_t i = 0; i < 60; ++i) {
    const float depth = static_cast<float>(60 - i);
    if (i % 2 == 0) {
      insert_triangle(depth, 10 + i);
      expected.push_back({'T', 10 + i});
    } else {
      insert_segment(depth, 10 + i);
      expected.push_back({'S', 10 + i});
    }
  }
  flush_display_list(state);
  EXPECT_EQ(drawn, expected);
}

// The drawing order that inserting each record into a sorted list by a walk
// from the record inserted before it gives: toward the head when the new
// record sorts before that one, toward the tail when after, just before it
// when the two are equal. The list sorts gathered records into this order.
struct Listed {
  std::uint32_t key;
  std::uint32_t kind;
  std::uint32_t id;
};

bool listed_before(const Listed& a, const Listed& b) {
  return a.key > b.key || (a.key == b.key && a.kind < b.kind);
}

std::vector<Listed> walked_order(const std::vector<Listed>& inserted) {
  std::list<Listed> list;
  auto cursor = list.end();
  for (const Listed& record : inserted) {
    auto at = cursor;
    if (cursor != list.end() && listed_before(record, *cursor)) {
      while (at != list.begin() && listed_before(record, *std::prev(at))) --at;
    } else if (cursor != list.end() && listed_before(*cursor, record)) {
      at = std::next(cursor);
      while (at != list.end() && listed_before(*at, record)) ++at;
    }
    cursor = list.insert(at, record);
  }
  return {list.begin(), list.end()};
}

// Insertion sequences with many equal keys, in the patterns a mesh makes:
// rows that run far to near and back, steps to and fro, and jumps.
struct Insertion {
  float depth;
  char kind;  // 'T' triangle, 'S' segment
};

// Each row runs far to near and back; `lines` puts a mesh line beside every
// facet, before it in every other cell.
std::vector<Insertion> mesh_rows(bool lines) {
  std::vector<Insertion> sequence;
  for (int row = 0; row < 12; ++row) {
    for (int column = 0; column < 24; ++column) {
      const int across = column < 12 ? column : 23 - column;
      const float depth = static_cast<float>((across + row) / 3) / 4;
      if (lines && column % 2 == 1) sequence.push_back({depth, 'S'});
      sequence.push_back({depth, 'T'});
      if (lines && column % 2 == 0) sequence.push_back({depth, 'S'});
    }
  }
  return sequence;
}

std::vector<Insertion> random_steps(bool jumps) {
  std::mt19937 random(jumps ? 5 : 11);
  std::vector<Insertion> sequence;
  int level = 20;
  for (int i = 0; i < 400; ++i) {
    level = jumps ? static_cast<int>(random() % 9) : std::clamp(level + static_cast<int>(random() % 3) - 1, 0, 40);
    sequence.push_back({static_cast<float>(level) / 8, random() % 3 == 0 ? 'S' : 'T'});
  }
  return sequence;
}

// Equal records are drawn in the order of the walk, whatever the pattern of
// insertion.
TEST_F(DisplayList, EqualRecordsKeepTheOrderThatAWalkingInsertionGives) {
  const struct {
    const char* name;
    std::vector<Insertion> sequence;
  } cases[] = {
      {"mesh rows, facets", mesh_rows(false)},
      {"mesh rows, facets and lines", mesh_rows(true)},
      {"steps to and fro", random_steps(false)},
      {"jumps", random_steps(true)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drawn.clear();
    std::vector<Listed> inserted;
    std::uint32_t colour = 1;
    for (const Insertion& i : c.sequence) {
      if (i.kind == 'S') {
        insert_segment(i.depth, colour);
      } else {
        insert_triangle(i.depth, colour);
      }
      inserted.push_back({depth_key(i.depth), i.kind == 'S' ? kDisplaySegment : kDisplayTriangle, colour});
      ++colour;
    }
    flush_display_list(state);
    std::vector<Drawn> expected;
    for (const Listed& r : walked_order(inserted)) expected.push_back({r.kind == kDisplaySegment ? 'S' : 'T', r.id});
    EXPECT_EQ(drawn, expected);
  }
}

TEST_F(DisplayList, KeysAreTheLargestDepthWithMinusZeroAsZero) {
  EXPECT_EQ(depth_key(-0.0f), depth_key(0.0f));
  EXPECT_LT(depth_key(0.25f), depth_key(0.5f));
  EXPECT_GT(depth_key(-1.0f), depth_key(1000.0f));  // behind the eye: first
  insert_triangle(0.75f, 5);
  EXPECT_EQ(state->display_list_head->key, depth_key(0.75f));
  clear_display_list(state);
}

// Past the budget every further record of the plot is dropped, however
// small; the flush draws what was kept and opens the budget again.
TEST_F(DisplayList, RecordsPastTheBudgetAreDropped) {
  state->display_list_budget = 10 * (sizeof(DisplayTriangle) + sizeof(DisplayListEntry)) +
                               (sizeof(DisplaySegment) + sizeof(DisplayListEntry)) / 2;
  for (int i = 0; i < 12; ++i) insert_triangle(0.5f, 7);
  insert_segment(0.5f, 8);
  EXPECT_EQ(records().size(), 10u);
  EXPECT_EQ(state->display_list_dropped, 3u);
  EXPECT_LE(state->display_list_bytes, state->display_list_budget);
  flush_display_list(state);
  EXPECT_EQ(drawn.size(), 1u);  // ten equal triangles of one colour merge into one entry
  EXPECT_EQ(state->display_list_dropped, 0u);
  EXPECT_EQ(state->display_list_bytes, 0u);
  insert_segment(0.5f, 8);
  EXPECT_EQ(records().size(), 1u);
  clear_display_list(state);
}

// The budget holds each record together with the entry that sorts it at the
// flush: a record whose own bytes would still fit, but not with its entry,
// is dropped.
TEST_F(DisplayList, TheBudgetHoldsEachRecordWithItsSortEntry) {
  constexpr std::uint32_t kEntry = sizeof(DisplayListEntry);
  constexpr std::uint32_t kTriangle = sizeof(DisplayTriangle);
  constexpr std::uint32_t kSegment = sizeof(DisplaySegment);
  const struct {
    const char* name;
    const char* inserted;  // 'T' triangle, 'S' segment, in turn
    std::uint32_t budget;
    std::uint32_t kept;
  } cases[] = {
      {"triangles, exactly full", "TTTTT", 5 * (kTriangle + kEntry), 5},
      {"triangles, the last entry a byte short", "TTTTT", 5 * (kTriangle + kEntry) - 1, 4},
      {"segments, room for a record without its entry", "SSSS", 3 * (kSegment + kEntry) + kSegment, 3},
      {"both kinds, room for a triangle without its entry", "TSTS", kTriangle + kSegment + 2 * kEntry + kTriangle,
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state->display_list_budget = c.budget;
    std::uint32_t inserted = 0;
    for (const char* kind = c.inserted; *kind != '\0'; ++kind, ++inserted) {
      if (*kind == 'T') {
        insert_triangle(0.5f, 7);
      } else {
        insert_segment(0.5f, 8);
      }
    }
    std::uint32_t held_bytes = 0;
    for (const DisplayListRecord* r : records()) {
      held_bytes += (r->kind == kDisplaySegment ? kSegment : kTriangle) + kEntry;
    }
    EXPECT_EQ(records().size(), c.kept);
    EXPECT_EQ(state->display_list_dropped, inserted - c.kept);
    EXPECT_EQ(state->display_list_bytes, held_bytes);
    EXPECT_LE(held_bytes, c.budget);
    clear_display_list(state);
  }
  state->display_list_budget = 0;
}

// A sphere seen from the side in a parallel projection, meshed as the
// mesher meshes it (row by row, facets and mesh lines). Its depths are the
// rounded distance from the middle plane, so that many records share a key
// and facets of the back and the front half that cover each other on the
// screen tie: the order of tied records shows in the picture.
class DisplayListPicture : public ::testing::Test {
 protected:
  static constexpr int kSteps = 24;
  static constexpr int kSize = 160;

  struct Source {
    std::uint32_t kind;
    TriangleRecord triangle;
    EdgeRecord* edge;  // of a segment
  };

  GuardedBackbuffer listed{kSize, kSize, 8};
  std::vector<ScreenVertex> vertices;
  std::vector<EdgeRecord> edges;
  std::vector<Source> sources;
  std::vector<Listed> inserted;

  DisplayListPicture() {
    StateBlock* state = listed.state();
    vertices.reserve((kSteps + 1) * (kSteps / 2 + 1));
    edges.reserve(kSteps * kSteps * 4);
    for (int row = 0; row <= kSteps / 2; ++row) {
      for (int column = 0; column <= kSteps; ++column) {
        const double u = 2 * std::numbers::pi * column / kSteps;
        const double v = 2 * std::numbers::pi * row / kSteps;
        const double x = std::sin(v) * std::cos(u), y = std::sin(v) * std::sin(u), z = std::cos(v);
        ScreenVertex vertex = render_test::screen_point(state, static_cast<int>(std::lround(80 + 70 * x)),
                                                        static_cast<int>(std::lround(80 - 70 * z)));
        vertex.depth = static_cast<float>(1 + std::floor(std::fabs(y) * 2) / 2);
        vertices.push_back(vertex);
      }
    }
    auto at = [&](int row, int column) { return &vertices[row * (kSteps + 1) + column]; };
    for (int row = 0; row < kSteps / 2; ++row) {
      for (int column = 0; column < kSteps; ++column) {
        ScreenVertex* a = at(row, column);
        ScreenVertex* b = at(row, column + 1);
        ScreenVertex* c = at(row + 1, column + 1);
        ScreenVertex* d = at(row + 1, column);
        const std::uint32_t colour = 1 + (row * kSteps + column) % 200;
        add_triangle(a, b, d, colour);
        add_triangle(b, c, d, colour);
        add_segment(a, b);
        add_segment(a, d);
      }
    }
  }

  void add_triangle(ScreenVertex* a, ScreenVertex* b, ScreenVertex* c, std::uint32_t colour) {
    ScreenVertex* corners[3] = {a, b, c};
    const std::uint32_t colours[2] = {colour, colour};
    edges.resize(edges.size() + 3);
    Source source{kDisplayTriangle, {}, nullptr};
    make_corner_triangle(listed.state(), corners, colours, &edges[edges.size() - 3], &source.triangle);
    insert_triangle_record(listed.state(), &source.triangle);
    const float depth = std::max({a->depth, b->depth, c->depth});
    inserted.push_back({depth_key(depth), kDisplayTriangle, static_cast<std::uint32_t>(sources.size())});
    sources.push_back(source);
  }

  void add_segment(ScreenVertex* a, ScreenVertex* b) {
    edges.push_back(render_test::edge_between(listed.state(), a, b, 250));
    insert_segment_record(listed.state(), &edges.back());
    inserted.push_back(
        {depth_key(std::max(a->depth, b->depth)), kDisplaySegment, static_cast<std::uint32_t>(sources.size())});
    sources.push_back({kDisplaySegment, {}, &edges.back()});
  }

  // The sources drawn straight into a buffer of their own, in `order`.
  std::vector<std::uint32_t> drawn_in(const std::vector<Listed>& order) {
    GuardedBackbuffer buffer{kSize, kSize, 8};
    StateBlock* state = buffer.state();
    for (const Listed& r : order) {
      Source& source = sources[r.id];
      if (source.kind == kDisplaySegment) {
        state->draw_line_hook(state, source.edge);
      } else {
        fill_triangle(state, &source.triangle);
      }
    }
    return pixels(buffer);
  }

  static std::vector<std::uint32_t> pixels(const GuardedBackbuffer& buffer) {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) all.push_back(buffer.at(x, y));
    }
    return all;
  }
};

TEST_F(DisplayListPicture, TheFlushPaintsWhatAWalkingInsertionPaints) {
  flush_display_list(listed.state());
  const std::vector<std::uint32_t> picture = pixels(listed);
  EXPECT_TRUE(listed.guards_intact());
  EXPECT_EQ(picture, drawn_in(walked_order(inserted)));

  // The picture depends on the order of tied records: drawn in the order of
  // insertion among equals, it differs.
  std::vector<Listed> by_insertion = inserted;
  std::stable_sort(by_insertion.begin(), by_insertion.end(), listed_before);
  EXPECT_NE(picture, drawn_in(by_insertion));
}

struct Point3 {
  float x, y, z;
};

// The clip stages, with the box [-1, 1] on every axis and a parallel
// projection whose depth is y + 0.5.
class ClipStages : public ::testing::Test {
 protected:
  GuardedBackbuffer buffer{200, 200, 8};
  StateBlock* state = buffer.state();
  RenderFrame frame{};
  float matrix[12] = {50, 0, 0, 0, 1, 0, 0, 0, 50, 0, 0.5f, 0};

  ClipStages() {
    frame.projector = transform_vertices_parallel;
    frame.matrix = matrix;
    frame.state = state;
    state->plot_frame = &frame;
    for (int i = 0; i < 6; ++i) state->clip_planes[i] = i % 2 == 0 ? -1 : 1;
  }
  ~ClipStages() override { clear_display_list(state); }

  // Clips the triangle through the stages from `first` on; the corners of
  // what reaches the display list, in winding order.
  std::vector<std::vector<Point3>> clip(const std::vector<Point3>& corners,
                                        void (*first)(StateBlock*, const TriangleRecord*) = clip_triangle_xmin) {
    ScreenVertex v[3] = {};
    for (int i = 0; i < 3; ++i) {
      v[i].world_x = corners[i].x;
      v[i].world_y = corners[i].y;
      v[i].world_z = corners[i].z;
    }
    EdgeRecord edges[3] = {};
    for (int i = 0; i < 3; ++i) {
      edges[i].first_vertex = &v[i];
      edges[i].second_vertex = &v[(i + 1) % 3];
    }
    const TriangleRecord triangle{nullptr, {&edges[0], &edges[1], &edges[2]}, {131, 131}};
    first(state, &triangle);
    std::vector<std::vector<Point3>> result;
    for (const DisplayListRecord* r = state->display_list_head; r != nullptr; r = r->next) {
      const auto* t = reinterpret_cast<const DisplayTriangle*>(r);
      std::vector<Point3> points;
      // V0 joins edges 3 and 1, V1 edges 1 and 2, V2 edges 2 and 3.
      for (int i = 0; i < 3; ++i) {
        const EdgeRecord* a = t->triangle.edges[(i + 2) % 3];
        const EdgeRecord* b = t->triangle.edges[i];
        const ScreenVertex* shared =
            a->first_vertex == b->first_vertex || a->first_vertex == b->second_vertex ? a->first_vertex
                                                                                       : a->second_vertex;
        points.push_back({shared->world_x, shared->world_y, shared->world_z});
      }
      result.push_back(points);
    }
    clear_display_list(state);
    return result;
  }
};

// Signed area in the x-z plane (the triangles below lie in y = 0 or close).
double signed_area(const std::vector<Point3>& p) {
  double area = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    area += static_cast<double>(a.x) * b.z - static_cast<double>(b.x) * a.z;
  }
  return area / 2;
}

// Sutherland-Hodgman against one half-plane of the x-z plane.
std::vector<Point3> clip_polygon(const std::vector<Point3>& polygon, bool z_axis, bool max,
                                             double plane) {
  std::vector<Point3> out;
  auto value = [&](const Point3& p) { return z_axis ? p.z : p.x; };
  auto inside = [&](const Point3& p) { return max ? value(p) <= plane : value(p) >= plane; };
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const auto& a = polygon[i];
    const auto& b = polygon[(i + 1) % polygon.size()];
    if (inside(a)) out.push_back(a);
    if (inside(a) != inside(b)) {
      const double t = (plane - value(a)) / (value(b) - value(a));
      out.push_back({static_cast<float>(a.x + t * (b.x - a.x)), 0, static_cast<float>(a.z + t * (b.z - a.z))});
    }
  }
  return out;
}

TEST_F(ClipStages, CutsLandOnThePlanesAndKeepTheShapeInside) {
  struct Case {
    const char* name;
    std::vector<Point3> corners;
    std::size_t fewest, most;  // triangles leaving the stages
  };
  const Case cases[] = {
      {"one inside x min", {{0.5f, 0, 0}, {-2, 0, 0.5f}, {-2, 0, -0.5f}}, 1, 1},
      {"two inside x min", {{-2, 0, 0}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}}, 2, 2},
      {"on the x min plane, two inside", {{-1, 0, 0}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}}, 1, 1},
      {"wholly in the x min plane", {{-1, -0.5f, 0}, {-1, 0.5f, 0.5f}, {-1, 0.5f, -0.5f}}, 1, 1},
      {"one inside y max", {{0, 0.5f, 0}, {0.5f, 3, 0}, {-0.5f, 3, 0.5f}}, 1, 1},
      {"wholly beyond z min", {{0, 0, -1.5f}, {0.5f, 0, -3}, {-0.5f, 0, -2}}, 0, 0},
      {"wholly beyond x max, inside the others", {{1.5f, 0, 0}, {2, 0, 0.5f}, {2, 0, -0.5f}}, 0, 0},
      {"wholly inside", {{0, 0, 0}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}}, 1, 1},
      {"across the corner of x max and z max", {{0, 0, 0}, {3, 0, 0}, {0, 0, 3}}, 3, 3},
      {"over the corner, two inside", {{0.9f, 0, -0.5f}, {1.5f, 0, 1.5f}, {-0.5f, 0, 0.9f}}, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = clip(c.corners);
    ASSERT_GE(result.size(), c.fewest);
    ASSERT_LE(result.size(), c.most);
    for (const auto& triangle : result) {
      for (const Point3& p : triangle) {
        // Inside or exactly on every plane.
        EXPECT_TRUE(p.x >= -1 && p.x <= 1 && p.y >= -1 && p.y <= 1 && p.z >= -1 && p.z <= 1)
            << p.x << " " << p.y << " " << p.z;
        // A vertex that is not an input corner was cut: it lies on a plane.
        const bool corner = std::any_of(c.corners.begin(), c.corners.end(), [&](const Point3& q) {
          return q.x == p.x && q.y == p.y && q.z == p.z;
        });
        EXPECT_TRUE(corner || std::fabs(p.x) == 1 || std::fabs(p.y) == 1 || std::fabs(p.z) == 1);
      }
    }
  }
}

// Random triangles in the x-z plane: what leaves the stages covers exactly
// the triangle's part inside the box, in the triangle's own winding, as at
// most 64 triangles.
TEST_F(ClipStages, PiecesCoverTheInsideInTheSameWinding) {
  std::mt19937 random(99);
  std::uniform_real_distribution<float> coordinate(-3, 3);
  int clipped = 0;
  for (int i = 0; i < 500; ++i) {
    const std::vector<Point3> corners = {{coordinate(random), 0, coordinate(random)},
                                         {coordinate(random), 0, coordinate(random)},
                                         {coordinate(random), 0, coordinate(random)}};
    const double area = signed_area(corners);
    if (std::fabs(area) < 1e-3) continue;
    std::vector<Point3> inside = corners;
    for (int stage = 0; stage < 4; ++stage) inside = clip_polygon(inside, stage >= 2, stage % 2 == 1, stage % 2 ? 1 : -1);
    const double expected = inside.size() < 3 ? 0 : signed_area(inside);
    const auto result = clip(corners);
    ASSERT_LE(result.size(), 64u);
    double total = 0;
    for (const auto& triangle : result) {
      const double piece = signed_area(triangle);
      EXPECT_GE(piece * area, -1e-9) << "winding turned";
      total += piece;
    }
    EXPECT_NEAR(total, expected, 1e-4) << i;
    clipped += result.size() > 1;
  }
  EXPECT_GT(clipped, 100);
}

// A later stage sees only its own plane and the ones after it.
TEST_F(ClipStages, EachStageStartsTheChainAtItsPlane) {
  const std::vector<Point3> beyond_x_min = {{-2, 0, 0}, {-2, 0, 0.5f}, {-3, 0, -0.5f}};
  EXPECT_EQ(clip(beyond_x_min, clip_triangle_xmin).size(), 0u);
  EXPECT_EQ(clip(beyond_x_min, clip_triangle_xmax).size(), 1u);
  EXPECT_EQ(clip({{0, 0, 2}, {0.5f, 0, 2}, {0, 0, 3}}, clip_triangle_zmax).size(), 0u);
  EXPECT_EQ(clip({{0, 0, -2}, {0.5f, 0, -2}, {0, 0, -3}}, clip_triangle_zmax).size(), 1u);
  EXPECT_EQ(clip({{0, -2, 0}, {0.5f, -2, 0}, {0, -3, 0.5f}}, clip_triangle_ymin).size(), 0u);
  EXPECT_EQ(clip({{0, 2, 0}, {0.5f, 2, 0}, {0, 3, 0.5f}}, clip_triangle_ymax).size(), 0u);
  EXPECT_EQ(clip({{0, 0, -2}, {0.5f, 0, -2}, {0, 0, -3}}, clip_triangle_zmin).size(), 0u);
}

// The pieces are projected as the plot projects and their edges prepared:
// each corner's screen position is that of its world position, and each
// edge runs between two of them.
TEST_F(ClipStages, PiecesAreProjectedAndPrepared) {
  ScreenVertex v[3] = {};
  const Point3 corners[3] = {{0.5f, 0, 0}, {-2, 0, 0.5f}, {-2, 0, -0.9f}};
  EdgeRecord edges[3] = {};
  for (int i = 0; i < 3; ++i) {
    v[i].world_x = corners[i].x;
    v[i].world_z = corners[i].z;
    edges[i].first_vertex = &v[i];
    edges[i].second_vertex = &v[(i + 1) % 3];
  }
  const TriangleRecord triangle{nullptr, {&edges[0], &edges[1], &edges[2]}, {131, 131}};
  clip_triangle_xmin(state, &triangle);
  const auto* piece = reinterpret_cast<const DisplayTriangle*>(state->display_list_head);
  ASSERT_NE(piece, nullptr);
  for (const ScreenVertex& corner : piece->vertices) {
    ScreenVertex reference{};
    reference.world_x = corner.world_x;
    reference.world_z = corner.world_z;
    transform_vertices_parallel(state, matrix, &reference);
    EXPECT_EQ(corner.screen_x, reference.screen_x);
    EXPECT_EQ(corner.screen_y, reference.screen_y);
    EXPECT_EQ(corner.depth, 0.5f);
  }
  for (const EdgeRecord& edge : piece->edges) {
    EdgeRecord reference{};
    reference.first_vertex = edge.first_vertex;
    reference.second_vertex = edge.second_vertex;
    prepare_edge(state, &reference);
    EXPECT_EQ(edge.first_x, reference.first_x);
    EXPECT_EQ(edge.first_y, reference.first_y);
    EXPECT_EQ(edge.rows, reference.rows);
    EXPECT_EQ(edge.step, reference.step);
  }
}

}  // namespace

/*
 * Draws a document's graph off-screen for --render and --bench. run_render_command parses its own
 * options, takes lines from -e or standard input, sets up a state block with a back buffer and
 * runs the document. --render then draws one full frame and writes the back buffer as a BMP.
 * --bench finds the graph record, counts triangles in one untimed plot, then times two sets of
 * plots: full ones through the back-buffer sink and bare ones through sinks that discard the
 * graph's triangles.
 */
#include "tools/qlxrun_render.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "document/document_runner.h"
#include "document/line_node.h"
#include "render/backbuffer.h"
#include "render/backbuffer_bmp.h"
#include "render/camera.h"
#include "render/box_axes.h"
#include "render/colour_codes.h"
#include "render/display_list.h"
#include "render/drawing_area.h"
#include "render/graph_record.h"
#include "render/parametric_mesher.h"
#include "render/pixel_format.h"
#include "render/plot_cell_sink.h"
#include "render/plot_graph.h"
#include "render/plot_passes.h"
#include "render/raster.h"
#include "render/render_frame.h"
#include "render/scene.h"
#include "render/segment_draw.h"
#include "runtime/pool_allocator.h"
#include "runtime/stopwatch.h"
#include "shell/frame_step.h"
#include "shell/program_start.h"
#include "shell/state_block.h"
#include "tools/qlxrun_lines.h"

namespace {

// Exactly one of output and bench_frames must be set; the default picture is 1024 by 768 at 32
// bits.
struct RenderOptions {
  const char* output = nullptr;  // --render
  long bench_frames = 0;         // --bench
  PictureSize size = {1024, 768, 32};
  std::vector<std::string> lines;
  bool from_arguments = false;
};

int usage() {
  std::fputs("usage: qlxrun --render OUT.bmp [--size WxH] [--depth 8|32] [-e LINE ...]\n"
             "       qlxrun --bench N [--size WxH] [--depth 8|32] [-e LINE ...]\n"
             "Runs the lines (or standard input) as a document and draws its graph\n"
             "off-screen: into a BMP file, or N times, printing the median frame time.\n",
             stderr);
  return 2;
}

// Reads "WxH" with x or X as separator, each side 1 to kMaxBackbufferSide; "640x480" sets 640 and
// 480, while "640x" or "640x480p" fail and leave size unchanged. Depth is never touched here.
bool read_size(const char* text, PictureSize* size) {
  char* end = nullptr;
  const long width = std::strtol(text, &end, 10);
  if (end == text || (*end != 'x' && *end != 'X')) return false;
  const char* rest = end + 1;
  const long height = std::strtol(rest, &end, 10);
  if (end == rest || *end != '\0' || width < 1 || height < 1 || width > kMaxBackbufferSide ||
      height > kMaxBackbufferSide) {
    return false;
  }
  size->width = static_cast<std::int32_t>(width);
  size->height = static_cast<std::int32_t>(height);
  return true;
}

// Takes no FILE and none of plain qlxrun's other options; any unknown argument makes it false.
bool read_options(int argc, char** argv, RenderOptions* options) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    const bool has_value = i + 1 < argc;
    if (std::strcmp(argument, "--render") == 0 && has_value) {
      options->output = argv[++i];
    } else if (std::strcmp(argument, "--bench") == 0 && has_value) {
      char* end = nullptr;
      options->bench_frames = std::strtol(argv[++i], &end, 10);
      // N must be 1 to 100000, which also keeps 0 meaning "no --bench" for the check at the end.
      if (*end != '\0' || options->bench_frames < 1 || options->bench_frames > 100000) return false;
    } else if (std::strcmp(argument, "--size") == 0 && has_value) {
      if (!read_size(argv[++i], &options->size)) return false;
    } else if (std::strcmp(argument, "--depth") == 0 && has_value) {
      const char* depth = argv[++i];
      if (std::strcmp(depth, "8") == 0) {
        options->size.depth = 8;
      } else if (std::strcmp(depth, "32") == 0) {
        options->size.depth = 32;
      } else {
        return false;
      }
    } else if (std::strcmp(argument, "-e") == 0 && has_value) {
      options->lines.emplace_back(argv[++i]);
      options->from_arguments = true;
    } else {
      return false;
    }
  }
  // True only when exactly one of --render and --bench was given; both or neither is a usage
  // error.
  return (options->output != nullptr) != (options->bench_frames != 0);
}

// False when the file cannot be opened, a write comes up short, or closing fails; once opened, the
// file is closed in every case.
bool write_file(const char* path, const std::uint8_t* bytes, std::uint32_t size) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

// Draws a complete frame first so the BMP holds the scene and the overlays, then sizes a buffer
// from the back buffer and converts into it.
int render_to_file(StateBlock* state, const char* path) {
  draw_offscreen_frame(state);
  const std::uint32_t size = backbuffer_bmp_size(state);
  std::vector<std::uint8_t> bytes(size);
  write_backbuffer_bmp(state, bytes.data());
  if (!write_file(path, bytes.data(), size)) {
    std::fprintf(stderr, "qlxrun: cannot write %s\n", path);
    return 1;
  }
  return 0;
}

// Counts the triangles of a plot on their way to the back buffer: the
// polygoniser's through the cell sink, the parametric mesher's as they
// stand in the display list before its flush. Counting walks the list, which
// the program never does, so it runs in a plot of its own, outside the timing.
struct TriangleCount {
  const CellSink* target;
  std::uint64_t triangles;
};

// Counts, then forwards to the target sink, so the counting plot still draws its pixels.
void count_triangle(RenderFrame* frame, ScreenVertex* v0, ScreenVertex* v1, ScreenVertex* v2) {
  auto* count = static_cast<TriangleCount*>(frame->sink_context);
  ++count->triangles;
  count->target->fill_triangle(frame, v0, v1, v2);
}

void pass_outline(RenderFrame* frame, ScreenVertex* from, ScreenVertex* to) {
  static_cast<TriangleCount*>(frame->sink_context)->target->draw_outline(frame, from, to);
}

const CellSink kCountingSink = {count_triangle, pass_outline};

// Only records of kind kDisplayTriangle add to the count; other kinds in the list are passed over.
void count_and_flush(RenderFrame* frame) {
  auto* count = static_cast<TriangleCount*>(frame->sink_context);
  order_display_list(frame->state);
  for (const DisplayListRecord* r = frame->state->display_list_head; r != nullptr; r = r->next) {
    if (r->kind == kDisplayTriangle) ++count->triangles;
  }
  flush_display_list(frame->state);
}

// Keeps the box, axis, mesher and segment passes, with the display-list pass replaced by
// count_and_flush.
const PlotPasses kCountingPasses = {draw_box_edge, draw_axes, mesh_parametric_surface, count_and_flush,
                                    draw_segment};

// The sweep or the mesher alone: the triangles are dropped, no pixel of the
// graph is drawn.
void drop_triangle(RenderFrame*, ScreenVertex*, ScreenVertex*, ScreenVertex*) {}

void drop_outline(RenderFrame*, ScreenVertex*, ScreenVertex*) {}

const CellSink kDroppingSink = {drop_triangle, drop_outline};

// Clears the mesher's listed triangles instead of flushing them, so they cost no drawing.
void drop_listed(RenderFrame* frame) { clear_display_list(frame->state); }

// Box edges, axes and segments are still drawn; only the graph's own triangles are dropped.
const PlotPasses kDroppingPasses = {draw_box_edge, draw_axes, mesh_parametric_surface, drop_listed, draw_segment};

// The samples one frame evaluates: every sample of the grid once for each
// item that is not a coordinate form, and every u-v point of each one that is.
std::uint64_t samples_per_frame(const GraphRecord* record) {
  std::uint64_t items = 0, points = 0;
  for (const GraphItem* item = record->items; item != nullptr; item = item->next) {
    if (item->parametric == 0) {
      ++items;
    } else {
      points += (std::uint64_t{static_cast<std::uint32_t>(record->u_steps)} + 1) *
                (std::uint64_t{static_cast<std::uint32_t>(record->v_steps)} + 1);
    }
  }
  std::uint64_t grid = 1;
  // Each axis contributes its working count, at least 2. With 21 samples per axis, one
  // non-parametric item gives 21*21*21 = 9261 samples, and a parametric item with 40 u steps and
  // 40 v steps adds 41*41 = 1681 points.
  for (const AxisBlock& axis : record->axes) grid *= static_cast<std::uint64_t>(std::max(axis.working_count, 2));
  return grid * items + points;
}

// Sorts a copy and returns the element at size/2: the middle one for an odd count, the upper of
// the two middle ones for an even count, for example index 2 of 4.
double median_of(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Times `frames` plots of the record through `sink` and `passes`, each after
// a prepared frame, or with the preparation timed too; the median in seconds.
double time_plots(StateBlock* state, GraphRecord* record, long frames, bool whole_frame, const CellSink* sink,
                  const PlotPasses* passes) {
  std::vector<double> seconds;
  for (long frame = 0; frame < frames; ++frame) {
    // With whole_frame false, the frame is prepared before the clock starts, so only the plot is
    // timed; with true, the clear, camera placement and view matrix are timed as well.
    if (!whole_frame) prepare_offscreen_frame(state);
    const auto start = std::chrono::steady_clock::now();
    if (whole_frame) prepare_offscreen_frame(state);
    // No sink context is passed here; only the counting plot supplies one.
    plot_graph_into(state, record, state->view_matrix, sink, nullptr, passes);
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return median_of(seconds);
}

int run_bench(StateBlock* state, long frames) {
  SceneObject* object = state->scene->object_cell->object;
  // The scene's object must be a graph record; a document that ends in anything else has nothing
  // to bench.
  if (object == nullptr || object->object_class != &GraphRecordClass) {
    std::fputs("qlxrun: the document draws no graph\n", stderr);
    return 1;
  }
  auto* record = static_cast<GraphRecord*>(object);
  const double samples = static_cast<double>(samples_per_frame(record));
  // The count forwards to the back-buffer sink, so this untimed plot also draws a frame, and its
  // total covers both polygoniser triangles and listed mesher triangles.
  TriangleCount count = {&kBackBufferCellSink, 0};
  prepare_offscreen_frame(state);
  plot_graph_into(state, record, state->view_matrix, &kCountingSink, &count, &kCountingPasses);
  const double triangles = static_cast<double>(count.triangles);
  const double frame_time = time_plots(state, record, frames, true, &kBackBufferCellSink, &kPlotPasses);
  const double alone_time = time_plots(state, record, frames, false, &kDroppingSink, &kDroppingPasses);
  // The labels follow the first item only: a record headed by a parametric item reports u-v
  // points.
  const bool parametric = record->items->parametric != 0;
  std::printf("frame %.3f ms  %s %.0f  triangles %.0f  %s/s %.3g  triangles/s %.3g\n", frame_time * 1000,
              parametric ? "u-v points" : "samples", samples, triangles, parametric ? "points" : "samples",
              samples / frame_time, triangles / frame_time);
  std::printf("%s alone %.3f ms  %s/s %.3g\n", parametric ? "mesh" : "sweep", alone_time * 1000,
              parametric ? "points" : "samples", samples / alone_time);
  return 0;
}

}  // namespace

bool start_offscreen_program(StateBlock* state, const PictureSize& size) {
  // The size is checked before any start-up step runs.
  if (!is_valid_backbuffer_size(size.width, size.height, size.depth)) return false;
  load_program_control_word();
  set_program_first_values(state);
  stopwatch_restart(state);
  // A DIB section takes the axis labels too; plain memory when there is none.
  if (is_failure(create_offscreen_backbuffer(state, size.width, size.height, size.depth))) {
    create_memory_backbuffer(state, size.width, size.height, size.depth);
  }
  // Given width and height less one: 1023 and 767 for the default 1024 by 768 picture.
  set_drawing_area(state, size.width - 1, size.height - 1);
  set_pixel_scales(state, size.width, size.height, 0, 0);
  return true;
}

bool run_document_lines(StateBlock* state, const std::vector<std::string>& lines) {
  if (!document_from_lines(state, lines)) return false;
  run_document_program(state);
  return true;
}

void prepare_offscreen_frame(StateBlock* state) {
  clear_frame_background(state);
  place_camera(state);
  build_view_matrix(state, state->scene->view);
}

void draw_offscreen_frame(StateBlock* state) {
  prepare_offscreen_frame(state);
  draw_scene_objects(state, state->scene->group, state->view_matrix);
  ViewRecord* view = state->scene->view;
  // The scene has already been drawn with the camera's view matrix; build_flat_view_matrix
  // replaces state->view_matrix for the overlays, so these steps must stay in this order.
  build_flat_view_matrix(state, view);
  draw_overlay_objects(state, view, state->view_matrix);
}

// Scans every argument, so --render or --bench may stand anywhere on the line.
bool is_render_command(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--render") == 0 || std::strcmp(argv[i], "--bench") == 0) return true;
  }
  return false;
}

int run_render_command(int argc, char** argv) {
  RenderOptions options;
  if (!read_options(argc, argv, &options)) return usage();
  // Standard input is read only without -e, as in plain qlxrun.
  if (!options.from_arguments) read_standard_input_lines(&options.lines);
  StateBlock* state = create_state_block();
  // An unusable size or a too-long line both give the usage exit code 2.
  if (!start_offscreen_program(state, options.size)) return usage();
  if (!run_document_lines(state, options.lines)) return usage();
  if (options.output != nullptr) return render_to_file(state, options.output);
  return run_bench(state, options.bench_frames);
}

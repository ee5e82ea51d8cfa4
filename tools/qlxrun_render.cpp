#include "tools/qlxrun_render.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "document/document_runner.h"
#include "document/line_node.h"
#include "formula/variable_cells.h"
#include "render/backbuffer.h"
#include "render/backbuffer_bmp.h"
#include "render/camera.h"
#include "render/colour_codes.h"
#include "render/drawing_area.h"
#include "render/effect_bits.h"
#include "render/graph_record.h"
#include "render/pixel_format.h"
#include "render/plot_cell_sink.h"
#include "render/plot_graph.h"
#include "render/plot_passes.h"
#include "render/plot_settings.h"
#include "render/raster.h"
#include "render/render_frame.h"
#include "render/scene.h"
#include "runtime/pool_allocator.h"
#include "runtime/stopwatch.h"
#include "shell/state_block.h"
#include "shell/program_start.h"
#include "tools/qlxrun_lines.h"

namespace {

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

bool read_options(int argc, char** argv, RenderOptions* options) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    const bool has_value = i + 1 < argc;
    if (std::strcmp(argument, "--render") == 0 && has_value) {
      options->output = argv[++i];
    } else if (std::strcmp(argument, "--bench") == 0 && has_value) {
      char* end = nullptr;
      options->bench_frames = std::strtol(argv[++i], &end, 10);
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
  return (options->output != nullptr) != (options->bench_frames != 0);
}

bool write_file(const char* path, const std::uint8_t* bytes, std::uint32_t size) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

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

// Counts the polygoniser's triangles on their way to the back buffer.
struct TriangleCount {
  const CellSink* target;
  std::uint64_t triangles;
};

void count_triangle(RenderFrame* frame, ScreenVertex* v0, ScreenVertex* v1, ScreenVertex* v2) {
  auto* count = static_cast<TriangleCount*>(frame->sink_context);
  ++count->triangles;
  count->target->fill_triangle(frame, v0, v1, v2);
}

void pass_outline(RenderFrame* frame, ScreenVertex* from, ScreenVertex* to) {
  static_cast<TriangleCount*>(frame->sink_context)->target->draw_outline(frame, from, to);
}

const CellSink kCountingSink = {count_triangle, pass_outline};

// The samples one frame evaluates: every sample of the grid once for each
// item that is not a coordinate form.
std::uint64_t samples_per_frame(const GraphRecord* record) {
  std::uint64_t items = 0;
  for (const GraphItem* item = record->items; item != nullptr; item = item->next) {
    if (item->parametric == 0) ++items;
  }
  std::uint64_t grid = 1;
  for (const AxisBlock& axis : record->axes) grid *= static_cast<std::uint64_t>(std::max(axis.working_count, 2));
  return grid * items;
}

// The sweep alone: the triangles are counted and dropped, no pixel is drawn.
void drop_triangle(RenderFrame* frame, ScreenVertex*, ScreenVertex*, ScreenVertex*) {
  ++static_cast<TriangleCount*>(frame->sink_context)->triangles;
}

void drop_outline(RenderFrame*, ScreenVertex*, ScreenVertex*) {}

const CellSink kDroppingSink = {drop_triangle, drop_outline};

double median_of(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Times `frames` plots of the record into `sink`, each after a prepared
// frame; the median in seconds.
double time_plots(StateBlock* state, GraphRecord* record, long frames, const CellSink* sink, TriangleCount* count) {
  std::vector<double> seconds;
  for (long frame = 0; frame < frames; ++frame) {
    prepare_offscreen_frame(state);
    count->triangles = 0;
    const auto start = std::chrono::steady_clock::now();
    plot_graph_into(state, record, state->view_matrix, sink, count, &kPlotPasses);
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return median_of(seconds);
}

int run_bench(StateBlock* state, long frames) {
  SceneObject* object = state->scene->object_cell->object;
  if (object == nullptr || object->object_class != &GraphRecordClass) {
    std::fputs("qlxrun: the document draws no graph\n", stderr);
    return 1;
  }
  auto* record = static_cast<GraphRecord*>(object);
  const double samples = static_cast<double>(samples_per_frame(record));
  TriangleCount count = {&kBackBufferCellSink, 0};

  std::vector<double> seconds;
  for (long frame = 0; frame < frames; ++frame) {
    count.triangles = 0;
    const auto start = std::chrono::steady_clock::now();
    prepare_offscreen_frame(state);
    plot_graph_into(state, record, state->view_matrix, &kCountingSink, &count, &kPlotPasses);
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  const double frame_time = median_of(seconds);
  const double triangles = static_cast<double>(count.triangles);
  const double sweep_time = time_plots(state, record, frames, &kDroppingSink, &count);
  std::printf("frame %.3f ms  samples %.0f  triangles %.0f  samples/s %.3g  triangles/s %.3g\n",
              frame_time * 1000, samples, triangles, samples / frame_time, triangles / frame_time);
  std::printf("sweep alone %.3f ms  samples/s %.3g\n", sweep_time * 1000, samples / sweep_time);
  return 0;
}

}  // namespace

bool start_offscreen_program(StateBlock* state, const PictureSize& size) {
  if (!is_valid_backbuffer_size(size.width, size.height, size.depth)) return false;
  load_program_control_word();
  set_program_first_values(state);
  stopwatch_restart(state);
  create_memory_backbuffer(state, size.width, size.height, size.depth);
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
  apply_background(state, state->variable_cells[kCellBackground].value);
  state->flags &= static_cast<std::uint8_t>(~(kEffectTransparency | kEffectShading | kEffectHighlight));
  fill_drawing_area(state, palette_pixel(state, fixed_colour_index(state->background_colour)));

  // The camera keeps its distance and looks at the origin along its angles.
  ViewRecord* view = state->scene->view;
  const long double r = std::sqrt(static_cast<long double>(view->camera_x) * view->camera_x +
                                  static_cast<long double>(view->camera_y) * view->camera_y +
                                  static_cast<long double>(view->camera_z) * view->camera_z);
  const long double a = view->azimuth, e = view->elevation;
  view->camera_x = static_cast<float>(r * std::cos(e) * std::sin(a));
  view->camera_y = static_cast<float>(-r * std::cos(e) * std::cos(a));
  view->camera_z = static_cast<float>(-r * std::sin(e));

  build_view_matrix(state, view);
}

void draw_offscreen_frame(StateBlock* state) {
  prepare_offscreen_frame(state);
  draw_scene_objects(state, state->scene->group, state->view_matrix);
  ViewRecord* view = state->scene->view;
  build_flat_view_matrix(state, view);
  draw_overlay_objects(state, view, state->view_matrix);
}

bool is_render_command(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--render") == 0 || std::strcmp(argv[i], "--bench") == 0) return true;
  }
  return false;
}

int run_render_command(int argc, char** argv) {
  RenderOptions options;
  if (!read_options(argc, argv, &options)) return usage();
  if (!options.from_arguments) read_standard_input_lines(&options.lines);
  StateBlock* state = create_state_block();
  if (!start_offscreen_program(state, options.size)) return usage();
  if (!run_document_lines(state, options.lines)) return usage();
  if (options.output != nullptr) return render_to_file(state, options.output);
  return run_bench(state, options.bench_frames);
}

// qlxrun --render and --bench: a document's graph drawn into an off-screen
// back buffer the way the frame step draws it in the window.
//
//   qlxrun --render OUT.bmp [--size WxH] [--depth 8|32] [-e LINE ...]
//   qlxrun --bench N [--size WxH] [--depth 8|32] [-e LINE ...]
//
// Without -e the lines come from standard input. --render writes one frame
// as a BMP file; --bench draws N frames and prints the median frame time
// (background clear and plot) and the samples (u-v points for a parametric
// graph) and triangles drawn per second, then times N plots without drawing
// their triangles (the sweep or the mesher alone). A parametric graph's
// triangles are those that reach the display list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct StateBlock;

struct PictureSize {
  std::int32_t width;
  std::int32_t height;
  std::int32_t depth;  // 8 or 32 bits per pixel
};

// A state block set up as the program's start-up does, with an off-screen
// back buffer of the given size as drawing area (square pixels): a DIB
// section with its memory DC, so that text is drawn as in the window. Loads the
// program's floating-point control word. False when the size is unusable.
bool start_offscreen_program(StateBlock* state, const PictureSize& size);

// Makes the lines the current document and runs it; false when a line is
// longer than a document line may be.
bool run_document_lines(StateBlock* state, const std::vector<std::string>& lines);

// The start of a frame: the background cleared, the camera placed at its
// distance along its angles, the view matrix built.
void prepare_offscreen_frame(StateBlock* state);

// One whole frame: prepare_offscreen_frame, then the scene and the overlays.
void draw_offscreen_frame(StateBlock* state);

// True when the arguments ask for --render or --bench.
bool is_render_command(int argc, char** argv);

// Runs such a command; the process's exit code.
int run_render_command(int argc, char** argv);

// Shared by the picture tests: whole pictures drawn off-screen the way
// qlxrun --render draws them (a document run, one frame), and what they
// show, in either depth.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "render/palette_table.h"
#include "render/scene.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"
#include "tools/qlxrun_render.h"

namespace picture_test {

inline constexpr std::int32_t kWidth = 640;
inline constexpr std::int32_t kHeight = 480;

inline const char* const kViews[] = {"standard", "top", "front", "side", "textbook"};

struct Bounds {
  std::int32_t left = kWidth, right = -1, top = kHeight, bottom = -1;
  std::uint64_t pixels = 0;
};

// A document without mesh lines or box in the given view preset.
inline std::vector<std::string> plain_lines(const char* view, bool perspective, const char* graph) {
  return {"graph3d.mesh := false", "graph3d.box := false", std::string("graph3d.view := ") + view,
          perspective ? "graph3d.perspective := true" : "graph3d.perspective := false", graph};
}

// Parameterised by the depth, 8 or 32 bits per pixel.
class Picture : public ::testing::TestWithParam<int> {
 protected:
  StateBlock* state = create_state_block();
  std::uint32_t background_index = kPaletteWhite;

  int depth() const { return GetParam(); }

  // A fresh program state with the document run, ready for a frame.
  void run(const std::vector<std::string>& lines) {
    state = create_state_block();
    ASSERT_TRUE(start_offscreen_program(state, {kWidth, kHeight, depth()}));
    run_document_lines(state, lines);
  }

  void draw(const std::vector<std::string>& lines) {
    run(lines);
    draw_offscreen_frame(state);
  }

  std::uint32_t pixel(std::int32_t x, std::int32_t y) const {
    const std::uint8_t* row = state->row_table[y];
    return depth() == 8 ? row[x] : reinterpret_cast<const std::uint32_t*>(row)[x];
  }

  // The pixel value of a palette index in this depth.
  std::uint32_t colour(std::uint32_t index) const { return depth() == 8 ? index : palette_rgb(index); }

  std::uint32_t background() const { return colour(background_index); }

  // Every pixel that is not the background.
  Bounds drawn() const {
    Bounds b;
    for (std::int32_t y = 0; y < kHeight; ++y) {
      for (std::int32_t x = 0; x < kWidth; ++x) {
        if (pixel(x, y) == background()) continue;
        ++b.pixels;
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
    }
    return b;
  }

  std::set<std::uint32_t> colours_drawn() const {
    std::set<std::uint32_t> seen;
    for (std::int32_t y = 0; y < kHeight; ++y) {
      for (std::int32_t x = 0; x < kWidth; ++x) {
        if (pixel(x, y) != background()) seen.insert(pixel(x, y));
      }
    }
    return seen;
  }

  std::vector<std::uint32_t> pixels() const {
    std::vector<std::uint32_t> all;
    for (std::int32_t y = 0; y < kHeight; ++y) {
      for (std::int32_t x = 0; x < kWidth; ++x) all.push_back(pixel(x, y));
    }
    return all;
  }
};

inline std::string depth_name(const testing::TestParamInfo<int>& depth) { return std::to_string(depth.param) + "bit"; }

}  // namespace picture_test

// Every sample document and the defaults document drawn off-screen at
// 1024x768 in 32 bits with the box off, the way the window draws a frame:
// each must draw pixels other than the background, and within a limit that
// only a runaway document reaches (this is no speed test: see qlxrun --bench).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "document/document_file.h"
#include "document/document_runner.h"
#include "render/colour_codes.h"
#include "render/graph_record.h"
#include "render/pixel_format.h"
#include "runtime/pool_allocator.h"
#include "samples/sample_tree.h"
#include "shell/state_block.h"
#include "tools/qlxrun_render.h"

namespace {

constexpr PictureSize kWindow = {1024, 768, 32};
constexpr double kRunawaySeconds = 10;
// A graph worth looking at covers more than a few stray pixels.
constexpr std::uint32_t kVisiblePixels = 500;

std::uint32_t pixels_off_background(const StateBlock* state) {
  const std::uint32_t background = palette_pixel(state, fixed_colour_index(state->background_colour));
  std::uint32_t count = 0;
  for (std::int32_t y = 0; y < kWindow.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(state->row_table[y]);
    for (std::int32_t x = 0; x < kWindow.width; ++x) count += row[x] != background ? 1 : 0;
  }
  return count;
}

TEST(SamplePictures, EveryDocumentDrawsItsGraphWithTheBoxOff) {
  StateBlock* state = create_state_block();
  ASSERT_TRUE(start_offscreen_program(state, kWindow));
  const std::vector<SampleFile> documents = sample_documents(samples_source_root());
  ASSERT_FALSE(documents.empty());
  for (const SampleFile& document : documents) {
    SCOPED_TRACE(document.label());
    LineNode* head = nullptr;
    ASSERT_FALSE(is_failure(read_document_file(state, document.path.c_str(), &head)));
    const auto start = std::chrono::steady_clock::now();
    state->document = head;
    state->flags &= static_cast<std::uint8_t>(~kFlagRedraw);
    run_document_program(state);
    ASSERT_NE(state->flags & kFlagRedraw, 0) << state->status_texts[0];
    auto* record = static_cast<GraphRecord*>(state->scene->object_cell->object);
    record->flags &= static_cast<std::uint8_t>(~kGraphBox);
    draw_offscreen_frame(state);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, kRunawaySeconds);
    EXPECT_GE(pixels_off_background(state), kVisiblePixels) << "the graph is not visible";
  }
}

}  // namespace

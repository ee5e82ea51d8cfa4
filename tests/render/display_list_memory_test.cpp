// The memory that display lists leave committed: the pool never gives memory
// back, so whatever a flush takes must be reusable by any later flush.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <iterator>

#include "render/display_list.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

// Private memory the process has committed, summed over its address space.
std::uint64_t committed_private_bytes() {
  std::uint64_t total = 0;
  const std::uint8_t* address = nullptr;
  MEMORY_BASIC_INFORMATION region;
  while (VirtualQuery(address, &region, sizeof region) == sizeof region) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    const std::uint8_t* following = static_cast<const std::uint8_t*>(region.BaseAddress) + region.RegionSize;
    if (following <= address) break;
    address = following;
  }
  return total;
}

// Gathers `count` mesh lines at scattered depths and flushes them (a fresh
// state block has no line routine, so nothing is drawn).
void plot_segments(StateBlock* state, std::uint32_t count) {
  ScreenVertex ends[2] = {};
  EdgeRecord edge{};
  edge.first_vertex = &ends[0];
  edge.second_vertex = &ends[1];
  for (std::uint32_t i = 0; i < count; ++i) {
    ends[0].depth = static_cast<float>(i * 7919u % 1000u);
    ends[1].depth = ends[0].depth / 2;
    insert_segment_record(state, &edge);
  }
  flush_display_list(state);
}

// Plots that grow from one to the next leave no more memory committed than
// the largest of them takes on its own, but for a few pool chunks that a
// whole-chunk block may leave unused at the end of the current one.
TEST(DisplayListMemory, GrowingPlotsLeaveNoMoreThanTheLargestNeeds) {
  constexpr std::uint32_t kGrowing[] = {16384, 32768, 65536, 131072};
  constexpr std::uint32_t kLargest = kGrowing[std::size(kGrowing) - 1];

  StateBlock* alone = create_state_block();
  const std::uint64_t before_alone = committed_private_bytes();
  plot_segments(alone, kLargest);
  const std::uint64_t largest_needs = committed_private_bytes() - before_alone;

  StateBlock* growing = create_state_block();
  const std::uint64_t before_growing = committed_private_bytes();
  for (std::uint32_t count : kGrowing) plot_segments(growing, count);
  const std::uint64_t growing_leaves = committed_private_bytes() - before_growing;

  EXPECT_LE(growing_leaves, largest_needs + 4 * growing->pool_chunk_size)
      << "the largest plot alone takes " << largest_needs << " bytes";
}

}  // namespace

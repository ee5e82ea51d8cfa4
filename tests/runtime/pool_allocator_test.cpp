#include "runtime/pool_allocator.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "child_process.h"
#include "runtime/fail_fast.h"
#include "shell/state_block.h"

namespace {

class PoolAllocator : public ::testing::Test {
 protected:
  StateBlock* state = create_state_block();
  std::uint32_t chunk() const { return state->pool_chunk_size; }
};

TEST_F(PoolAllocator, StateBlockStartsZeroedWithA64KChunk) {
  EXPECT_EQ(chunk(), 0x10000u);
  EXPECT_EQ(state->pool_next, nullptr);
  EXPECT_EQ(state->pool_bytes_left, 0u);
  EXPECT_EQ(state->clock_total, 0u);
}

// Each request size on a state of its own: the block it carves from the
// first chunk, or, above the chunk size, a region of whole chunks committed
// apart from the chunk (nothing carved).
TEST_F(PoolAllocator, SizeClassesTakeTheirBlockSizes) {
  struct Case {
    std::uint32_t request;
    std::uint32_t carved;
    std::uint32_t region;  // the committed region that holds the block, from the block on
  };
  const Case cases[] = {
      {4, 4, 0x10000},
      {212, 212, 0x10000},
      {216, 256, 0x10000},
      {256, 256, 0x10000},
      {260, 512, 0x10000},
      {0x8004, 0x10000, 0x10000},   // past half a chunk: the chunk-sized bucket
      {0x10000, 0x10000, 0x10000},  // exactly a chunk: still a bucket block, the whole chunk
      {0x10004, 0, 0x20000},        // past a chunk: large, rounded up to two chunks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    StateBlock* fresh = create_state_block();
    auto* block = static_cast<std::uint8_t*>(alloc_block(fresh, c.request));
    EXPECT_EQ(fresh->pool_next, c.carved == 0 ? nullptr : block + c.carved);
    EXPECT_EQ(fresh->pool_bytes_left, c.carved == 0 ? 0 : chunk() - c.carved);
    MEMORY_BASIC_INFORMATION region;
    ASSERT_EQ(VirtualQuery(block, &region, sizeof region), sizeof region);
    EXPECT_EQ(region.AllocationBase, block);
    EXPECT_EQ(region.RegionSize, c.region);
    EXPECT_EQ(region.Protect, static_cast<DWORD>(PAGE_EXECUTE_READWRITE));
  }
}

TEST_F(PoolAllocator, RoundedRequestOf213UsesBucketOne) {
  void* block = alloc_rounded(state, 213);
  free_rounded(state, block, 213);
  EXPECT_EQ(state->pool_bucket_lists[1], block);
  EXPECT_EQ(alloc_block(state, 256), block);
}

TEST_F(PoolAllocator, FreedBlockIsReturnedLastInFirstOut) {
  for (std::uint32_t size : {4u, 12u, 212u, 300u, 4096u}) {
    SCOPED_TRACE(size);
    void* a = alloc_block(state, size);
    void* b = alloc_block(state, size);
    free_block(state, a, size);
    free_block(state, b, size);
    EXPECT_EQ(alloc_block(state, size), b);
    EXPECT_EQ(alloc_block(state, size), a);
  }
}

TEST_F(PoolAllocator, RestOfAChunkIsAbandonedWhenTooSmall) {
  alloc_block(state, 4);
  while (state->pool_bytes_left >= 0x1000) alloc_block(state, 0x1000);
  std::uint8_t* old_next = state->pool_next;
  const std::uint32_t old_left = state->pool_bytes_left;
  ASSERT_GT(old_left, 0u);
  auto* big = static_cast<std::uint8_t*>(alloc_block(state, 0x1000));
  EXPECT_NE(big, old_next);
  EXPECT_EQ(state->pool_bytes_left, chunk() - 0x1000);
  // A smaller request afterwards is carved from the new chunk, not the old rest.
  auto* small = static_cast<std::uint8_t*>(alloc_block(state, 4));
  EXPECT_EQ(small, big + 0x1000);
}

TEST_F(PoolAllocator, LargeBlocksShareOneRecordPerRoundedSize) {
  const std::uint32_t just_over = chunk() + 4;
  void* a = alloc_block(state, just_over);
  EXPECT_EQ(state->pool_bucket_lists[0], nullptr);
  free_block(state, a, just_over);
  ASSERT_NE(state->pool_bucket_lists[0], nullptr);
  // 2 * chunk rounds to the same size: same record, same block.
  EXPECT_EQ(alloc_block(state, 2 * chunk()), a);
  void* b = alloc_block(state, 2 * chunk());
  EXPECT_NE(b, a);
  free_block(state, a, 2 * chunk());
  free_block(state, b, just_over);
  EXPECT_EQ(alloc_block(state, 2 * chunk()), b);
}

// The soft entry gives null where the system has no memory, and otherwise
// behaves as alloc_block, reusing freed large blocks.
TEST_F(PoolAllocator, SoftRequestsBeyondTheSystemsMemoryGiveNull) {
  EXPECT_EQ(try_alloc_block(state, 0x7FFF0000), nullptr);
  EXPECT_EQ(try_alloc_block(state, 0xFFFF0000), nullptr);
  void* large = try_alloc_block(state, 3 * chunk());
  ASSERT_NE(large, nullptr);
  std::memset(large, 0xA5, 3 * chunk());
  free_block(state, large, 3 * chunk());
  EXPECT_EQ(try_alloc_block(state, 3 * chunk()), large);
  void* small = try_alloc_block(state, 64);
  EXPECT_NE(small, nullptr);
  free_block(state, small, 64);
  EXPECT_EQ(alloc_block(state, 64), small);
}

// An empty request still gets a block of its own: freeing it must not write
// its link word into the block carved after it, nor outside the size lists.
TEST_F(PoolAllocator, EmptyRequestGetsABlockOfItsOwn) {
  void* const bucket_tail = state->pool_bucket_lists[24];
  auto* empty = static_cast<std::uint32_t*>(alloc_rounded(state, 0));
  auto* next = static_cast<std::uint32_t*>(alloc_block(state, 4));
  ASSERT_NE(empty, nullptr);
  EXPECT_NE(empty, next);
  *next = 0x12345678;
  free_rounded(state, empty, 0);
  EXPECT_EQ(*next, 0x12345678u);
  EXPECT_EQ(state->pool_bucket_lists[24], bucket_tail);
  EXPECT_EQ(alloc_block(state, 0), empty);
}

TEST_F(PoolAllocator, ZeroedAndCopiedBlocks) {
  auto* dirty = static_cast<std::uint32_t*>(alloc_block(state, 16));
  for (int i = 0; i < 4; ++i) dirty[i] = 0xDEADBEEF;
  free_block(state, dirty, 16);
  auto* zeroed = static_cast<std::uint32_t*>(alloc_zeroed(state, 16));
  ASSERT_EQ(zeroed, dirty);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(zeroed[i], 0u);
  const std::uint32_t source[2] = {1, 2};
  auto* copy = static_cast<std::uint32_t*>(alloc_copy(state, 8, source));
  EXPECT_EQ(copy[0], 1u);
  EXPECT_EQ(copy[1], 2u);
}

TEST_F(PoolAllocator, PoolMemoryIsExecutable) {
  auto* code = static_cast<std::uint8_t*>(alloc_block(state, 4));
  code[0] = 0xC3;  // ret
  reinterpret_cast<void (*)()>(code)();
  SUCCEED();
}

TEST_F(PoolAllocator, CodeWrittenIntoABlockRuns) {
  const std::uint8_t code[] = {
      0xB8, 0x2A, 0x00, 0x00, 0x00,  // mov eax, 42
      0xC3,                          // ret
  };
  void* block = alloc_rounded(state, sizeof code);
  std::memcpy(block, code, sizeof code);
  EXPECT_EQ(reinterpret_cast<int (*)()>(block)(), 42);
}

// The helper asks for 1 GiB blocks until the system refuses.
TEST(PoolExhaustion, EndsTheProcessByTheFailFastStop) {
  const std::string helper = command_beside_this_test("fail_fast_helper.exe", "pool");
  std::string output;
  EXPECT_EQ(run_child(helper, &output), 0xC000001Du);
  output.clear();
  EXPECT_EQ(run_child(helper + " report", &output), 7u);
  char expected[32];
  std::snprintf(expected, sizeof expected, "%08X 00000000 1\n", kFailOutOfMemory);
  EXPECT_EQ(output, expected);
}

}  // namespace

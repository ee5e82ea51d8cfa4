/*
 * Keeps the pool block a formula is compiled into: begin_code_buffer allocates it and resets the
 * emit state, claim_code_bytes hands out write positions and grows the block on demand, and
 * free_code_buffer returns it by its stored size.
 */
#include "formula/code_buffer.h"

#include <cstring>

#include "runtime/pool_allocator.h"

CodeBuffer* begin_code_buffer(StateBlock* state, EmitState* emit) {
  auto* buffer = static_cast<CodeBuffer*>(alloc_block(state, kCodeBufferFirstSize));
  buffer->size = kCodeBufferFirstSize;
  *emit = EmitState{};
  emit->buffer = buffer;
  emit->position = buffer->code;
  emit->free = static_cast<std::int32_t>(kCodeBufferFirstSize - kCodeBufferHeaderSize);
  return buffer;
}

void grow_code_buffer(StateBlock* state, EmitState* emit) {
  CodeBuffer* old_buffer = emit->buffer;
  const std::uint32_t old_size = old_buffer->size;
  // The caller may already have counted bytes it could not place: the free
  // count is worked out afresh from the write position.
  const auto* block_end = reinterpret_cast<const std::uint8_t*>(old_buffer) + old_size;
  const auto free = static_cast<std::int32_t>(block_end - emit->position);
  const std::uint32_t used = old_size - kCodeBufferHeaderSize - static_cast<std::uint32_t>(free);

  auto* buffer = static_cast<CodeBuffer*>(alloc_block(state, old_size * 2));
  buffer->size = old_size * 2;
  std::memcpy(buffer->code, old_buffer->code, used);
  emit->buffer = buffer;
  emit->position = buffer->code + used;
  // free + old_size is the room after the copy: a 64-byte block with 60 bytes used and free 0
  // becomes a 128-byte block with 64 bytes free after position.
  emit->free = free + static_cast<std::int32_t>(old_size);
  free_block(state, old_buffer, old_size);
}

std::uint8_t* claim_code_bytes(StateBlock* state, EmitState* emit, std::uint32_t count) {
  emit->free -= static_cast<std::int32_t>(count);
  // The count is taken off again after each growth because grow_code_buffer recomputes free from
  // the position, dropping the earlier subtraction; looping covers a request larger than one
  // doubling adds.
  while (emit->free < 0) {
    grow_code_buffer(state, emit);
    emit->free -= static_cast<std::int32_t>(count);
  }
  std::uint8_t* at = emit->position;
  emit->position += count;
  return at;
}

void free_code_buffer(StateBlock* state, CodeBuffer* buffer) { free_block(state, buffer, buffer->size); }

// CodeBuffer: a compiled formula. A block of executable pool memory that
// starts with its own size and holds straight-line x87 code ended by a
// return. It starts at 64 bytes and doubles whenever an emitter runs out of
// room; the code holds no absolute address inside itself, so it survives the
// move. The caller frees it with free_code_buffer (the size is in the header).
#pragma once

#include <cstdint>

struct StateBlock;

inline constexpr std::uint32_t kCodeBufferFirstSize = 64;
inline constexpr std::uint32_t kCodeBufferHeaderSize = 4;

struct CodeBuffer {
  std::uint32_t size;   // whole block in bytes, header included
  std::uint8_t code[];  // the instructions, from here up to the return
};

// Handed along every emit routine: where the next instruction goes, and what
// the instructions written so far leave on the x87 stack.
struct EmitState {
  CodeBuffer* buffer;
  std::uint8_t* position;  // next byte to write
  std::int32_t free;       // bytes still free after position

  // x87 bookkeeping, kept by the instruction emitters (x87_emit.h). `depth`
  // counts the values the current node's code has pushed so far, `peak` the
  // most it held at once; both count from where the node began.
  std::uint32_t depth;
  std::uint32_t peak;
  bool status;      // the last node left a comparison status in AX, not a value
  bool unbalanced;  // some node's operands were not the values it combines
};

// A fresh 64-byte buffer with its size written, and emission set up to write
// its first code byte.
CodeBuffer* begin_code_buffer(StateBlock* state, EmitState* emit);

// Moves the code into a block of twice the size and frees the old block.
// Called by an emitter that lacks room; the code written so far is kept.
void grow_code_buffer(StateBlock* state, EmitState* emit);

// Room for `count` more bytes: the address to write them at, with the write
// position advanced past them (growing the buffer first when needed).
std::uint8_t* claim_code_bytes(StateBlock* state, EmitState* emit, std::uint32_t count);

// Bytes of code written so far.
inline std::uint32_t code_length(const EmitState* emit) {
  return static_cast<std::uint32_t>(emit->position - emit->buffer->code);
}

void free_code_buffer(StateBlock* state, CodeBuffer* buffer);

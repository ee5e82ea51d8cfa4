// The check of a setup program's built-in data: one rolling checksum over
// the whole block (page templates, texts, tables and the archive), compared
// with the constant the build stored outside the block.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"

struct BuiltinDataBlock {
  const std::uint8_t* begin;
  const std::uint8_t* end;
  std::uint32_t checksum;  // computed by the build over the finished block
};

// For every byte b: c := rotate-right-by-one(c + b mod 2^32), from c = 0.
std::uint32_t checksum_of_bytes(const std::uint8_t* begin, const std::uint8_t* end);

// A mismatch whose computed value happens to be 0, which as a code would
// read as success.
inline constexpr FailureCode kFailChecksumZero = 0x84000031;

// Success when the block's checksum equals the stored one; otherwise failure
// with the computed value itself as the code.
FailureCode checksum_payload(const BuiltinDataBlock& block);

/*
 * Checks the built-in data block by recomputing its rotating sum.
 */
#include "setup/builtin_data_check.h"

std::uint32_t checksum_of_bytes(const std::uint8_t* begin, const std::uint8_t* end) {
  std::uint32_t c = 0;
  for (const std::uint8_t* p = begin; p != end; ++p) {
    c += *p;
    // For bytes 01 01, 1 rotates to 0x80000000, and 0x80000001 rotates to 0xC0000000.
    c = c >> 1 | c << 31;
  }
  return c;
}

FailureCode checksum_payload(const BuiltinDataBlock& block) {
  const std::uint32_t computed = checksum_of_bytes(block.begin, block.end);
  if (computed == block.checksum) return kSuccess;
  return computed == 0 ? kFailChecksumZero : computed;
}

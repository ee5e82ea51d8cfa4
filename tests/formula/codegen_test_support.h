// Helpers shared by the code generation tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "formula/code_buffer.h"
#include "formula_fixture.h"

// The x87 tag word: 0xFFFF when every register is empty.
inline std::uint16_t x87_tag_word() {
  std::uint32_t environment[7];
  asm volatile("fnstenv %0" : "=m"(environment));
  restore_program_control_word();  // FNSTENV masks exceptions; put the program's word back
  return static_cast<std::uint16_t>(environment[2]);
}

inline std::vector<std::uint8_t> code_bytes(const EmitState& emit) {
  return std::vector<std::uint8_t>(emit.buffer->code, emit.position);
}

inline std::vector<std::uint8_t> code_bytes(const CodeBuffer* buffer, std::uint32_t count) {
  return std::vector<std::uint8_t>(buffer->code, buffer->code + count);
}

// The little-endian bytes of an absolute address operand.
inline void append_address(std::vector<std::uint8_t>& bytes, const void* address) {
  const auto value = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Every test here runs with the program's control word and checks that the
// x87 stack is empty again at its end.
class CodegenTest : public ::testing::Test {
 protected:
  void SetUp() override { restore_program_control_word(); }
  void TearDown() override { EXPECT_EQ(x87_tag_word(), 0xFFFF) << "x87 stack not empty after the test"; }
};

// The same for tests of node trees, with the formula fields set up.
class CodegenNodeTest : public FormulaTest {
 protected:
  void TearDown() override { EXPECT_EQ(x87_tag_word(), 0xFFFF) << "x87 stack not empty after the test"; }
};

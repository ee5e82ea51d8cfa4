// KeywordList: every name of the formula language, 121 built-in records
// chained in a fixed search order. The language has no user-defined names.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kKeywordCount = 121;
inline constexpr std::uint32_t kLongestName = 32;

struct KeywordRecord {
  const KeywordRecord* next;  // null in the last record
  std::uint32_t reserved;     // always 0
  std::uint32_t kind;         // a TokenCode; only the low byte is read
  union {
    std::uint32_t cell_index; // kind variable: the cell's number in StateBlock.variable_cells
    const void* target;       // other kinds: the ConstantRecord, NodeClass, static node or PlotCommandRecord
  } value;
  std::uint32_t length;       // bytes of name
  const char* name;           // lower case, not terminated by the record
};

// The first record of the chain.
extern const KeywordRecord KeywordList[kKeywordCount];

// The first record in chain order whose name is exactly `length` bytes equal
// to `name` (already lower-cased), or null.
const KeywordRecord* find_keyword(const char* name, std::uint32_t length);

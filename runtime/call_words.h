// Arguments and results of a pending Windows call as 32-bit words.
//
// Every function wrapped through the generic calling routines takes and
// returns 32-bit values (handles, pointers, integers), so a call can be
// described as an array of words and made through an entry of the right
// argument count.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

using CallWord = std::uint32_t;

template <typename T>
CallWord as_word(T value) {
  if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
    return static_cast<CallWord>(reinterpret_cast<std::uintptr_t>(value));
  } else {
    return static_cast<CallWord>(value);
  }
}

template <typename T>
T from_word(CallWord word) {
  if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<T>(static_cast<std::uintptr_t>(word));
  } else {
    return static_cast<T>(word);
  }
}

// A __stdcall function of as many 32-bit arguments as the caller passes.
using StdcallEntry = const void*;

// Calls `entry` with the words as its arguments, 0 to kMostCallWords of them.
inline constexpr std::uint32_t kMostCallWords = 14;
CallWord invoke_stdcall(StdcallEntry entry, std::span<const CallWord> words);

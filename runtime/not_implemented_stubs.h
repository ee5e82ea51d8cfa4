// The entries of the WideFallbackStubTables: for an argument count N, a
// __stdcall function of N 32-bit words that reports "not implemented" (last
// error 120, result 0) and discards its arguments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "runtime/result_checks.h"
#include "runtime/wide_fallback_stubs.h"

namespace not_implemented_stubs {

template <std::size_t>
using Word = CallWord;

template <std::size_t... I>
CallWord __stdcall not_implemented_stub(Word<I>...) {
  fail_not_implemented();
  return 0;
}

template <std::size_t... I>
WideFallbackStub stub_of(std::index_sequence<I...>) {
  return {sizeof...(I), reinterpret_cast<StdcallEntry>(&not_implemented_stub<I...>)};
}

}  // namespace not_implemented_stubs

// The stub table entry for N arguments.
template <std::uint32_t N>
WideFallbackStub not_implemented_stub_entry() {
  return not_implemented_stubs::stub_of(std::make_index_sequence<N>());
}

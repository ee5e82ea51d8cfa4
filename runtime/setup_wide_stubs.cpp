// The setup programs' WideFallbackStubTable: entries for 1 to 7 and 9
// arguments, each a stub that reports "not implemented", so every
// wide-first call of a setup program ends at its ANSI function.
#include <utility>

#include "runtime/result_checks.h"
#include "runtime/setup_calls.h"

namespace {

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

template <std::uint32_t N>
WideFallbackStub stub() {
  return stub_of(std::make_index_sequence<N>());
}

const WideFallbackStub kSetupStubs[] = {
    stub<1>(), stub<2>(), stub<3>(), stub<4>(), stub<5>(), stub<6>(), stub<7>(), stub<9>(),
};

}  // namespace

const WideFallbackStubTable kSetupWideStubs = {kSetupStubs};

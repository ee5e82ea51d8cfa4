#include "runtime/wide_fallback_stubs.h"

#include <utility>

#include "runtime/result_checks.h"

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

const WideFallbackStub kProgramStubs[] = {
    stub<0>(), stub<1>(), stub<2>(), stub<3>(), stub<4>(), stub<5>(), stub<7>(), stub<12>(), stub<14>(),
};

}  // namespace

const WideFallbackStubTable kProgramWideStubs = {kProgramStubs};

StdcallEntry find_wide_stub(const WideFallbackStubTable& table, std::uint32_t argument_count) {
  for (const WideFallbackStub& stub : table.stubs) {
    if (stub.argument_count == argument_count) return stub.entry;
  }
  return nullptr;
}

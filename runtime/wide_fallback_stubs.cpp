/*
 * Holds the program's wide fallback stubs, one per argument count, and looks one up by that count.
 */
#include "runtime/wide_fallback_stubs.h"

#include "runtime/not_implemented_stubs.h"

namespace {

const WideFallbackStub kProgramStubs[] = {
    not_implemented_stub_entry<0>(), not_implemented_stub_entry<1>(),  not_implemented_stub_entry<2>(),
    not_implemented_stub_entry<3>(), not_implemented_stub_entry<4>(),  not_implemented_stub_entry<5>(),
    not_implemented_stub_entry<7>(), not_implemented_stub_entry<12>(), not_implemented_stub_entry<14>(),
};

}  // namespace

const WideFallbackStubTable kProgramWideStubs = {kProgramStubs};

StdcallEntry find_wide_stub(const WideFallbackStubTable& table, std::uint32_t argument_count) {
  // Linear search: the first entry with the count wins, and no match gives null.
  for (const WideFallbackStub& stub : table.stubs) {
    if (stub.argument_count == argument_count) return stub.entry;
  }
  return nullptr;
}

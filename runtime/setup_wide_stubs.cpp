// The setup programs' WideFallbackStubTable: entries for 1 to 7 and 9
// arguments, each a stub that reports "not implemented", so every
// wide-first call of a setup program ends at its ANSI function.
#include "runtime/not_implemented_stubs.h"
#include "runtime/setup_calls.h"

namespace {

const WideFallbackStub kSetupStubs[] = {
    not_implemented_stub_entry<1>(), not_implemented_stub_entry<2>(), not_implemented_stub_entry<3>(),
    not_implemented_stub_entry<4>(), not_implemented_stub_entry<5>(), not_implemented_stub_entry<6>(),
    not_implemented_stub_entry<7>(), not_implemented_stub_entry<9>(),
};

}  // namespace

const WideFallbackStubTable kSetupWideStubs = {kSetupStubs};

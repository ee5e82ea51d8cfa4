// The uninstaller's WideFallbackStubTable, linked in place of the setup
// programs' (runtime/setup_calls.h): entries for 1 to 6, 9 and 10 arguments,
// each a stub that reports "not implemented", so every wide-first call of
// the uninstaller ends at its ANSI function.
#include "runtime/not_implemented_stubs.h"
#include "runtime/setup_calls.h"

namespace {

const WideFallbackStub kUninstallerStubs[] = {
    not_implemented_stub_entry<1>(), not_implemented_stub_entry<2>(), not_implemented_stub_entry<3>(),
    not_implemented_stub_entry<4>(), not_implemented_stub_entry<5>(), not_implemented_stub_entry<6>(),
    not_implemented_stub_entry<9>(), not_implemented_stub_entry<10>(),
};

}  // namespace

const WideFallbackStubTable kSetupWideStubs = {kUninstallerStubs};

// A child process for the tests of the fail-fast stop. It makes one failing
// call named by its first argument and must never come back from it:
//   wrapper  call_get_module_handle of a module that does not exist
//   pool     large pool blocks until the system refuses the memory
// With "report" as second argument a vectored handler prints the fault's
// EAX (code), ECX (last error) and whether EDX (call site) lies inside this
// image, then exits with kReportedExit; otherwise the fault is left
// unhandled and ends the process.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "runtime/kernel_wrappers.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

constexpr UINT kReportedExit = 7;
constexpr UINT kReturnedExit = 0;

bool inside_this_image(DWORD address) {
  const auto base = reinterpret_cast<const std::uint8_t*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const auto start = reinterpret_cast<DWORD>(base);
  return address >= start && address < start + nt->OptionalHeader.SizeOfImage;
}

LONG CALLBACK report_fault(EXCEPTION_POINTERS* pointers) {
  if (pointers->ExceptionRecord->ExceptionCode != EXCEPTION_ILLEGAL_INSTRUCTION) return EXCEPTION_CONTINUE_SEARCH;
  const CONTEXT* context = pointers->ContextRecord;
  char line[32];
  const int length = std::snprintf(line, sizeof line, "%08lX %08lX %d\n", context->Eax, context->Ecx,
                                   inside_this_image(context->Edx) ? 1 : 0);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(length), &written, nullptr);
  ExitProcess(kReportedExit);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (argc > 2 && std::strcmp(argv[2], "report") == 0) AddVectoredExceptionHandler(1, report_fault);
  if (std::strcmp(argv[1], "wrapper") == 0) {
    call_get_module_handle("no such module.dll");
  } else if (std::strcmp(argv[1], "pool") == 0) {
    StateBlock* state = create_state_block();
    for (int i = 0; i < 64; ++i) alloc_block(state, 0x40000000);
  } else {
    return 2;
  }
  return kReturnedExit;
}

#include "runtime/file_size_wrappers.h"

#include "runtime/result_checks.h"

FailureCode call_get_file_size_ex(HANDLE file, std::uint64_t* size) {
  LARGE_INTEGER value{};
  const FailureCode code = check_result_nonzero(GetFileSizeEx(file, &value), kTagGetFileSizeEx);
  *size = is_failure(code) ? 0 : static_cast<std::uint64_t>(value.QuadPart);
  return code;
}

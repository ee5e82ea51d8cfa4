// The four result checks every wrapper applies to its Windows function's
// result, and the last-error helpers of the wide-first calling scheme.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"

FailureCode check_result_nonzero(std::uint32_t result, FailureCode tag);
FailureCode check_result_not_invalid(std::uint32_t result, FailureCode tag);
FailureCode check_result_not_invalid_or_zero(std::uint32_t result, FailureCode tag);
// The wrapper calls clear_last_error before its Windows call.
FailureCode check_result_nonzero_or_no_error(std::uint32_t result, FailureCode tag);

void clear_last_error();
// A wide attempt whose result is 0 with last error 120 was not implemented.
bool is_not_implemented(std::uint32_t result);
// Sets the last error to 120 (ERROR_CALL_NOT_IMPLEMENTED) and nothing else.
void fail_not_implemented();

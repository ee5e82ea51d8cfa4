// Result checks of the setup-side wrappers, beside the four of
// runtime/result_checks.h.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"

// A COM call's HRESULT: anything but 0 (S_FALSE included) fails with the tag.
FailureCode check_hresult(std::uint32_t result, FailureCode tag);

// A registry call's status: anything but 0 is stored as the thread's last
// error and fails with the tag, so a failure report shows the status.
FailureCode check_registry_status(std::uint32_t result, FailureCode tag);

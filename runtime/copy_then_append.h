// Two strings one after the other in a path buffer.
#pragma once

#include "runtime/failure_code.h"

// `destination` has kPathSize bytes (runtime/paths.h). kFailPathTooLong when
// the result would not fit with its NUL.
FailureCode copy_then_append(const char* first, const char* second, char* destination);

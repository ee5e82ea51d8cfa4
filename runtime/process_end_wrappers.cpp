/*
 * Thin checked calls of TerminateProcess and WaitForSingleObject, each turning the raw Windows
 * result into its tag or kSuccess.
 */
#include "runtime/process_end_wrappers.h"

#include "runtime/result_checks.h"

FailureCode call_terminate_process(HANDLE process, UINT exit_code) {
  return check_result_nonzero(TerminateProcess(process, exit_code), kTagTerminateProcess);
}

FailureCode call_wait_for_single_object(HANDLE object, DWORD milliseconds) {
  return check_result_not_invalid(WaitForSingleObject(object, milliseconds), kTagWaitForSingleObject);
}

/*
 * Wraps the USER32 calls behind the setup programs' modeless dialogs. Dialog creation widens the
 * compact template into a buffer that must outlive the wide-first call_setup call. IsDialogMessage
 * also goes through call_setup, while DestroyWindow and GetMessageA are called directly and their
 * results checked. call_get_message hands a failure to stop_if_failed instead of returning it.
 */
#include "runtime/setup_window_wrappers.h"

#include "runtime/dialog_template.h"
#include "runtime/fail_fast_entry.h"
#include "runtime/result_checks.h"
#include "runtime/scratch_heap.h"
#include "runtime/setup_calls.h"

FailureCode call_create_dialog_indirect_param(HINSTANCE instance, const std::uint8_t* compact_template,
                                              HWND parent, DLGPROC procedure, LPARAM parameter, HWND* result) {
  *result = nullptr;
  std::uint32_t size = 0;
  FailureCode code = measure_compact_template(compact_template, &size);
  if (is_failure(code)) return code;
  ScratchHeap heap;
  void* widened = nullptr;
  if (compact_template != nullptr) {
    // Templates above kLargestStackCopy bytes go to the scratch heap and smaller ones to alloca.
    // An alloca buffer stays valid until this function returns, so it lasts through the creation
    // call below.
    if (size > kLargestStackCopy) {
      code = heap.take(size, &widened);
      if (is_failure(code)) return code;
    } else {
      widened = __builtin_alloca(size);
    }
    widen_compact_template(compact_template, widened);
  }
  CallWord words[] = {as_word(instance), as_word(widened), as_word(parent), as_word(procedure), as_word(parameter)};
  CallWord value = 0;
  code = call_setup({entry_of(&CreateDialogIndirectParamA), CallForm::kWideFirst, check_result_nonzero,
                     kTagCreateDialogIndirectParam},
                    words, &value);
  *result = from_word<HWND>(value);
  return code;
}

FailureCode call_destroy_window(HWND window) {
  return check_result_nonzero(DestroyWindow(window), kTagDestroyWindow);
}

FailureCode try_get_message(MSG* message, HWND window, UINT first, UINT last, BOOL* result) {
  *result = GetMessageA(message, window, first, last);
  return check_result_not_invalid(static_cast<std::uint32_t>(*result), kTagGetMessage);
}

BOOL call_get_message(MSG* message, HWND window, UINT first, UINT last) {
  BOOL result;
  stop_if_failed(try_get_message(message, window, first, last, &result), __builtin_return_address(0));
  return result;
}

BOOL call_is_dialog_message(HWND dialog, MSG* message) {
  CallWord words[] = {as_word(dialog), as_word(message)};
  CallWord value = 0;
  // There is no check function and the tag is 0, so nothing fails here. The returned value is the
  // answer, and call_setup's code is dropped.
  call_setup({entry_of(&IsDialogMessageA), CallForm::kWideFirst, nullptr, 0}, words, &value);
  return static_cast<BOOL>(value);
}

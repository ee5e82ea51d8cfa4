/*
 * Passes each HRESULT, as a 32-bit word, to check_hresult with that call's tag.
 * call_co_create_instance sets *result to null before the call. CoUninitialize returns nothing and
 * is not checked.
 */
#include "runtime/com_wrappers.h"

#include "runtime/setup_result_checks.h"

FailureCode call_co_initialize(void* reserved) {
  return check_hresult(static_cast<std::uint32_t>(CoInitialize(reserved)), kTagCoInitialize);
}

FailureCode call_co_create_instance(REFCLSID class_id, IUnknown* outer, DWORD context, REFIID interface_id,
                                    void** result) {
  *result = nullptr;
  return check_hresult(static_cast<std::uint32_t>(CoCreateInstance(class_id, outer, context, interface_id, result)),
                       kTagCoCreateInstance);
}

void call_co_uninitialize() { CoUninitialize(); }

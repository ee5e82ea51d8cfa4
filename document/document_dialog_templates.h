// The dialogs of Open, Edit and Save: the question before an edited document
// is dropped, the Edit dialog, the choice of form when saving, and the child
// templates that the Open and Save file dialogs show beneath their own
// controls (exact-layout templates, 4-byte aligned).
#pragma once

#include <cstdint>

extern const std::uint8_t* const OpenPromptDialog;
extern const std::uint8_t* const EditDialog;
extern const std::uint8_t* const OpenFileChildTemplate;
#ifndef QLX_VIEWER  // the viewer saves nothing
extern const std::uint8_t* const SaveFormatDialog;
extern const std::uint8_t* const SaveFileChildTemplate;
#endif

inline constexpr int kEditTextControl = 100;
inline constexpr int kEditHelpButton = 101;
inline constexpr int kSaveAsciiButton = 6;
inline constexpr int kFileDialogTextControl = 291;

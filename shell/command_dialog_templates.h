// The dialogs of the menu commands Color, Background, Animate, VideoMode,
// Print, Clipboard, Internet and Help, as compact templates of the program's
// dialog form (shell/dialog_form.h).
#pragma once

#include <cstdint>

extern const std::uint8_t* const ColorDialog;
extern const std::uint8_t* const BackgroundDialog;
extern const std::uint8_t* const AnimateDialog;
extern const std::uint8_t* const VideoModeDialog;
extern const std::uint8_t* const PrintDialog;
#ifndef QLX_VIEWER  // the viewer copies nothing
extern const std::uint8_t* const ClipboardDialog;
#endif
extern const std::uint8_t* const InternetDialog;
extern const std::uint8_t* const HelpDialog;

// Control ids of the colour dialogs: the ColourCode of each button.
inline constexpr int kFirstSurfaceColourButton = 100;
inline constexpr int kLastSurfaceColourButton = 112;
inline constexpr int kFirstVectorColourButton = 113;
inline constexpr int kLastVectorColourButton = 125;
inline constexpr int kFirstBackgroundButton = 103;
inline constexpr int kLastBackgroundButton = 112;

inline constexpr int kContinuouslyRotateButton = 0x151;
inline constexpr int kHelpTextControl = 100;

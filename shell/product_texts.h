// Texts the program shows about itself: the status-bar hints and the lines of
// the welcome screen.
#pragma once

// Status part 0 at start-up, and the welcome screen's first line.
inline constexpr char kOpenOrEditHint[] = "Click on Open or Edit above to begin";
// Status part 1 while the scrollbar is off.
inline constexpr char kScrollbarHint[] = "Click on Scrollbar above to activate the scrollbar";

inline constexpr char kProgramName[] = "Quorlax";
#ifdef QLX_VIEWER
inline constexpr char kMainWindowTitle[] = "Quorlax Viewer";
#else
inline constexpr char kMainWindowTitle[] = "Quorlax";
#endif
inline constexpr char kProductVersion[] = "2016.12.19";
inline constexpr char kMakerWebSite[] = "www.quorlax.com";

// The welcome screen's lines above its bottom edge.
inline constexpr char kWelcomeRightsLine[] = "Copyright \xC2\xA9 2016 Quorlax Software.  All rights reserved.";
#ifdef QLX_VIEWER
inline constexpr char kWelcomeVersionLine[] =
    "Quorlax 3D Graphing Calculator Viewer     Version 2016.12.19     More graphs and help at www.quorlax.com";
inline constexpr char kWelcomeNotice[] =
    "Quorlax Viewer shows graphs saved in binary QLX format.  Turn a graph with the arrow keys, zoom with "
    "Page Up and Page Down, and press Home to see it as it first appeared.  This program is provided as is, "
    "without warranty of any kind.";
// Drawn in the welcome font directly below the program's name.
inline constexpr char kWelcomeViewerWord[] = "Viewer";
#else
inline constexpr char kWelcomeVersionLine[] =
    "Quorlax 3D Graphing Calculator     Version 2016.12.19     More graphs and help at www.quorlax.com";
inline constexpr char kWelcomeNotice[] =
    "Quorlax draws equations, inequalities and data in three dimensions.  Turn a graph with the arrow "
    "keys, zoom with Page Up and Page Down, and press Home to see it as it first appeared.  This program "
    "is provided as is, without warranty of any kind.";
#endif

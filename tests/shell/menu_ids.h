// The menu command ids of quorlax.exe, for tests that drive it.
#pragma once

enum MenuId : int {
  kMenuOpen = 0,
  kMenuEdit = 1,
  kMenuScrollbar = 2,
  kMenuColor = 3,
  kMenuBackground = 4,
  kMenuAnimate = 5,
  kMenuVideoMode = 6,
  kMenuSave = 7,
  kMenuPrint = 8,
  kMenuClipboard = 9,
  kMenuInternet = 10,
  kMenuExit = 11,
  kMenuHelp = 12,
};

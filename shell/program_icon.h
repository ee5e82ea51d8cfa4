// The program icon's resource number (shell/quorlax.rc).
#pragma once

inline constexpr int kProgramIconResource = 300;

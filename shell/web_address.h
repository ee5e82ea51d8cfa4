// The maker's web site, as the program's texts name it.
#pragma once

inline constexpr char kWebAddress[] = "www.quorlax.com";

// The maker's web site, as the program's texts name it.
#pragma once

#include <string_view>

inline constexpr std::string_view kWebAddress = "www.quorlax.com";

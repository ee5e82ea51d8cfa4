// Texts joined at compile time, for dialog texts made of fixed pieces such as
// the web address: JoinedText<kFirst, kSecond>::text is NUL-terminated.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

template <const auto&... Parts>
struct JoinedText {
  static constexpr std::size_t kLength = (std::string_view(Parts).size() + ... + 0);
  static constexpr std::array<char, kLength + 1> storage = [] {
    std::array<char, kLength + 1> joined{};
    std::size_t at = 0;
    for (std::string_view part : {std::string_view(Parts)...}) {
      for (char c : part) joined[at++] = c;
    }
    return joined;
  }();
  static constexpr const char* text = storage.data();
};

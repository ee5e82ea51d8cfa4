// Shared by the render tests: a state block whose back buffer lies in plain
// memory fenced by guard bytes, so that every test can check that nothing
// was written outside the buffer (nor into the padding at the row ends).
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "render/backbuffer.h"
#include "render/raster.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace render_test {

inline constexpr std::uint8_t kGuard = 0xA5;
inline constexpr std::size_t kGuardBytes = 4096;

class GuardedBackbuffer {
 public:
  GuardedBackbuffer(int width, int height, int bits_per_pixel, std::uint32_t fill = 0)
      : state_(create_state_block()), width_(width), height_(height), bits_(bits_per_pixel) {
    stride_ = bits_per_pixel == 8 ? (width + 3) & ~3 : width * 4;
    // Dwords keep the 32-bit pixels aligned; the guard is a whole number of them.
    memory_.assign((2 * kGuardBytes + static_cast<std::size_t>(stride_) * height) / 4, 0);
    std::memset(bytes(), kGuard, memory_.size() * 4);
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colours[256];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bits_per_pixel);
    make_colour_table(info.colours, nullptr);
    attach_backbuffer(state_, reinterpret_cast<BITMAPINFO*>(&info), pixels());
    clear(fill);
  }

  StateBlock* state() const { return state_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void clear(std::uint32_t value) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) set(x, y, value);
    }
  }

  std::uint32_t at(int x, int y) const {
    const std::uint8_t* row = pixels() + static_cast<std::ptrdiff_t>(y) * stride_;
    if (bits_ == 8) return row[x];
    std::uint32_t value;
    std::memcpy(&value, row + 4 * x, 4);
    return value;
  }

  void set(int x, int y, std::uint32_t value) {
    std::uint8_t* row = pixels() + static_cast<std::ptrdiff_t>(y) * stride_;
    if (bits_ == 8) {
      row[x] = static_cast<std::uint8_t>(value);
    } else {
      std::memcpy(row + 4 * x, &value, 4);
    }
  }

  // True when every byte outside the pixels proper still holds the guard.
  bool guards_intact() const {
    const std::uint8_t* all = bytes();
    const std::size_t total = memory_.size() * 4;
    const std::size_t pixel_bytes = static_cast<std::size_t>(stride_) * height_;
    for (std::size_t i = 0; i < kGuardBytes; ++i) {
      if (all[i] != kGuard || all[total - 1 - i] != kGuard) return false;
    }
    const std::size_t used = static_cast<std::size_t>(width_) * (bits_ / 8);
    for (std::size_t row = 0; row < static_cast<std::size_t>(height_); ++row) {
      for (std::size_t i = used; i < static_cast<std::size_t>(stride_); ++i) {
        if (all[kGuardBytes + row * stride_ + i] != kGuard) return false;
      }
    }
    return pixel_bytes + 2 * kGuardBytes == total;
  }

  // Pixels that differ from `background`, as a set of (x, y).
  std::vector<std::pair<int, int>> changed(std::uint32_t background) const {
    std::vector<std::pair<int, int>> result;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (at(x, y) != background) result.emplace_back(x, y);
      }
    }
    return result;
  }

  // The drawing area, inclusive bounds.
  void set_clip(int left, int right, int top, int bottom) {
    state_->clip_rect.left = left;
    state_->clip_rect.right = right;
    state_->clip_rect.top = top;
    state_->clip_rect.bottom = bottom;
  }

 private:
  std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(memory_.data()); }
  const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(memory_.data()); }
  std::uint8_t* pixels() { return bytes() + kGuardBytes; }
  const std::uint8_t* pixels() const { return bytes() + kGuardBytes; }

  StateBlock* state_;
  int width_, height_, bits_;
  int stride_;
  std::vector<std::uint32_t> memory_;
};

// A screen vertex at a pixel position, in front of the eye, with the out-code
// it has against the state's drawing area.
ScreenVertex screen_point(const StateBlock* state, int x, int y);

// A prepared edge between two vertices.
EdgeRecord edge_between(StateBlock* state, ScreenVertex* a, ScreenVertex* b, std::uint32_t colour = 0);

}  // namespace render_test

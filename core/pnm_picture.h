// Binary grey and colour pictures of the portable anymap formats ("P5" and "P6", at most 255
// levels), decoded into a device-independent bitmap: a BITMAPINFO (40-byte header, and for grey
// pictures 256 grey entries) and bottom-up rows padded to four bytes. The stand-in picture
// plug-in of the viewer is built on it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace pnm_picture {

// The first bytes name a binary anymap picture ("P5" or "P6" followed by white space).
bool LooksLikePnm(const uint8_t* data, size_t size);

struct Picture {
  std::string info;  // BITMAPINFOHEADER and colour table
  std::string bits;  // the pixel rows, bottom row first
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t bitCount = 0;  // 8 (grey) or 24
};

enum Result { kDone = 0, kStopped = 1, kUnknownFormat = 2, kBroken = 3, kTooLarge = 4 };

// Called with (rows done, all rows); returning true stops the decoding.
using Progress = std::function<bool(uint32_t done, uint32_t total)>;

// Decodes data[0, size). Pictures above 16384 pixels on a side are refused as too large.
Result Decode(const uint8_t* data, size_t size, Picture* picture, const Progress& progress = nullptr);

}  // namespace pnm_picture

// Windows bitmap files as the viewer meets them: recognising the file header (at the start of
// the data or after a 128-byte header), checking that the info header, the colour table and
// the pixel bits lie inside the data, and the texts and zoom steps of the picture display.
#pragma once
#include <cstdint>
#include <string>

namespace bitmap_file {

constexpr uint32_t kFileHeaderBytes = 14;

// The file header at data[offset]: "BM", the size field equal to size − offset, both reserved
// fields 0 and the bit offset at least 15 and below size − offset. available is how much of
// the data is there yet (at least the 14 header bytes are needed); size is the file's size.
bool Recognise(const uint8_t* data, uint32_t available, uint32_t size, uint32_t offset);

struct Layout {
  uint32_t infoOffset = 0;  // the BITMAPINFO, from the start of the data
  uint32_t bitsOffset = 0;  // the pixel bits, from the start of the data
  int32_t width = 0;
  int32_t height = 0;  // negative for a picture stored top row first
  uint32_t bitCount = 0;
  uint32_t colours = 0;  // ColourCount
  uint32_t infoBytes = 0;  // the info header with its colour table or masks
  uint32_t bitsBytes = 0;  // the pixel bits
};

// A BITMAPINFO of `available` bytes (a plug-in's block): the header and its colour table fit,
// and the picture can be drawn. Sets every field but the offsets. The 12-byte core header
// (BITMAPCOREINFO, with three-byte colour entries) is described too: GDI draws it as it is.
bool DescribeInfo(const uint8_t* info, uint64_t available, Layout* layout);

// A recognised bitmap whose headers, colour table and bits lie wholly inside data[0, size),
// in a form the system can draw (1, 4, 8, 16, 24 or 32 bits; uncompressed, bit fields or
// run-length coded). False for anything else.
bool Describe(const uint8_t* data, uint32_t size, uint32_t offset, Layout* layout);

// The colour count shown: clrUsed when not 0, else 2, 16 or 256 for 1, 4 or 8 bits, else 0.
uint32_t ColourCount(uint32_t clrUsed, uint32_t bitCount);

// "%s [%ldx%ld / %ldbit / %s]" without a colour count, "%s [%ldx%ld / %ldcolors / %s]" with one;
// the height is shown without the sign of a picture stored top row first.
std::string PictureStatus(const std::string& name, int32_t width, int32_t height, uint32_t bitCount,
                          uint32_t colours, const std::string& format);
// The name, " [", k × "0" and 20 − k × "-" (k = loaded / size × 20), " : %2.0lf%%-Reading]".
std::string LoadingStatus(const std::string& name, uint32_t loaded, uint32_t size);

// Zoom steps: doubling up to 8, halving down to 1/4.
constexpr double kMaxZoom = 8.0;
constexpr double kMinZoom = 0.25;
double ZoomIn(double zoom);
double ZoomOut(double zoom);

}  // namespace bitmap_file

/*
 * Checks Windows bitmap headers before drawing. Recognise tests only the 14-byte file header.
 * Describe runs it over the whole data and passes the info header after it to DescribeInfo, which
 * sizes the header, colour table and pixel bits. Describe then checks that the bits, at the offset
 * the file header gives, end within size. PictureStatus and LoadingStatus build the status texts,
 * and ZoomIn and ZoomOut step the zoom between its limits.
 */
#include "core/bitmap_file.h"

#include <cstdio>

namespace bitmap_file {
namespace {

constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kCoreHeaderBytes = 12;
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

uint32_t U16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t U32(const uint8_t* p) { return U16(p) | U16(p + 2) << 16; }

// Rows are padded to whole 32-bit words: width 3 at 24 bits is 72 bits, rounded up to 96, which is
// 12 bytes a row.
uint64_t Stride(uint64_t width, uint32_t bitCount) { return (width * bitCount + 31) / 32 * 4; }

// The 12-byte core header: 16-bit width and height (rows bottom up), no compression, and a
// colour table of three-byte entries, one for each value of the depth.
bool DescribeCoreInfo(const uint8_t* h, uint64_t available, Layout* layout) {
  if (available < kCoreHeaderBytes) return false;
  const int32_t width = int32_t(U16(h + 4)), height = int32_t(U16(h + 6));
  const uint32_t planes = U16(h + 8), bitCount = U16(h + 10);
  if (planes != 1 || width == 0 || height == 0) return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) return false;
  // Only depths up to 8 carry a table; at 8 bits that is 256 three-byte entries, 768 bytes.
  const uint64_t tableBytes = bitCount <= 8 ? (uint64_t(1) << bitCount) * 3 : 0;
  if (kCoreHeaderBytes + tableBytes > available) return false;
  layout->width = width;
  layout->height = height;
  layout->bitCount = bitCount;
  layout->colours = ColourCount(0, bitCount);
  layout->infoBytes = uint32_t(kCoreHeaderBytes + tableBytes);
  layout->bitsBytes = uint32_t(Stride(uint64_t(width), bitCount) * uint64_t(height));
  return true;
}

}  // namespace

bool Recognise(const uint8_t* data, uint32_t available, uint32_t size, uint32_t offset) {
  // Offset is checked against size and available first, so that neither size − offset nor
  // available − offset can wrap.
  if (offset > size || available < offset || available - offset < kFileHeaderBytes) return false;
  const uint8_t* h = data + offset;
  const uint32_t length = size - offset;
  if (h[0] != 'B' || h[1] != 'M') return false;
  if (U32(h + 2) != length || U16(h + 6) != 0 || U16(h + 8) != 0) return false;
  const uint32_t bits = U32(h + 10);
  return bits >= 15 && bits < length;
}

uint32_t ColourCount(uint32_t clrUsed, uint32_t bitCount) {
  if (clrUsed) return clrUsed;
  switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

bool DescribeInfo(const uint8_t* h, uint64_t available, Layout* layout) {
  // A header size of 12 selects the core form. Any other size must be at least 40, and a larger
  // header is stepped over whole, because the table is placed after headerBytes.
  if (available >= 4 && U32(h) == kCoreHeaderBytes) return DescribeCoreInfo(h, available, layout);
  if (available < kInfoHeaderBytes) return false;
  const uint32_t headerBytes = U32(h);
  const int32_t width = int32_t(U32(h + 4));
  const int32_t height = int32_t(U32(h + 8));
  const uint32_t planes = U16(h + 12), bitCount = U16(h + 14);
  const uint32_t compression = U32(h + 16), imageBytes = U32(h + 20), clrUsed = U32(h + 32);
  if (headerBytes < kInfoHeaderBytes || headerBytes > available) return false;
  if (planes != 1 || width <= 0 || height == 0 || height == INT32_MIN) return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
    return false;
  // Compression must suit the depth: RLE8 only at 8 bits, RLE4 only at 4, bit fields only at 16 or
  // 32. Any other code is refused.
  const bool rle = (compression == kRle8 && bitCount == 8) || (compression == kRle4 && bitCount == 4);
  const bool fields = compression == kBitFields && (bitCount == 16 || bitCount == 32);
  if (compression != kRgb && !rle && !fields) return false;
  if (rle && height < 0) return false;
  uint64_t tableBytes = 0;
  if (bitCount <= 8) {
    // A table longer than the depth allows is refused. clrUsed 0 means the full table, so 4 bits
    // gives 16 four-byte entries, 64 bytes.
    if (clrUsed > (1u << bitCount)) return false;
    tableBytes = uint64_t(clrUsed ? clrUsed : 1u << bitCount) * 4;
  } else if (fields && headerBytes == kInfoHeaderBytes) {
    tableBytes = 12;  // the three colour masks
  } else if (clrUsed > (1u << 16)) {
    return false;
  } else {
    tableBytes = uint64_t(clrUsed) * 4;
  }
  if (headerBytes + tableBytes > available) return false;
  const uint64_t rows = height < 0 ? uint64_t(-int64_t(height)) : uint64_t(height);
  const uint64_t stride = Stride(uint64_t(width), bitCount);
  // Run-length data takes its size from the header's image size, because the dimensions cannot
  // give it. A size of 0 or one beyond 32 bits is refused.
  const uint64_t bitsBytes = rle ? imageBytes : stride * rows;
  if (bitsBytes == 0 || bitsBytes > 0xFFFFFFFFu) return false;
  layout->width = width;
  layout->height = height;
  layout->bitCount = bitCount;
  layout->colours = ColourCount(clrUsed, bitCount);
  layout->infoBytes = uint32_t(headerBytes + tableBytes);
  layout->bitsBytes = uint32_t(bitsBytes);
  return true;
}

bool Describe(const uint8_t* data, uint32_t size, uint32_t offset, Layout* layout) {
  if (!Recognise(data, size, size, offset)) return false;
  const uint32_t info = offset + kFileHeaderBytes;
  Layout found;
  if (!DescribeInfo(data + info, size - info, &found)) return false;
  // The bit offset counts from the file header, so offset is added. The sum is done in 64 bits so
  // that it cannot wrap before the size check.
  const uint64_t bits = uint64_t(offset) + U32(data + offset + 10);
  if (bits + found.bitsBytes > size) return false;
  found.infoOffset = info;
  found.bitsOffset = uint32_t(bits);
  *layout = found;
  return true;
}

std::string PictureStatus(const std::string& name, int32_t width, int32_t height, uint32_t bitCount,
                          uint32_t colours, const std::string& format) {
  char middle[96];
  // A negative height only says the rows are stored top row first.
  const long rows = height < 0 ? -long(height) : long(height);
  if (colours == 0)
    snprintf(middle, sizeof middle, " [%ldx%ld / %ldbit / ", long(width), rows, long(bitCount));
  else
    snprintf(middle, sizeof middle, " [%ldx%ld / %ldcolors / ", long(width), rows, long(colours));
  return name + middle + format + "]";
}

std::string LoadingStatus(const std::string& name, uint32_t loaded, uint32_t size) {
  // An empty file counts as fully read. For example, 30 of 120 bytes gives share 0.25 and k 5:
  // five '0', fifteen '-' and " 25%".
  const double share = size ? double(loaded) / double(size) : 1.0;
  int k = int(share * 20);
  // Clamps k, for instance when loaded exceeds size.
  k = k < 0 ? 0 : k > 20 ? 20 : k;
  char tail[48];
  snprintf(tail, sizeof tail, " : %2.0lf%%-Reading]", share * 100.0);
  return name + " [" + std::string(size_t(k), '0') + std::string(size_t(20 - k), '-') + tail;
}

// A zoom that is not a power of two lands on the limit, so 6 zooms in to 8.
double ZoomIn(double zoom) { return zoom * 2 > kMaxZoom ? kMaxZoom : zoom * 2; }
double ZoomOut(double zoom) { return zoom / 2 < kMinZoom ? kMinZoom : zoom / 2; }

}  // namespace bitmap_file

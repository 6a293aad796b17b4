/*
 * Decodes binary grey (P5) and colour (P6) anymap data into a BITMAPINFO block and bottom-up
 * bitmap rows. Decode checks the signature and reads width, height and maximum level with
 * ReadNumber, then validates them. It writes the header and the grey table with Put16 and Put32
 * before converting each row. The Picture's width, height and bitCount are set only on success.
 */
#include "core/pnm_picture.h"

namespace pnm_picture {
namespace {

constexpr uint32_t kMaxSide = 16384;
constexpr uint32_t kProgressRows = 64;

bool IsBlank(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Reads one decimal header number, passing over white space and "#" comments before it.
bool ReadNumber(const uint8_t* data, size_t size, size_t* at, uint32_t* value) {
  size_t i = *at;
  for (;;) {
    while (i < size && IsBlank(data[i])) ++i;
    if (i < size && data[i] == '#') {
      while (i < size && data[i] != '\n' && data[i] != '\r') ++i;
      continue;
    }
    break;
  }
  // Fails when the scan reaches the end or a non-digit, so a sign or a missing field makes the
  // header broken.
  if (i >= size || data[i] < '0' || data[i] > '9') return false;
  uint64_t n = 0;
  while (i < size && data[i] >= '0' && data[i] <= '9') {
    n = n * 10 + uint32_t(data[i] - '0');
    // Checked after each digit, so a value over 32 bits fails rather than wrapping; n stays below
    // 2^32·10, well within 64 bits.
    if (n > 0xFFFFFFFFu) return false;
    ++i;
  }
  *at = i;
  *value = uint32_t(n);
  return true;
}

// Little-endian, the byte order of the bitmap header fields.
void Put16(std::string* s, size_t at, uint32_t v) {
  (*s)[at] = char(v & 0xFF);
  (*s)[at + 1] = char((v >> 8) & 0xFF);
}
void Put32(std::string* s, size_t at, uint32_t v) {
  Put16(s, at, v & 0xFFFF);
  Put16(s, at + 2, v >> 16);
}

}  // namespace

bool LooksLikePnm(const uint8_t* data, size_t size) {
  return size >= 3 && data[0] == 'P' && (data[1] == '5' || data[1] == '6') && IsBlank(data[2]);
}

Result Decode(const uint8_t* data, size_t size, Picture* picture, const Progress& progress) {
  if (!LooksLikePnm(data, size)) return kUnknownFormat;
  const bool colour = data[1] == '6';
  size_t at = 2;
  uint32_t width = 0, height = 0, levels = 0;
  if (!ReadNumber(data, size, &at, &width) || !ReadNumber(data, size, &at, &height) ||
      !ReadNumber(data, size, &at, &levels))
    return kBroken;
  // Exactly one blank must separate the maximum level from the samples, because the samples
  // themselves may begin with blank-looking bytes.
  if (at >= size || !IsBlank(data[at])) return kBroken;
  ++at;  // the single blank before the samples
  if (width == 0 || height == 0 || levels == 0 || levels > 255) return kBroken;
  if (width > kMaxSide || height > kMaxSide) return kTooLarge;
  const uint32_t channels = colour ? 3 : 1;
  const uint64_t rowSamples = uint64_t(width) * channels;
  // at is at most size here, so the subtraction cannot wrap; with both sides capped at 16384, the
  // sample count fits easily in 64 bits.
  if (size - at < rowSamples * height) return kBroken;

  const uint32_t bitCount = colour ? 24 : 8;
  // Rows are padded to a multiple of four bytes: width 3 in colour is 72 bits, and (72+31)/32·4 =
  // 12 bytes; in grey it is (24+31)/32·4 = 4 bytes.
  const uint32_t stride = uint32_t((uint64_t(width) * bitCount + 31) / 32 * 4);
  const uint32_t tableEntries = colour ? 0 : 256;
  // The offsets follow BITMAPINFOHEADER: size 40, width, positive height for bottom-up rows, one
  // plane, bit count, image size and colours used; the compression field stays zero.
  picture->info.assign(40 + tableEntries * 4, '\0');
  Put32(&picture->info, 0, 40);
  Put32(&picture->info, 4, width);
  Put32(&picture->info, 8, height);
  Put16(&picture->info, 12, 1);
  Put16(&picture->info, 14, bitCount);
  Put32(&picture->info, 20, stride * height);
  Put32(&picture->info, 32, tableEntries);
  for (uint32_t g = 0; g < tableEntries; ++g) {
    // Grey level g maps to g·255/levels, capped at 255: with levels 15, entry 15 is 255, and entry
    // 16 would be 272, so it is clamped to 255.
    const uint8_t v = uint8_t(g * 255 / levels > 255 ? 255 : g * 255 / levels);
    picture->info[40 + g * 4] = picture->info[41 + g * 4] = picture->info[42 + g * 4] = char(v);
  }
  picture->bits.assign(size_t(stride) * height, '\0');
  for (uint32_t y = 0; y < height; ++y) {
    // Checked every 64 rows; a stop leaves info and bits partly written but leaves width, height
    // and bitCount untouched.
    if (progress && y % kProgressRows == 0 && progress(y, height)) return kStopped;
    const uint8_t* in = data + at + rowSamples * y;
    // Input row y lands at bitmap row height-1-y, because the bitmap stores the bottom row first.
    char* out = &picture->bits[size_t(stride) * (height - 1 - y)];
    for (uint32_t x = 0; x < width; ++x) {
      if (colour) {
        // Samples come red, green, blue; the bitmap keeps blue first.
        for (int c = 0; c < 3; ++c) {
          const uint32_t v = in[x * 3 + 2 - c] > levels ? levels : in[x * 3 + 2 - c];
          out[x * 3 + c] = char(v * 255 / levels);
        }
      } else {
        // Grey samples stay raw level numbers, clamped to levels, and the colour table does the
        // scaling to 255.
        out[x] = char(in[x] > levels ? levels : in[x]);
      }
    }
  }
  if (progress) progress(height, height);
  picture->width = width;
  picture->height = height;
  picture->bitCount = bitCount;
  return kDone;
}

}  // namespace pnm_picture

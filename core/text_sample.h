// Whether the first bytes of a file look like Shift-JIS text: the test that decides between
// text and binary display, and whether a converted text is usable.
#pragma once
#include <cstddef>
#include <cstdint>

namespace text_sample {

// Bytes examined at most.
constexpr size_t kSampleBytes = 512;

// Scans min(size, 512) bytes while the position is below that count - 1: a zero byte, or a
// byte 0x80-0xFF that is neither half-width katakana (0xA1-0xDF) nor a lead byte, means
// binary; the byte after a lead byte is skipped. One byte or none is text.
bool LooksLikeText(const uint8_t* data, size_t size);

}  // namespace text_sample

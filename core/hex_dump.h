// The rows of the viewer's hex dump: 16 bytes a row, an offset label and a 68-character line
// of hex pairs and the bytes as characters (Shift-JIS pairs kept whole where they fit).
#pragma once
#include <cstdint>
#include <string>

namespace hex_dump {

constexpr uint32_t kBytesPerRow = 16;
constexpr uint32_t kLineChars = 68;
// Where the character area starts in the line.
constexpr uint32_t kCharColumn = 52;

// Rows needed for size bytes.
constexpr uint32_t RowCount(uint32_t size) { return uint32_t((uint64_t(size) + 15) / 16); }

// "%04X0: " with row − 1 (rows count from 1).
std::string OffsetLabel(uint32_t row);

// The line of row (from 1) of data[0, size); empty for a row beyond the data.
std::string Line(const uint8_t* data, uint32_t size, uint32_t row);

}  // namespace hex_dump

// The layout shared by the LHA block coder's reader and writer.
#pragma once

namespace lha::block {

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 256;
constexpr int kLiteralLengthSymbols = 256 + kMaxMatch - kMinMatch + 1;  // 510
constexpr int kLiteralLengthCountBits = 9;
constexpr int kLengthCodeSymbols = 19;  // code lengths 0..16 and three zero-run forms
constexpr int kLengthCodeCountBits = 5;
constexpr int kLengthCodeRunAfter = 3;  // after the third length a 2-bit run of zero lengths
constexpr int kShortLengthLimit = 7;    // lengths from 7 up go on in unary
constexpr int kMaxBlockSymbols = 0xFFFF;

// Position symbols (bit lengths of distances) of a dictionary, and the bits of their count.
constexpr int PositionSymbols(int dictionaryBits) { return dictionaryBits + 1; }
constexpr int PositionCountBits(int dictionaryBits) { return dictionaryBits <= 13 ? 4 : 5; }

}  // namespace lha::block

// The written form of a name the code page cannot hold. A listing reads names wide; each
// character that does not come back unchanged through code page 932 (a yen sign would become
// '\', "é" an "e", Hangul a '?') is written as "<U+XXXX>" with its code point in hexadecimal.
// '<' and '>' never stand in a file name, so a name so written is never another file's name,
// and the file functions of the exact-name layer turn it back into the wide name it came
// from. Names without such a piece are plain code page text and are used as they are.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace exactname {

// Longest written piece: "<U+10FFFF>".
constexpr size_t kMaxPieceBytes = 10;

// Appends the written piece of one code point.
void AppendPiece(std::string& out, uint32_t codePoint);

// When a written piece starts at s[i] (a character boundary), its code point and length in
// bytes; false otherwise.
bool PieceAt(std::string_view s, size_t i, uint32_t* codePoint, size_t* length);

// Whether the text holds any written piece: whether it needs the wide file functions.
bool HasPiece(std::string_view s);

// Calls plain(bytes) for each run of code page text and piece(codePoint) for each written
// piece, in order.
template <typename Plain, typename Piece>
void ForEachPart(std::string_view s, Plain&& plain, Piece&& piece);

// The length of the longest prefix of s no longer than maxBytes that splits neither a
// double-byte character nor a written piece.
size_t CutLength(std::string_view s, size_t maxBytes);

}  // namespace exactname

#include "core/exact_name_inl.h"

// Kanji codes of Japanese text: telling JIS (ISO-2022-JP), EUC-JP and Shift-JIS apart, and
// converting JIS and EUC text to Shift-JIS. The stand-in of the kanji conversion library is
// built on this.
#pragma once
#include <string>
#include <string_view>

namespace kanji_code {

// The values the conversion library reports for a file's code.
enum Code : int { kUnknown = 0, kJis = 1, kEuc = 2, kShiftJis = 3 };

// JIS when an escape sequence of JIS X 0208 or of the JIS half-width kana set occurs; else EUC
// when the high bytes form EUC pairs and not Shift-JIS characters (or when both readings hold
// and EUC hiragana and katakana outweigh); else Shift-JIS when there are high bytes at all;
// unknown for plain ASCII.
Code Detect(std::string_view bytes);

enum class LineEnd { kKeep, kCrLf, kCr, kLf };

// Converts text in the code `from` (JIS or EUC; Shift-JIS is copied) to Shift-JIS, with the
// line ends made uniform unless kKeep. Characters without a Shift-JIS form (JIS X 0212) become
// "〓"; broken sequences are copied byte by byte.
std::string ToShiftJis(std::string_view bytes, Code from, LineEnd lineEnd = LineEnd::kKeep);

// A double-byte JIS X 0208 code (both bytes 0x21-0x7E) as Shift-JIS lead and trail bytes.
void JisToShiftJis(unsigned char j1, unsigned char j2, unsigned char* s1, unsigned char* s2);

}  // namespace kanji_code

// Kanji codes of Japanese text: telling JIS (ISO-2022-JP), EUC-JP and Shift-JIS apart, and
// converting JIS and EUC text to Shift-JIS. The stand-in of the kanji conversion library is
// built on this.
#pragma once
#include <string>
#include <string_view>

namespace kanji_code {

// The values the conversion library reports for a file's code.
enum Code : int { kUnknown = 0, kJis = 1, kEuc = 2, kShiftJis = 3, kUtf8 = 4, kUtf16 = 5 };
// (kUtf8 and kUtf16 are never the library's answers: the viewer tells them itself.)

// JIS when an escape sequence of JIS X 0208 or of the JIS half-width kana set occurs; else EUC
// when the high bytes form EUC pairs and not Shift-JIS characters (or when both readings hold
// and EUC hiragana and katakana outweigh); else Shift-JIS when there are high bytes at all;
// unknown for plain ASCII.
// With `cut` the bytes are the start of a longer text: a character cut by their end does not
// count against a code.
Code Detect(std::string_view bytes, bool cut = false);

enum class LineEnd { kKeep, kCrLf, kCr, kLf };

// Converts text in the code `from` (JIS or EUC; Shift-JIS is copied) to Shift-JIS, with the
// line ends made uniform unless kKeep. Characters without a Shift-JIS form (JIS X 0212) become
// "〓"; broken sequences are copied byte by byte.
std::string ToShiftJis(std::string_view bytes, Code from, LineEnd lineEnd = LineEnd::kKeep);

// The same conversion over a text that arrives in pieces: the JIS shift state, a CR whose LF
// may follow and the bytes of a sequence cut by a piece's end carry over to the next piece, so
// that the pieces convert to what the whole text converts to.
class Converter {
 public:
  Converter(Code from, LineEnd lineEnd) : from_(from), lineEnd_(lineEnd) {}
  // Appends the conversion of the next piece to *out; `last` for the final piece (which may be
  // empty).
  void Convert(std::string_view piece, bool last, std::string* out);

 private:
  void ConvertHeld(std::string_view text, bool last, std::string* out);
  Code from_;
  LineEnd lineEnd_;
  int jisMode_ = 0;  // ASCII, kanji or kana
  bool shiftOut_ = false;
  bool pendingCr_ = false;
  std::string carry_;  // bytes of a sequence the last piece cut
};

// A double-byte JIS X 0208 code (both bytes 0x21-0x7E) as Shift-JIS lead and trail bytes.
void JisToShiftJis(unsigned char j1, unsigned char j2, unsigned char* s1, unsigned char* s2);

}  // namespace kanji_code

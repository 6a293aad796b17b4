/*
 * Detects whether bytes are JIS, EUC-JP or Shift-JIS, and converts JIS and EUC text to Shift-JIS.
 * Detect looks for JIS escape sequences first, then runs ValidEuc and ValidSjis over the bytes and
 * weighs their results. ToShiftJis runs one Converter over the whole text. Converter::Convert puts
 * the bytes carried from the previous piece in front of the new one, and ConvertHeld walks them
 * while keeping the JIS mode, the shift-out flag and a pending CR between calls, so pieces must
 * arrive in order with the final one flagged last.
 */
#include "core/kanji_code.h"

#include "core/sjis.h"

namespace kanji_code {

namespace {

constexpr char kGeta[] = "\x81\xac";  // "〓"

bool InJisRange(unsigned char c) { return c >= 0x21 && c <= 0x7E; }
bool InEucRange(unsigned char c) { return c >= 0xA1 && c <= 0xFE; }
bool IsSjisTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// Whether the bytes read as EUC: every high byte is part of a pair (or of SS2 kana / SS3).
bool ValidEuc(std::string_view s, bool cut, size_t* kanaPairs) {
  *kanaPairs = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = s[i];
    if (c < 0x80) continue;
    if (c == 0x8E) {
      if (i + 1 >= s.size()) return cut;
      if (!(uint8_t(s[i + 1]) >= 0xA1 && uint8_t(s[i + 1]) <= 0xDF)) return false;
      ++i;
    } else if (c == 0x8F) {
      // An SS3 cut by the end passes with cut only when the byte that is present is in range: 0x8F
      // 0xA1 at the end counts as cut, and 0x8F 0x41 fails.
      if (i + 2 >= s.size()) return cut && (i + 1 >= s.size() || InEucRange(s[i + 1]));
      if (!InEucRange(s[i + 1]) || !InEucRange(s[i + 2])) return false;
      i += 2;
    } else if (InEucRange(c)) {
      if (i + 1 >= s.size()) return cut;
      if (!InEucRange(s[i + 1])) return false;
      // Lead bytes 0xA4 and 0xA5 are the hiragana and katakana rows, and Detect weighs their
      // count.
      if (c == 0xA4 || c == 0xA5) ++*kanaPairs;
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

bool ValidSjis(std::string_view s, bool cut, size_t* highBytes) {
  *highBytes = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = s[i];
    if (c < 0x80) continue;
    // This counts characters, not bytes, because the ++i below skips a trail byte, so a
    // double-byte character adds one.
    ++*highBytes;
    if (c >= 0xA1 && c <= 0xDF) continue;
    if (sjis::IsLead(c) && i + 1 >= s.size()) return cut;
    if (!sjis::IsLead(c) || !IsSjisTrail(s[i + 1])) return false;
    ++i;
  }
  return true;
}

// Appends one byte, turning line ends into the chosen kind; *pendingCr remembers a CR whose LF
// may follow.
void PutByte(std::string* out, char c, LineEnd lineEnd, bool* pendingCr) {
  if (lineEnd == LineEnd::kKeep) {
    out->push_back(c);
    return;
  }
  const char* end = lineEnd == LineEnd::kCrLf ? "\r\n" : lineEnd == LineEnd::kCr ? "\r" : "\n";
  if (c == '\n') {
    // The LF of a CR LF was already covered by the end written for its CR, so with kLf a CR LF, a
    // lone CR and a lone LF each become one LF.
    if (!*pendingCr) out->append(end);
    *pendingCr = false;
    return;
  }
  *pendingCr = c == '\r';
  if (c == '\r') out->append(end);
  else out->push_back(c);
}

}  // namespace

void JisToShiftJis(unsigned char j1, unsigned char j2, unsigned char* s1, unsigned char* s2) {
  *s1 = static_cast<unsigned char>(((j1 - 0x21) >> 1) + 0x81);
  // With j1 0x5F the lead is (0x3E >> 1) + 0x81 = 0xA0, which is past 0x9F and so moves to 0xE0.
  // With j1 0x30 and j2 0x21 the lead is 0x88, and because j1 is even the trail is 0x9F.
  if (*s1 > 0x9F) *s1 = static_cast<unsigned char>(*s1 + 0x40);
  if (j1 & 1) {
    *s2 = static_cast<unsigned char>(j2 + 0x1F);
    // Odd rows use trail bytes 0x40-0x9E with 0x7F left out: j2 0x60 would give 0x7F and becomes
    // 0x80 instead.
    if (*s2 >= 0x7F) ++*s2;
  } else {
    *s2 = static_cast<unsigned char>(j2 + 0x7E);
  }
}

Code Detect(std::string_view s, bool cut) {
  // Escapes are checked before validity, so one JIS kanji or kana-set escape anywhere decides JIS,
  // but an escape whose sequence reaches the last byte is not found.
  for (size_t i = 0; i + 2 < s.size(); ++i) {
    if (s[i] != 0x1B) continue;
    if (s[i + 1] == '$' && (s[i + 2] == 'B' || s[i + 2] == '@')) return kJis;
    if (s[i + 1] == '(' && s[i + 2] == 'I') return kJis;
  }
  size_t kanaPairs = 0, highBytes = 0;
  bool euc = ValidEuc(s, cut, &kanaPairs);
  bool shiftJis = ValidSjis(s, cut, &highBytes);
  if (highBytes == 0 && euc) return kUnknown;
  if (euc && !shiftJis) return kEuc;
  if (shiftJis && !euc) return kShiftJis;
  // When both readings hold, EUC wins only if it has kana pairs and four times their count reaches
  // half the high-byte characters. With 20 such characters, 3 pairs give 12 >= 10 and the answer
  // is EUC, while 2 pairs give 8 < 10 and the answer is Shift-JIS.
  if (euc && shiftJis) return kanaPairs * 4 >= highBytes / 2 && kanaPairs > 0 ? kEuc : kShiftJis;
  return kShiftJis;
}

std::string ToShiftJis(std::string_view s, Code from, LineEnd lineEnd) {
  std::string out;
  out.reserve(s.size());
  Converter(from, lineEnd).Convert(s, true, &out);
  return out;
}

void Converter::Convert(std::string_view piece, bool last, std::string* out) {
  if (carry_.empty()) return ConvertHeld(piece, last, out);
  std::string joined = std::move(carry_);
  carry_.clear();
  joined.append(piece);
  ConvertHeld(joined, last, out);
}

// A sequence takes at most three bytes: unless the piece is the last, the bytes from the first
// place that could start a sequence without all of it in the piece are carried over.
void Converter::ConvertHeld(std::string_view s, bool last, std::string* out) {
  auto put = [&](char c) { PutByte(out, c, lineEnd_, &pendingCr_); };
  auto putPair = [&](unsigned char j1, unsigned char j2) {
    unsigned char s1, s2;
    JisToShiftJis(j1, j2, &s1, &s2);
    pendingCr_ = false;
    out->push_back(char(s1));
    out->push_back(char(s2));
  };
  enum { kAscii, kKanji, kKana };
  // Unless last, the final two bytes are left unscanned so that any sequence starting earlier has
  // all its bytes in s. A 10-byte piece scans positions 0-7, and a piece shorter than two bytes is
  // carried whole.
  const size_t complete = last || s.size() < 2 ? (last ? s.size() : 0) : s.size() - 2;
  size_t i = 0;
  for (; i < complete; ++i) {
    unsigned char c = s[i];
    if (from_ == kJis) {
      if (c == 0x1B && i + 2 < s.size()) {
        char a = s[i + 1], b = s[i + 2];
        if (a == '$' && (b == 'B' || b == '@')) { jisMode_ = kKanji; i += 2; continue; }
        if (a == '(' && (b == 'B' || b == 'J' || b == 'H')) { jisMode_ = kAscii; i += 2; continue; }
        if (a == '(' && b == 'I') { jisMode_ = kKana; i += 2; continue; }
      }
      if (c == 0x0E) { shiftOut_ = true; continue; }
      if (c == 0x0F) { shiftOut_ = false; continue; }
      if (c == '\r' || c == '\n') { jisMode_ = kAscii; shiftOut_ = false; put(char(c)); continue; }
      // Adding 0x80 to seven-bit kana 0x21-0x5F gives 0xA1-0xDF, the Shift-JIS single-byte kana.
      if ((jisMode_ == kKana || shiftOut_) && c >= 0x21 && c <= 0x5F) { put(char(c + 0x80)); continue; }
      if (jisMode_ == kKanji && InJisRange(c) && i + 1 < s.size() && InJisRange(s[i + 1])) {
        putPair(c, s[i + 1]);
        ++i;
        continue;
      }
      put(char(c));
    } else if (from_ == kEuc) {
      if (c == 0x8E && i + 1 < s.size() && uint8_t(s[i + 1]) >= 0xA1 && uint8_t(s[i + 1]) <= 0xDF) {
        put(s[i + 1]);
        ++i;
      } else if (c == 0x8F && i + 2 < s.size() && InEucRange(s[i + 1]) && InEucRange(s[i + 2])) {
        out->append(kGeta);
        i += 2;
      } else if (InEucRange(c) && i + 1 < s.size() && InEucRange(s[i + 1])) {
        putPair(c - 0x80, uint8_t(s[i + 1]) - 0x80);
        ++i;
      } else {
        put(char(c));
      }
    } else {
      put(char(c));
    }
  }
  // Whatever the loop did not reach, including the tail of a pair started at the last scanned
  // position, waits in carry_ for the next piece.
  if (i < s.size()) carry_.assign(s.substr(i));
}

}  // namespace kanji_code

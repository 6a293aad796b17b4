/*
 * Builds the names and texts used when a file is divided into numbered pieces. These are the piece
 * names, a .div description recording the source's name, size, attributes, times and pieces, and a
 * .bat file that joins the pieces back with chained copy /b lines. Sizes are carried as doubles
 * holding whole byte counts, and ParseDescription accepts a description only when its piece sizes
 * add up to the recorded size. Name and path scans go through the Shift-JIS helpers, so a trail
 * byte is never taken for a separator or a dot.
 */
#include "core/split_files.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/archive_command_line.h"
#include "core/sjis.h"
#include "core/text_lines.h"

namespace split_files {

const char kDivHeader[] = "[Tovak - Divided File Information]";

namespace {

constexpr size_t kBatchLineLimit = 818;

std::string WithoutFinalDot(std::string_view base) {
  // A piece base ends in '.', so "C:\out\data." becomes "C:\out\data". A final 0x2E that is only a
  // trail byte stays.
  if (!base.empty() && base.back() == '.' && sjis::IsCharStart(base, base.size() - 1)) base.remove_suffix(1);
  return std::string(base);
}

std::string Quoted(std::string_view name) {
  std::string out;
  archive_cmd::AppendPath(&out, name);
  return out;
}

// The number at the start of text (blanks skipped) and what follows it; false without one.
bool LeadingNumber(std::string_view text, double* value, std::string_view* rest) {
  // strtod needs terminated text, so the view is copied, and rest is cut from the view at the same
  // offset where parsing stopped in the copy.
  const std::string copy(text);
  char* end = nullptr;
  const double v = std::strtod(copy.c_str(), &end);
  if (end == copy.c_str()) return false;
  *value = v;
  *rest = text.substr(static_cast<size_t>(end - copy.c_str()));
  return true;
}

// A whole, non-negative number of bytes that a double holds exactly.
bool IsByteCount(double v) { return v >= 0 && v <= 9007199254740992.0 && std::floor(v) == v; }

std::string_view SkipBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

}  // namespace

std::string PieceBase(std::string_view directory, std::string_view sourceName) {
  const size_t dot = sjis::FindLast(sourceName, '.');
  std::string base(directory);
  // A backslash is added unless the directory already ends in a real one; a 0x5C trail byte does
  // not count as one.
  if (!base.empty() && !(base.back() == '\\' && sjis::IsCharStart(base, base.size() - 1))) base += '\\';
  // Example: directory "C:\out" and source "data.tar.gz" give "C:\out\data.tar.". A name without a
  // dot is kept whole, followed by '.'.
  base += dot == std::string_view::npos ? sourceName : sourceName.substr(0, dot);
  base += '.';
  return base;
}

std::string PieceName(std::string_view base, unsigned number) {
  char digits[16];
  // Pieces get at least three digits: 0 becomes "000", while 1234 stays "1234".
  std::snprintf(digits, sizeof digits, "%03u", number);
  return std::string(base) + digits;
}

std::string DescriptionPath(std::string_view base) { return WithoutFinalDot(base) + ".div"; }
std::string BatchPath(std::string_view base) { return WithoutFinalDot(base) + ".bat"; }

bool ParsePieceSize(std::string_view text, double* size) {
  static const struct {
    char unit;
    double factor;
  } kUnits[] = {{'K', 1024.0}, {'M', 1048576.0}, {'G', 1073741824.0}, {'T', 1099511627776.0}};
  double factor = 1;
  // Units are tried in K, M, G, T order, without regard to case, and the first letter found cuts
  // the text there. "1.5mb" therefore gives 1.5 × 1048576 = 1572864.
  for (const auto& u : kUnits) {
    size_t at = std::string_view::npos;
    for (size_t i = 0; i < text.size() && at == std::string_view::npos; i += sjis::CharLen(text, i))
      if (sjis::ToUpperAscii(text[i]) == u.unit) at = i;
    if (at != std::string_view::npos) {
      text = text.substr(0, at);
      factor = u.factor;
      break;
    }
  }
  double value = 0;
  std::string_view rest;
  if (!LeadingNumber(text, &value, &rest) || !SkipBlanks(rest).empty()) return false;
  const double result = std::floor(value * factor);
  // The negated test also rejects NaN, and any size that rounds down below one byte.
  if (!(result >= 1) || result > 1e15) return false;
  *size = result;
  return true;
}

bool PiecesFitNumbering(double size, double pieceSize) {
  // Pieces are numbered 0 to floor(size / pieceSize), so that top number must stay below
  // kMaxPieces.
  return pieceSize >= 1 && std::floor(size / pieceSize) < kMaxPieces;
}

std::vector<Piece> PiecesOf(std::string_view baseName, double size, double pieceSize) {
  std::vector<Piece> pieces;
  const double whole = std::floor(size / pieceSize);
  unsigned n = 0;
  for (; n < whole; ++n) pieces.push_back({pieceSize, PieceName(baseName, n)});
  // The last piece takes the remainder, which can be 0. Size 10 with pieces of 4 gives 4, 4, 2 as
  // 000, 001, 002; size 8 gives 4, 4, 0.
  pieces.push_back({size - whole * pieceSize, PieceName(baseName, n)});
  return pieces;
}

std::string FormatDescription(const Description& d) {
  std::string out = std::string(kDivHeader) + "\r\n" + d.name + "\r\n";
  char line[256];
  // Attribute bits 0x1, 0x2, 0x4 and 0x20 are written as R, H, S and A, with '-' for a missing
  // bit, followed by the seven time fields.
  std::snprintf(line, sizeof line, "%.0f    %c%c%c%c    %u %u %u %u %u %u %u\r\n", d.size,
                (d.attributes & 0x1) ? 'R' : '-', (d.attributes & 0x2) ? 'H' : '-', (d.attributes & 0x4) ? 'S' : '-',
                (d.attributes & 0x20) ? 'A' : '-', d.time[0], d.time[1], d.time[2], d.time[3], d.time[4], d.time[5],
                d.time[6]);
  out += line;
  for (const Piece& p : d.pieces) {
    std::snprintf(line, sizeof line, "%9.0f  > ", p.size);
    out += line + p.name + "\r\n";
  }
  return out;
}

DescriptionParse ParseDescription(std::string_view bytes, Description* d) {
  *d = Description();
  const std::vector<std::string_view> lines = text_lines::All(bytes);
  const std::string_view header(kDivHeader);
  // The first line only has to start with the header; anything after it is allowed.
  if (lines.size() < 3 || lines[0].substr(0, header.size()) != header) return DescriptionParse::kNotDescription;
  d->name = std::string(lines[1]);
  std::string_view rest;
  if (!LeadingNumber(lines[2], &d->size, &rest) || !IsByteCount(d->size)) return DescriptionParse::kIncomplete;
  rest = SkipBlanks(rest);
  size_t letters = 0;
  // Attribute letters are read up to the first blank, and unknown letters are skipped.
  while (letters < rest.size() && rest[letters] != ' ' && rest[letters] != '\t') {
    switch (rest[letters]) {
      case 'R': d->attributes |= 0x1; break;
      case 'H': d->attributes |= 0x2; break;
      case 'S': d->attributes |= 0x4; break;
      case 'A': d->attributes |= 0x20; break;
    }
    ++letters;
  }
  rest = rest.substr(letters);
  for (uint32_t& field : d->time) {
    double v = 0;
    // Reading stops at the first missing or out-of-range time, and the remaining fields stay zero.
    if (!LeadingNumber(SkipBlanks(rest), &v, &rest) || v < 0 || v > 0xFFFFFFFFu) break;
    field = static_cast<uint32_t>(v);
  }
  double sum = 0;
  for (size_t i = 3; i < lines.size(); ++i) {
    Piece piece;
    std::string_view after;
    // Lines that do not start with a number, or that have no '>', are skipped rather than
    // rejected.
    if (!LeadingNumber(lines[i], &piece.size, &after)) continue;
    if (!IsByteCount(piece.size)) return DescriptionParse::kIncomplete;
    const size_t mark = after.find('>');
    if (mark == std::string_view::npos) continue;
    const std::string_view name = after.substr(mark + 1);
    piece.name = std::string(name.substr(name.empty() ? 0 : 1));  // the blank after '>'
    sum += piece.size;
    d->pieces.push_back(piece);
  }
  // The exact == holds because every counted size has been checked to be a whole number that a
  // double holds exactly.
  return sum == d->size && !d->pieces.empty() ? DescriptionParse::kOk : DescriptionParse::kIncomplete;
}

std::string FormatBatch(std::string_view sourceName, std::string_view baseName, const std::vector<Piece>& pieces) {
  std::string out = "rem : for combining \"" + std::string(sourceName) + "\"\r\n";
  const std::string stem = WithoutFinalDot(baseName);
  std::vector<std::string> temps;
  size_t next = 0;
  // The empty-temps test makes even an empty piece list produce one copy line, so temps.back()
  // below exists.
  while (next < pieces.size() || temps.empty()) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".~%02u", static_cast<unsigned>(temps.size()));
    const std::string temp = Quoted(stem + suffix);
    std::string line = "copy /b ";
    // Each line after the first starts from the previous temporary file, chaining "copy /b a+b
    // t00" into "copy /b t00+c t01".
    if (!temps.empty()) line += temps.back();
    bool added = false;
    while (next < pieces.size()) {
      const std::string name = Quoted(pieces[next].name);
      // A line always takes at least one piece before the length limit is tested, even if that
      // piece alone passes it.
      if (added && line.size() + name.size() + temp.size() + 10 >= kBatchLineLimit) break;
      if (line.back() != ' ') line += '+';
      line += name;
      added = true;
      ++next;
    }
    out += line + " " + temp + "\r\n";
    temps.push_back(temp);
  }
  out += "ren " + temps.back() + " " + Quoted(sourceName) + "\r\n";
  // The last temporary file has been renamed to the source, so only the earlier ones are deleted,
  // newest first.
  for (size_t g = temps.size() - 1; g-- > 0;) out += "del " + temps[g] + "\r\n";
  return out;
}

}  // namespace split_files

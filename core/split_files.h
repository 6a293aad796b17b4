// Split files: the names of the pieces, the piece size the user types, the description file
// (.div) that lists the pieces, and the batch file (.bat) that joins them with "copy /b".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace split_files {

extern const char kDivHeader[];  // "[Tovak - Divided File Information]"

// The base of the pieces of sourceName in directory: directory\ + the name without its last
// extension + "." ("name.ext" and "name" both give "name.").
std::string PieceBase(std::string_view directory, std::string_view sourceName);
// base + the three-digit number ("%s%03d").
std::string PieceName(std::string_view base, unsigned number);
// The base without its final '.' + ".div" / ".bat".
std::string DescriptionPath(std::string_view base);
std::string BatchPath(std::string_view base);

// The presets 1.44M, 1.2M, 720k and 640k floppies.
constexpr double kPresetSizes[4] = {1413120, 1228800, 716800, 634880};
// A typed size: one number with an optional unit K, M, G or T (any case; the text is cut at
// the first of those letters, looked for in that order). False unless exactly one number can
// be read or when the result is not positive.
bool ParsePieceSize(std::string_view text, double* size);

struct Piece {
  double size = 0;
  std::string name;  // without directory
};

struct Description {
  std::string name;        // the source file's name, no directory
  double size = 0;
  uint32_t attributes = 0;  // read-only 0x1, hidden 0x2, system 0x4, archive 0x20
  uint32_t time[7] = {};    // local last-write time: year, month, day, hour, minute, second, ms
  std::vector<Piece> pieces;
};

// Piece numbers have three digits, so a file gets at most 1000 pieces (000 to 999), the last
// one with the rest counted.
constexpr unsigned kMaxPieces = 1000;
// Whether a file of size cut into pieceSize stays within kMaxPieces.
bool PiecesFitNumbering(double size, double pieceSize);

// The pieces of a file of size cut into pieceSize: n = size / pieceSize whole pieces and a
// last one with the rest (0 when the size is an exact multiple).
std::vector<Piece> PiecesOf(std::string_view baseName, double size, double pieceSize);

// The description file's text (CR LF lines).
std::string FormatDescription(const Description& d);

enum class DescriptionParse { kOk, kNotDescription, kIncomplete };
// Reads a description; kNotDescription when the first line does not start with the header,
// kIncomplete when the pieces do not add up to the recorded size or a size is no whole,
// non-negative number of bytes.
DescriptionParse ParseDescription(std::string_view bytes, Description* d);

// The batch file that joins the pieces into sourceName (names relative to its folder).
std::string FormatBatch(std::string_view sourceName, std::string_view baseName, const std::vector<Piece>& pieces);

}  // namespace split_files

/*
 * Builds the viewer's editor command: Expand walks a pattern character by character replacing its
 * "$" sequences, and ForProgram picks the argument pattern from kEditors by a case-blind match on
 * the end of the program path.
 */
#include "core/editor_command.h"

#include <cstdio>

#include "core/command_line.h"
#include "core/sjis.h"

namespace editor_command {

namespace {

bool EndsWithNoCase(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && sjis::EqualNoCase(s.substr(s.size() - tail.size()), tail);
}

struct EditorArgs {
  const char* program;
  const char* arguments;
};

// Checked from the top; the first program the path ends with wins.
const EditorArgs kEditors[] = {
    {"hidemaru.exe", " /j$L $F"}, {"qxw32.exe", " -j$L $F"},      {"dana.exe", " $F+$L"},
    {"boon.exe", " $F+$L"},       {"vivi.exe", " $F /line=$L"},   {"wzeditor.exe", " $F /J$L"},
    {"mmeditor.exe", " -J$L $F"}, {"space.exe", " /J$L $F"},      {"miw.exe", " $F+$L"},
    {"ak32.exe", " $F /L$L"},
};

}  // namespace

std::string Expand(std::string_view pattern, std::string_view fileName, int32_t line) {
  std::string out;
  // Stepping by whole characters keeps a trail byte equal to '$' from being read as a marker.
  for (size_t p = 0; p < pattern.size(); p += sjis::CharLen(pattern, p)) {
    char c = pattern[p];
    char next = p + 1 < pattern.size() ? sjis::ToUpperAscii(pattern[p + 1]) : 0;
    if (c == '$' && next == '$') {
      out += '$';
    } else if (c == '$' && next == 'F') {
      out += cmdline::QuotedWord(fileName);
    } else if (c == '$' && next == 'L') {
      char number[16];
      snprintf(number, sizeof number, "%ld", long(line));
      out += number;
    } else {
      out.append(pattern.substr(p, sjis::CharLen(pattern, p)));
      continue;
    }
    // With the loop's step this skips both bytes of the sequence; a '$' at the very end has no
    // letter after it and is copied. Example: "$F+$L" with "a.txt" and 12 gives "a.txt+12".
    ++p;  // the letter after "$"
  }
  return out;
}

std::string ForProgram(std::string_view path) {
  for (const EditorArgs& e : kEditors) {
    if (EndsWithNoCase(path, e.program)) return cmdline::QuotedWord(path) + e.arguments;
  }
  return cmdline::QuotedWord(path) + " $F";
}

}  // namespace editor_command

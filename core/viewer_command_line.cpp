/*
 * Splits the viewer's command line into words, takes the window placement and display options from
 * them, and collects the rest as file names. Parse carries the position from one NextWord call to
 * the next, so each call resumes after the previous word. A quoted word is never taken as an
 * option.
 */
#include "core/viewer_command_line.h"

#include "core/sjis.h"

namespace viewer_cmdline {

namespace {

// The next word from pos on; a word that starts with a double quote runs to the closing one
// and loses its quotes. Returns false at the end of the line.
bool NextWord(std::string_view line, size_t* pos, std::string* word, bool* quoted) {
  size_t p = *pos;
  while (p < line.size() && line[p] == ' ') ++p;
  if (p >= line.size()) return false;
  size_t end;
  *quoted = line[p] == '"';
  if (*quoted) {
    size_t close = sjis::Find(line, '"', p + 1);
    // An unclosed quote runs the word to the end of the line.
    end = close == std::string_view::npos ? line.size() : close;
    *word = std::string(line.substr(p + 1, end - p - 1));
    // Steps past the closing quote so the next word starts after it.
    if (end < line.size()) ++end;
  } else {
    end = sjis::Find(line, ' ', p);
    if (end == std::string_view::npos) end = line.size();
    *word = std::string(line.substr(p, end - p));
  }
  *pos = end;
  return true;
}

bool IsOption(std::string_view word, std::string_view name) {
  // The exact length keeps "/MXY" from matching "MX"; such a word falls through to the names.
  return word.size() == name.size() + 1 && (word[0] == '/' || word[0] == '-') &&
         sjis::EqualNoCase(word.substr(1), name);
}

}  // namespace

Options Parse(std::string_view line) {
  Options options;
  std::string word;
  bool quoted = false;
  for (size_t pos = 0; NextWord(line, &pos, &word, &quoted);) {
    std::string_view w = word;
    // More than three bytes means something follows "P=", as in "/P=10,20,800,600".
    if (!quoted && w.size() > 3 && (w[0] == '/' || w[0] == '-') && sjis::EqualNoCase(w.substr(1, 2), "P=")) {
      cmdline::Rect rect;
      // A rectangle that fails to parse, or whose right edge is 0 or less, is ignored and hasRect
      // stays false.
      if (cmdline::ParseRect(w.substr(3), &rect) && rect.right > 0) {
        options.hasRect = true;
        options.rect = rect;
      }
    } else if (!quoted && IsOption(w, "MX")) {
      options.maximize = true;
    } else if (!quoted && IsOption(w, "MN")) {
      options.minimize = true;
    } else if (!quoted && IsOption(w, "G")) {
      options.pictures = true;
    } else if (!w.empty() && w.size() <= kMaxNameBytes) {
      options.names.push_back(word);
    }
  }
  return options;
}

}  // namespace viewer_cmdline

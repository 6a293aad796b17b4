// The filer's command line: options found anywhere as substrings, and the path words.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cmdline {

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct Options {
  bool hasProgramDir = false;  // "/H="
  std::string programDir;
  bool hasStartDir = false;    // "/D="
  std::string startDir;
  bool hasRect = false;        // "/P=" with all four numbers
  Rect rect;
  bool maximize = false;       // "/MX"
  bool minimize = false;       // "/MN"
  std::vector<std::string> paths;  // every other word, in order
};

// The value of the first spelling (in the order given) found in the line: the text after it
// up to the next double quote when it starts with one, else up to the next blank.
// Returns false when no spelling occurs.
bool FindOptionValue(std::string_view line, const std::vector<std::string_view>& spellings,
                     std::string* value);

// Parses "%d,%d,%d,%d" (left, top, right, bottom); false unless all four numbers are there.
bool ParseRect(std::string_view text, Rect* rect);

// The words that are paths: words are separated by blanks, a word that starts with a double
// quote runs to the next one (the quotes are removed), words that start with "/" or "-" are
// options and skipped (an option whose value is quoted is skipped up to its closing quote).
std::vector<std::string> PathWords(std::string_view line);

Options Parse(std::string_view line);

// A program or file name as one word of a command line: in double quotes when it holds a blank
// and is not quoted already.
std::string QuotedWord(std::string_view name);

}  // namespace cmdline

// The command lines of the LHA library's command function, taken apart: a command letter,
// switches (before the archive, several after one '-', e.g. "-a2r2x1"), the archive, an optional base
// directory (the word after the archive that ends in '\') and the file names.
#pragma once
#include <string>
#include <vector>

namespace lha {

enum class Overwrite {
  kAlways,       // -c1: replace whatever is there
  kWhenNewer,    // -c0 (and no switch): only with a newer file
  kNever,        // -jn1: leave existing files alone
};

struct Command {
  char verb = 0;               // 'x', 'e', 'u', 'a', 'm', 'd', 'n', 't', 'l'
  std::string archive;
  std::string directory;       // base or destination directory, with its trailing '\'
  std::vector<std::string> files;
  Overwrite overwrite = Overwrite::kWhenNewer;
  bool withPaths = true;       // -x1 (default) / -x0: keep directory parts of names
  bool recurse = true;         // -r2 (default) / -r0: take directories with their contents
  int method = 5;              // -jm2 5, -jm3 6, -jm4 7 (-jm1 as 5)
  int headerLevel = 2;         // -h0, -h1, -h2
  bool renameDirectory = false;  // -gb: "n" renames a directory; the rest of the word is a name
};

// False when the line names no command or no archive.
bool ParseCommand(const std::string& line, Command* command);

// Blank-separated words; a double-quoted stretch is part of a word without its quotes.
std::vector<std::string> CommandWords(const std::string& line);

}  // namespace lha

// The launcher files: config\Launch.ini (a tree of program entries and groups) and
// config\NumLaunc.ini (the nine numbered entries), in the current formats and the older ones.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace launcher_file {

extern const char kLauncherHeader[];     // "[TovakLauncherFile 5.0]"
extern const char kOldLauncherHeader[];  // "[TovakLauncherFile 2.4]"
extern const char kNumberedHeader[];     // "[TovakNumLauncherFile 5.0]"
extern const char kOldNumberedHeader[];  // "[TovakNumLauncherFile 2.5]"

struct Entry {
  std::string name;       // up to 1023 bytes
  std::string directory;  // working directory, up to 303 bytes
  std::string program;    // up to 303 bytes
  std::string parameters; // up to 303 bytes
  char key = '*';         // menu key; '*' for none
  uint32_t flags = 0;
  bool group = false;
  std::vector<Entry> children;  // of a group
};

enum class Parse { kOk, kUnknownHeader };

// Reads a launcher file (either format) into *entries. Entry lines are taken whole (a name
// of 1023 bytes would not fit the old 256-byte lines); the text after the last '|' loses its
// last character, the ';' the writer puts there. Reading stops at the first line that is none
// of the forms.
Parse ParseLauncher(std::string_view bytes, std::vector<Entry>* entries);
// The file in the current format; entries inside groups are indented by two blanks a level.
std::string FormatLauncher(const std::vector<Entry>& entries);

// The numbered launcher: nine slots (missing lines stay empty entries).
Parse ParseNumbered(std::string_view bytes, std::vector<Entry>* slots);
std::string FormatNumbered(const std::vector<Entry>& slots);

// The launcher of a first start.
std::vector<Entry> DefaultLauncher();

}  // namespace launcher_file

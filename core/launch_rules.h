// The portable rules of starting programs: the "dos" shorthand, the first word of a command
// line, the viewer's and editor's command lines, and the kind of an executable by its header.
#pragma once
#include <string>
#include <string_view>

namespace launch {

// program, and a blank and the parameters when there are any.
std::string CommandLine(std::string_view program, std::string_view parameters);

// "dos" alone or followed by a blank (any case) becomes the command processor that stays open:
// "cmd.exe /k" (NT family) or "command.com /k", followed by the rest of the line. Other lines
// are returned as they are.
std::string ExpandDos(std::string_view line, bool ntFamily);

// The program word of a command line (up to the closing quote when it starts with one, without
// the quotes; else up to the first blank) and the rest after it (its leading blank dropped).
void SplitFirstWord(std::string_view line, std::string* word, std::string* rest);

// Whether the last component of a name has an extension.
bool HasExtension(std::string_view name);

// The viewer's or editor's command line: program, blank, options, blank, file; the program and
// the file in double quotes when they hold a blank, so that the started program gets them whole.
std::string ViewerCommandLine(std::string_view program, std::string_view options, std::string_view file);

// The kind of a program by the first bytes of its file and its new-header signature.
enum class ExeKind { kUnknown, kDos, kWin16, kWin32 };
// header: the file's first bytes (at least 64 to see the new header's offset); newHeader: the
// two bytes at that offset (empty when there are none).
ExeKind KindFromHeader(std::string_view header, std::string_view newHeader);
// The offset of the new header of an "MZ" image (0 when there is none).
unsigned NewHeaderOffset(std::string_view header);

}  // namespace launch

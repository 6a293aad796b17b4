/*
 * String and byte helpers for starting programs. They build and split command lines and expand the
 * dos shorthand. They also tell DOS, 16-bit Windows and 32-bit Windows executables apart using the
 * MZ header and the two bytes at its new-header offset, which NewHeaderOffset reads from bytes
 * 60-63.
 */
#include "core/launch_rules.h"

#include "core/command_line.h"
#include "core/sjis.h"

namespace launch {

std::string CommandLine(std::string_view program, std::string_view parameters) {
  std::string line(program);
  if (!parameters.empty()) {
    line += ' ';
    line += parameters;
  }
  return line;
}

std::string ExpandDos(std::string_view line, bool ntFamily) {
  // "dosbox" does not match because the fourth byte must be a blank. On the NT family "DOS dir"
  // becomes "cmd.exe /k dir", with the blank taken from the rest of the line.
  const bool dos = line.size() >= 3 && sjis::EqualNoCase(line.substr(0, 3), "dos") && (line.size() == 3 || line[3] == ' ');
  if (!dos) return std::string(line);
  return std::string(ntFamily ? "cmd.exe /k" : "command.com /k") + std::string(line.substr(3));
}

void SplitFirstWord(std::string_view line, std::string* word, std::string* rest) {
  size_t end;
  if (!line.empty() && line[0] == '"') {
    const size_t close = line.find('"', 1);
    // An unclosed quote makes the rest of the line the word.
    end = close == std::string_view::npos ? line.size() : close;
    *word = std::string(line.substr(1, end - 1));
    if (end < line.size()) ++end;  // past the closing quote
  } else {
    end = sjis::Find(line, ' ');
    if (end == std::string_view::npos) end = line.size();
    *word = std::string(line.substr(0, end));
  }
  std::string_view after = line.substr(end);
  // Only one blank is dropped; any further blanks stay in rest.
  if (!after.empty() && after[0] == ' ') after.remove_prefix(1);
  *rest = std::string(after);
}

bool HasExtension(std::string_view name) {
  const size_t sep = sjis::FindLastSeparator(name);
  // Only the last component is searched, so a dot in a directory name does not count.
  const std::string_view last = sep == std::string_view::npos ? name : name.substr(sep + 1);
  return sjis::FindLast(last, '.') != std::string_view::npos;
}

std::string ViewerCommandLine(std::string_view program, std::string_view options, std::string_view file) {
  return cmdline::QuotedWord(program) + " " + std::string(options) + " " + cmdline::QuotedWord(file);
}

unsigned NewHeaderOffset(std::string_view header) {
  if (header.size() < 64 || header[0] != 'M' || header[1] != 'Z') return 0;
  const auto b = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(header[i])); };
  // This is a little-endian 32-bit value at bytes 60-63.
  return b(60) | b(61) << 8 | b(62) << 16 | b(63) << 24;
}

ExeKind KindFromHeader(std::string_view header, std::string_view newHeader) {
  if (header.size() < 2 || header[0] != 'M' || header[1] != 'Z') return ExeKind::kUnknown;
  if (newHeader.size() >= 2 && newHeader[0] == 'P' && newHeader[1] == 'E') return ExeKind::kWin32;
  if (newHeader.size() >= 2 && newHeader[0] == 'N' && newHeader[1] == 'E') return ExeKind::kWin16;
  return ExeKind::kDos;
}

}  // namespace launch

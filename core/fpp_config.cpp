/*
 * Reads and writes the plug-in slot table file, builds the default table, and resolves library
 * paths against the program directory. Lines come from text_lines. Shift-JIS aware search and
 * cutting keep double-byte characters whole, both when locating '=' and '|' and when shortening to
 * the limits.
 */
#include "core/fpp_config.h"

#include "core/sjis.h"
#include "core/text_lines.h"

const char kFppHeader[] = "[TovakFpp 1.0]";

namespace {

std::string Cut(std::string_view text, size_t maxBytes) {
  // sjis::CutLength gives the longest prefix of at most maxBytes that ends on a character
  // boundary.
  return std::string(text.substr(0, sjis::CutLength(text, maxBytes)));
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

bool FppSlotTable::operator==(const FppSlotTable& o) const {
  for (int i = 0; i < kFppSlots; ++i)
    if (!(slots[i] == o.slots[i])) return false;
  return true;
}

FppSlotTable DefaultFppSlots(std::string_view programDir) {
  FppSlotTable table;
  const char* const names[] = {"Difrex.fpp", "Talvex.fpp", "Rename.fpp"};
  // Only the first three slots get defaults, and those are resolved through FppLibraryPath.
  for (int i = 0; i < 3; ++i) table.slots[i].path = FppLibraryPath(std::string("fpp\\") + names[i], programDir);
  return table;
}

bool ParseFppConfig(std::string_view bytes, FppSlotTable* table) {
  *table = FppSlotTable();
  const std::vector<std::string_view> lines = text_lines::All(bytes);
  if (lines.empty() || lines[0] != kFppHeader) return false;
  // The slot comes from the line's position; the "[n]" text before '=' is never read. Lines past
  // the eighth are ignored, and a short file leaves the later slots empty.
  for (int slot = 0; slot < kFppSlots && slot + 1 < static_cast<int>(lines.size()); ++slot) {
    const std::string_view line = lines[static_cast<size_t>(slot) + 1];
    // '|' (0x7C) can be the trail byte of a double-byte character, '=' cannot.
    const size_t equals = sjis::Find(line, '=');
    if (equals == std::string_view::npos) continue;
    std::string_view rest = line.substr(equals + 1);
    // With no '|', substr(0, npos) makes the whole rest the path and the options stay empty.
    const size_t bar = sjis::Find(rest, '|');
    FppSlot& s = table->slots[slot];
    s.path = Cut(rest.substr(0, bar), kFppPathMax);
    if (bar != std::string_view::npos) s.options = Cut(rest.substr(bar + 1), kFppOptionMax);
  }
  return true;
}

std::string FormatFppConfig(const FppSlotTable& table) {
  std::string out = std::string(kFppHeader) + "\r\n";
  for (int i = 0; i < kFppSlots; ++i)
    out += "[" + std::to_string(i + 1) + "]=" + table.slots[i].path + "|" + table.slots[i].options + "\r\n";
  return out;
}

std::string FppLibraryPath(std::string_view path, std::string_view programDir) {
  // A first byte that is a Shift-JIS lead byte is not taken as a drive letter.
  const bool drive = path.size() >= 2 && path[1] == ':' && !sjis::IsLead(path[0]);
  const bool unc = path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
  if (drive || unc) return std::string(path);
  std::string out(programDir);
  // A final '\' that is the trail byte of a double-byte character is not a separator, so one is
  // still added. "C:\Tools" with "fpp\x.fpp" gives "C:\Tools\fpp\x.fpp".
  const bool endsInSeparator = !out.empty() && out.back() == '\\' && sjis::IsCharStart(out, out.size() - 1);
  if (!out.empty() && !endsInSeparator) out += '\\';
  out += path;
  return out;
}

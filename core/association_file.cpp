/*
 * Reads and writes the association list as CRLF text. Parse needs the header as the first line,
 * starts a Group at each bracketed line and adds each later role line's program to the newest
 * group, noting the viewer and editor indexes. Format writes the groups back in the same layout,
 * and GroupFor returns the first group whose extension list takes a file name.
 */
#include "core/association_file.h"

#include <cstdio>
#include <cstdlib>

#include "core/sjis.h"
#include "core/text_lines.h"
#include "core/wildcard.h"

namespace association_file {

const char kHeader[] = "[TovakExtFile 2.4]";

namespace {

// Each text field is cut to at most this many bytes through sjis::CutLength.
constexpr size_t kFieldMax = 303;

// The fields of "name|program|parameters|directory|flags" (flags in hexadecimal).
Program ReadProgram(std::string_view text) {
  std::string_view fields[5];
  for (int i = 0; i < 5; ++i) {
    // Only the first four fields end at a bar; the fifth takes the rest of the line. Missing bars
    // leave the later fields empty, so "a|b" gives name a, program b, empty parameters and
    // directory, and flags 0.
    const size_t bar = i < 4 ? sjis::Find(text, '|') : std::string_view::npos;
    fields[i] = text.substr(0, bar);
    text = bar == std::string_view::npos ? std::string_view() : text.substr(bar + 1);
  }
  auto cut = [](std::string_view s) { return std::string(s.substr(0, sjis::CutLength(s, kFieldMax))); };
  Program p;
  p.name = cut(fields[0]);
  p.program = cut(fields[1]);
  p.parameters = cut(fields[2]);
  p.directory = cut(fields[3]);
  // strtoul stops at the first non-hex character and gives 0 when there is none; the cast keeps
  // only the low 16 bits.
  p.flags = static_cast<uint16_t>(std::strtoul(std::string(fields[4]).c_str(), nullptr, 16));
  return p;
}

}  // namespace

bool Parse(std::string_view bytes, std::vector<Group>* groups) {
  groups->clear();
  const std::vector<std::string_view> lines = text_lines::All(bytes);
  if (lines.empty() || lines[0] != kHeader) return false;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
      Group g;
      g.extensions = std::string(line.substr(1, line.size() - 2));
      groups->push_back(g);
      continue;
    }
    // Program lines before any group, lines shorter than three bytes and lines whose third byte is
    // not '=' are skipped.
    if (groups->empty() || line.size() < 3 || line[2] != '=') continue;
    Group& g = groups->back();
    const std::string_view role = line.substr(0, 2);
    // The index is the size before the push, so it names the program added next. A later "V " line
    // in the same group moves the viewer; a "--" role adds a program with no role.
    if (role == "V ") g.viewer = static_cast<int>(g.programs.size());
    if (role == "E ") g.editor = static_cast<int>(g.programs.size());
    g.programs.push_back(ReadProgram(line.substr(3)));
  }
  return true;
}

std::string Format(const std::vector<Group>& groups) {
  std::string out = std::string(kHeader) + "\r\n\r\n";
  for (const Group& g : groups) {
    out += "[" + g.extensions + "]\r\n";
    for (size_t i = 0; i < g.programs.size(); ++i) {
      const Program& p = g.programs[i];
      // The viewer wins when both indexes are equal, so parsing the output again reads that
      // program as the viewer only.
      const char* role = static_cast<int>(i) == g.viewer ? "V " : static_cast<int>(i) == g.editor ? "E " : "--";
      char flags[8];
      // Four lowercase hex digits, so 0x1A is written "001a", which ReadProgram's base-16 strtoul
      // reads back.
      std::snprintf(flags, sizeof flags, "%04x", static_cast<unsigned>(p.flags));
      out += std::string(role) + "=" + p.name + "|" + p.program + "|" + p.parameters + "|" + p.directory + "|" + flags + "\r\n";
    }
    out += "\r\n";
  }
  return out;
}

const Group* GroupFor(const std::vector<Group>& groups, std::string_view fileName) {
  for (const Group& g : groups)
    if (MatchExtensionList(fileName, g.extensions)) return &g;
  return nullptr;
}

}  // namespace association_file

// The association list config\AutoExt.ini: groups keyed by an extension list, each with its
// programs, of which one may be the group's viewer and one its editor.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace association_file {

extern const char kHeader[];  // "[TovakExtFile 2.4]"

struct Program {
  std::string name, program, parameters, directory;
  uint16_t flags = 0;
};

struct Group {
  std::string extensions;  // an extension list ("TXT;DOC")
  std::vector<Program> programs;
  int viewer = -1, editor = -1;  // indexes into programs, -1 for none
};

// false (nothing read) when the first line is not the header.
bool Parse(std::string_view bytes, std::vector<Group>* groups);
std::string Format(const std::vector<Group>& groups);

// The group whose extension list takes the file name, or null.
const Group* GroupFor(const std::vector<Group>& groups, std::string_view fileName);

}  // namespace association_file

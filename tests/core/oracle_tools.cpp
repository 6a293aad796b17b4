/*
 * Helpers for tests that run outside programs. HaveTool asks the shell's "command -v" for a
 * program, and Shell runs a command with all output dropped. ReadFile and WriteFile move whole
 * files as bytes. Scratch makes its own directory under /tmp with mkdtemp and deletes it with "rm
 * -rf" when destroyed.
 */
#include "tests/core/oracle_tools.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

namespace oracle_tools {

// system returns 0 only when "command -v" found the program.
bool HaveTool(const char* name) { return system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0; }

int Shell(const std::string& command) { return system((command + " >/dev/null 2>&1").c_str()); }

// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& data) {
  std::ofstream f(path, std::ios::binary);
  f << data;
}

Scratch::Scratch(const char* prefix) {
  std::string templ = std::string("/tmp/") + prefix + "_XXXXXX";
  // mkdtemp replaces the XXXXXX in place; when it fails, /tmp itself is used.
  dir_ = mkdtemp(&templ[0]) ? templ : "/tmp";
}

Scratch::~Scratch() {
  // In the /tmp fallback nothing is removed, so the shared directory is never deleted.
  if (dir_ != "/tmp") Shell("rm -rf '" + dir_ + "'");
}

}  // namespace oracle_tools

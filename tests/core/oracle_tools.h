// What the tests that check the core against Debian's archivers share: running those programs,
// and files in a scratch directory of their own.
#pragma once
#include <string>

namespace oracle_tools {

// Whether a program of that name is on the PATH.
bool HaveTool(const char* name);
// Runs a shell command, its output dropped; its exit status.
int Shell(const std::string& command);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& data);

// A directory of its own under /tmp, removed with the object.
class Scratch {
 public:
  explicit Scratch(const char* prefix);
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  std::string Path(const std::string& rel) const { return dir_ + "/" + rel; }

 private:
  std::string dir_;
};

}  // namespace oracle_tools

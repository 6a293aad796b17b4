// What the tests that check LHA archives with other LHA programs share: running those programs,
// files in a scratch directory, and archives the core writes.
#pragma once
#include <map>
#include <string>

namespace lha_tool {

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

// An archive the core writes: a directory member, then the files (name, contents) at the given
// header level and method.
std::string CoreArchive(int level, const char* method, const char* directory,
                        const std::map<std::string, std::string>& files);

}  // namespace lha_tool

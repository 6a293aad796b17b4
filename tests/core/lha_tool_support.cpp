#include "tests/core/lha_tool_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "core/byte_stream.h"
#include "core/lha_header.h"
#include "core/lha_member_writer.h"

namespace lha_tool {

bool HaveTool(const char* name) { return system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0; }

int Shell(const std::string& command) { return system((command + " >/dev/null 2>&1").c_str()); }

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
  dir_ = mkdtemp(&templ[0]) ? templ : "/tmp";
}

Scratch::~Scratch() {
  if (dir_ != "/tmp") Shell("rm -rf '" + dir_ + "'");
}

std::string CoreArchive(int level, const char* method, const char* directory,
                        const std::map<std::string, std::string>& files) {
  std::string image;
  bytes::StringSink out(&image);
  lha::Header dir;
  dir.name = directory;
  dir.level = level;
  dir.mtime = 1600000000;
  EXPECT_TRUE(lha::WriteMember(dir, nullptr, out));
  for (const auto& f : files) {
    lha::Header h;
    h.name = f.first;
    h.level = level;
    h.method = method;
    h.mtime = 1600000000;
    bytes::ViewSource in(f.second);
    EXPECT_TRUE(lha::WriteMember(h, &in, out)) << f.first;
  }
  EXPECT_TRUE(lha::WriteEndMark(out));
  return image;
}

}  // namespace lha_tool

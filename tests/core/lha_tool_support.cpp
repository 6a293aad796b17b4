/*
 * Builds an LHA archive image in memory with the core writer. The image holds a directory member,
 * then one member per map entry in key order, then the end mark. Every header gets the same level
 * and a fixed mtime, so the same inputs always give the same image.
 */
#include "tests/core/lha_tool_support.h"

#include <gtest/gtest.h>

#include "core/byte_stream.h"
#include "core/lha_header.h"
#include "core/lha_member_writer.h"

namespace lha_tool {

std::string CoreArchive(int level, const char* method, const char* directory,
                        const std::map<std::string, std::string>& files) {
  std::string image;
  bytes::StringSink out(&image);
  lha::Header dir;
  dir.name = directory;
  dir.level = level;
  dir.mtime = 1600000000;
  // The null source writes the directory member with no data.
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

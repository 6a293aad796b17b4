/*
 * Finds the unpacked libarchive test folder by two nested wildcard searches, decodes uuencoded
 * text into bytes, and joins the two to fetch one sample by name. When the folder search gives an
 * empty string, the sample fetch returns empty without reading any file.
 */
#include "tests/win/archlib/libarchive_samples.h"

#include <windows.h>

#include <algorithm>

#include "tests/support/scratch.h"

namespace archlib_test {

// Takes the first match at each of two levels, src\libarchive-*\libarchive-*; if either search
// finds nothing, the result is "".
std::string LibarchiveSampleDir() {
  const std::string src = test_support::BuildOutput("..\\archive_libs\\src");
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((src + "\\libarchive-*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return "";
  const std::string package = src + "\\" + fd.cFileName;
  FindClose(h);
  h = FindFirstFileA((package + "\\libarchive-*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return "";
  FindClose(h);
  return package + "\\" + fd.cFileName + "\\libarchive\\test";
}

std::string UuDecode(const std::string& text) {
  std::string out;
  size_t at = text.find("begin ");
  if (at == std::string::npos) return out;
  at = text.find('\n', at);
  while (at != std::string::npos && at + 1 < text.size()) {
    const size_t end = text.find('\n', at + 1);
    std::string line = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    at = end;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.compare(0, 3, "end") == 0) break;
    // The first character gives the line's byte count: 'M' (77) minus 32 is 45, and '`' maps to 0
    // through the mask.
    const int count = (line[0] - ' ') & 0x3F;
    std::string bytes;
    // Each group of four characters gives three bytes; characters past the line's end count as
    // zero.
    for (size_t i = 1; i + 3 < line.size() + 3 && int(bytes.size()) < count; i += 4) {
      int v[4];
      for (int k = 0; k < 4; ++k) v[k] = i + k < line.size() ? (line[i + k] - ' ') & 0x3F : 0;
      bytes += char((v[0] << 2) | (v[1] >> 4));
      bytes += char((v[1] << 4) | (v[2] >> 2));
      bytes += char((v[2] << 6) | v[3]);
    }
    // Drops the padding bytes of the last group: a count of 4 decodes 6 bytes, and 4 are kept.
    bytes.resize(size_t(std::min<int>(count, int(bytes.size()))));
    out += bytes;
  }
  return out;
}

std::string LibarchiveSample(const std::string& name) {
  const std::string dir = LibarchiveSampleDir();
  return dir.empty() ? "" : UuDecode(test_support::ReadFileBytes(dir + "\\" + name + ".uu"));
}

}  // namespace archlib_test

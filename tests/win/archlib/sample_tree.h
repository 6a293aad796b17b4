// The sample tree the archive library tests pack and compare: compressible text, bytes that
// do not compress, an empty file, a name with trail bytes 0x5C and an empty directory.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace archlib_test {

// The files (path below the tree, content).
const std::vector<std::pair<std::string, std::string>>& SampleFiles();
// The member names of an archive of the whole tree, sorted, directories ending in '/'.
extern const std::vector<std::string> kSampleNames;

void MakeSample(const std::string& dir);
// Every sample file is in out with its content, and the empty directory too.
void ExpectSameFiles(const std::string& out, const std::string& label);

std::vector<std::string> Sorted(std::vector<std::string> v);
// Seconds since 1970 of a file's modification time (-1 when it has none).
long long UnixSeconds(const std::string& path);

}  // namespace archlib_test

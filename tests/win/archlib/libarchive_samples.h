// libarchive's own test archives: the uuencoded *.uu files of its Debian source package, which
// the build unpacks beside the libraries. They were written by the archivers themselves.
#pragma once
#include <string>

namespace archlib_test {

// The folder of the samples in the unpacked source package; empty when it is missing.
std::string LibarchiveSampleDir();

// The bytes of a uuencoded file ("begin MODE NAME", lines of length-prefixed groups, "end").
std::string UuDecode(const std::string& text);

// The bytes of the sample NAME (without ".uu"); empty when it is missing.
std::string LibarchiveSample(const std::string& name);

}  // namespace archlib_test

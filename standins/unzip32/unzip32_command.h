// The command function of the stand-in UNZIP32.DLL: extraction ("-x" always replacing, "-u"
// replacing only older files; "-j" without paths), the way the filer's command lines ask.
#pragma once
#include <string>
#include <vector>

#include "core/zip_format.h"

namespace unzip32 {

// Runs one command line; appends a line per member extracted to *log. 0 or a result code.
int RunCommand(const char* commandLine, std::string* log);

// The members of a ZIP archive the stand-in's own inflater does not decode (bzip2, LZMA, XZ,
// zstd, PPMd), through libarchive, with the rules of the command: names are the members'
// Shift-JIS names; 0 or a result code. Apart from the library (unzip32_other_methods.cpp); the
// self-extracting stub, which reads only what the packing library writes, has none.
struct OtherMethods {
  std::string archive, destination;  // destination ends in a separator
  const std::vector<zip::Entry>* entries;  // the archive's directory as the stand-in read it
  std::vector<std::string> names;
  bool onlyNewer = false, junkPaths = false, progress = true;
};
int ExtractOtherMethods(const OtherMethods& request, std::string* log);

}  // namespace unzip32

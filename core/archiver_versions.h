// The text of the archiver library version box.
#pragma once
#include <string>

namespace archivers {

constexpr int kVersionLibraryCount = 9;

// Version numbers (x100) of the libraries in the order of the box: UNLHA32, UNZIP32, ZIP32J,
// UNARJ32J, TAR32, CAB32, UNRAR32, ISH32, UNKANJ; a negative number means not in use.
struct LibraryVersions {
  int version[kVersionLibraryCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
};

std::string VersionText(const LibraryVersions& versions);

// Caption of the box.
extern const char kVersionCaption[];

}  // namespace archivers

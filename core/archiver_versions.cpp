#include "core/archiver_versions.h"

#include "core/sjis.h"

namespace archivers {

const char kVersionCaption[] = "圧縮／解凍 DLL バージョン情報";

namespace {
// The padding differs between names so that the tab lines the versions up in the box.
const char* const kLabels[kVersionLibraryCount] = {
    "UNLHA32.DLL\t", "UNZIP32.DLL\t", "ZIP32J.DLL\t",  "UNARJ32J.DLL\t", "TAR32.DLL  \t",
    "CAB32.DLL  \t", "UNRAR32.DLL  \t", "ISH32.DLL  \t", "UNKANJ.DLL  \t"};
}  // namespace

std::string VersionText(const LibraryVersions& versions) {
  std::string text = "Tovak で使用中の DLL\n\n";
  for (int i = 0; i < kVersionLibraryCount; ++i) {
    text += kLabels[i];
    if (versions.version[i] >= 0) {
      char line[64];
      sjis::FormatBounded(line, sizeof line, "Ver %.2lf\n", versions.version[i] / 100.0);
      text += line;
    } else {
      text += "不使用\n";
    }
  }
  return text;
}

}  // namespace archivers

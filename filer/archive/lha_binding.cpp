/*
 * Overrides the LHA binding's operations: extraction, packing, deletion, renaming, and making and
 * unpacking self-extracting programs. Each builds its command line with archive_cmd and passes it
 * to RunReported. Most of them first check the archive through ArchiveAccepted. Packing also
 * lowers a compression level the loaded library version cannot handle.
 */
#include "filer/archive/lha_binding.h"

#include "core/archive_command_line.h"
#include "core/sjis.h"
#include "framework/w_msgbox.h"

namespace archivers {

bool LhaBinding::Extract(const char* archive, const char* destination, const std::vector<std::string>& files,
                         int method, unsigned flags, const char* extra) {
  if (!ArchiveAccepted(archive)) return false;
  return RunReported(archive_cmd::LhaExtract(archive, destination, files, method, flags, extra ? extra : ""));
}

// lh6 needs a library above version 59 and lh7 one above 61; older ones pack with their default.
bool LhaBinding::Pack(const char* archive, const char* baseDirectory, const std::vector<std::string>& files,
                      int method, int level, unsigned flags, const char* extra) {
  static const struct {
    int level, newerThan;
    const char* text;
  } kNewMethods[] = {
      {6, 59, "UNLHA32.DLL のバージョンが %.2lf です。\nTovak で lh6形式を利用するには、Ver0.60 以降が必要です。\n\nlh5形式で、圧縮します。"},
      {7, 61, "UNLHA32.DLL のバージョンが %.2lf です。\nTovak で lh7形式を利用するには、Ver0.62 以降が必要です。\n\nlh5形式で、圧縮します。"},
  };
  // A level the version cannot handle is reported with the version and set to 0; for example, a
  // level of 6 with version 59 shows 0.59 and packs at level 0, while version 60 packs at level 6
  // without a box.
  for (const auto& m : kNewMethods) {
    if (level != m.level || Version() > m.newerThan) continue;
    char text[512];
    sjis::FormatBounded(text, sizeof text, m.text, Version() / 100.0);
    W_MessageBox(OwnerWindow(), text, "Message!", MB_OK | MB_ICONINFORMATION);
    level = 0;
  }
  // A failure to turn background mode off is only reported, and packing goes on.
  if (setBackGroundMode_ && !setBackGroundMode_(FALSE))
    W_MessageBox(OwnerWindow(), "Can't Set DLL!", "Message!", MB_OK | MB_ICONEXCLAMATION);
  return RunReported(
      archive_cmd::LhaPack(archive, baseDirectory, files, method, level, flags, extra ? extra : ""));
}

bool LhaBinding::Delete(const char* archive, const std::vector<std::string>& files) {
  return ArchiveAccepted(archive) && RunReported(archive_cmd::LhaDelete(archive, files));
}

bool LhaBinding::MakeSelfExtracting(const char* archive, int type) {
  return ArchiveAccepted(archive) && RunReported(archive_cmd::LhaSelfExtracting(archive, type));
}

// No ArchiveAccepted check here, since the input is a program rather than an archive; the builder
// takes the new archive name first and the program second.
bool LhaBinding::UnpackSelfExtracting(const char* program, const char* newArchive) {
  return RunReported(archive_cmd::LhaUnpackSelfExtracting(newArchive, program));
}

bool LhaBinding::Rename(const char* archive, const char* renameRule) {
  return ArchiveAccepted(archive) && RunReported(archive_cmd::LhaRename(archive, renameRule));
}

}  // namespace archivers

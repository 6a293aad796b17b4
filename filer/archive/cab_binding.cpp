/*
 * Overrides the CAB binding's extraction, packing and self-extracting commands. Each one checks
 * its input, shows any refusal in a box, and passes the command line from archive_cmd to
 * RunReported. Packing works only into a new cabinet and runs inside the base directory.
 */
#include "filer/archive/cab_binding.h"

#include "core/archive_command_line.h"
#include "core/sjis.h"
#include "framework/w_msgbox.h"
#include "framework/w_exact.h"

namespace archivers {

bool CabBinding::Extract(const char* archive, const char* destination, const std::vector<std::string>& files,
                         int method, unsigned flags, const char* extra) {
  // A keep-existing extraction is refused without a message, before the archive is even checked.
  if (method == archive_cmd::kKeepExisting || !ArchiveAccepted(archive)) return false;
  return RunReported(archive_cmd::CabExtract(archive, destination, files, method, flags, extra ? extra : ""));
}

// A cabinet cannot be added to, and it always keeps the directory structure.
bool CabBinding::Pack(const char* archive, const char* baseDirectory, const std::vector<std::string>& files,
                      int method, int level, unsigned flags, const char* extra) {
  if (method == archive_cmd::kKeepExisting) return false;
  char text[1024];
  // Any existing file at the target path, even a directory, stops the packing because a cabinet
  // cannot be added to.
  if (ExactGetFileAttributes(archive) != INVALID_FILE_ATTRIBUTES) {
    sjis::FormatBounded(text, sizeof text, "CAB形式に追加圧縮は出来ません\n\n%s", archive);
    W_MessageBox(OwnerWindow(), text, "Error!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The scope keeps the base directory current until the function returns, so the command sees
  // relative file names; an empty base directory keeps the current one.
  const CurrentDirectoryScope base(baseDirectory);
  if (!base.Entered()) return BaseDirectoryRefused();
  // Asking to leave out directories is not honoured, so the user confirms packing with structure
  // instead; any answer but Yes cancels.
  if (flags & archive_cmd::kNoDirectories) {
    sjis::FormatBounded(text, sizeof text,
                        "CAB 形式の圧縮では、サブディレクトリ構造付きで収納されます\n\n圧縮しますか?\n\n  %s", archive);
    if (W_MessageBox(OwnerWindow(), text, "圧縮確認", MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  }
  return RunReported(archive_cmd::CabPack(archive, files, level, flags, extra ? extra : ""));
}

// The type argument is ignored; every cabinet gets the same self-extracting command.
bool CabBinding::MakeSelfExtracting(const char* archive, int) {
  return ArchiveAccepted(archive) && RunReported(archive_cmd::CabSelfExtracting(archive));
}

}  // namespace archivers

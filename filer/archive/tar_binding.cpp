#include "filer/archive/tar_binding.h"

#include "core/archive_command_line.h"
#include "core/sjis.h"
#include "framework/w_msgbox.h"
#include "framework/w_exact.h"

namespace archivers {

namespace {

// The library does no timestamp check: "replace when newer" needs the user's consent, and
// "keep existing" cannot be done at all.
bool MethodAccepted(int method) {
  if (method == archive_cmd::kKeepExisting) return false;
  if (method != archive_cmd::kReplaceWhenNewer) return true;
  return W_MessageBox(OwnerWindow(), "TAR/TGZ 形式ではﾀｲﾑｽﾀﾝﾌﾟﾁｪｯｸは行われません\nよろしいですか？", "Information",
                      MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// An extension (after the last '.' of the name part) with a 'Z' or 'z' marks gzip data.
bool HasCompressedExtension(const char* path) {
  const std::string_view p(path);
  const size_t sep = sjis::FindLastSeparator(p);
  const std::string_view name = sep == std::string_view::npos ? p : p.substr(sep + 1);
  const size_t dot = sjis::FindLast(name, '.');
  if (dot == std::string_view::npos) return false;
  const std::string_view ext = name.substr(dot + 1);
  return sjis::Find(ext, 'Z') != std::string_view::npos || sjis::Find(ext, 'z') != std::string_view::npos;
}

}  // namespace

bool TarBinding::Extract(const char* archive, const char* destination, const std::vector<std::string>& files,
                         int method, unsigned flags, const char* extra) {
  if (!ArchiveAccepted(archive) || !MethodAccepted(method)) return false;
  return RunReported(archive_cmd::TarExtract(archive, destination, files, flags, extra ? extra : ""));
}

bool TarBinding::Pack(const char* archive, const char* baseDirectory, const std::vector<std::string>& files,
                      int method, int level, unsigned flags, const char* extra) {
  if (!MethodAccepted(method)) return false;
  const bool exists = ExactGetFileAttributes(archive) != INVALID_FILE_ATTRIBUTES;
  if (exists && HasCompressedExtension(archive)) {
    char text[512];
    sjis::FormatBounded(text, sizeof text, "gzip で圧縮された既存ファイルには追加できません\n\n%s", archive);
    W_MessageBox(OwnerWindow(), text, "Error!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The files are named relative to the base directory, which is made current meanwhile.
  const CurrentDirectoryScope base(baseDirectory);
  if (!base.Entered()) return BaseDirectoryRefused();
  return RunReported(archive_cmd::TarPack(Version(), exists, archive, files, level, flags, extra ? extra : ""));
}

}  // namespace archivers

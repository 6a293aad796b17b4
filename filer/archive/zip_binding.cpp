#include "filer/archive/zip_binding.h"

#include "core/archive_command_line.h"
#include "framework/w_msgbox.h"

namespace archivers {

bool ZipBinding::PackerReady() { return packer_.CheckVersion(true) && packer_.CheckBusy(); }

// The unpacking library replaces when newer or always; keeping existing files it cannot do.
bool ZipBinding::Extract(const char* archive, const char* destination, const std::vector<std::string>& files,
                         int method, unsigned flags, const char* extra) {
  if (method == archive_cmd::kKeepExisting || !ArchiveAccepted(archive)) return false;
  return RunReported(archive_cmd::ZipExtract(archive, destination, files, method, flags, extra ? extra : ""));
}

// The packing library does no timestamp check: "replace when newer" needs the user's consent.
bool ZipBinding::Pack(const char* archive, const char* baseDirectory, const std::vector<std::string>& files,
                      int method, int level, unsigned flags, const char* extra) {
  if (method == archive_cmd::kKeepExisting) return false;
  if (method == archive_cmd::kReplaceWhenNewer &&
      W_MessageBox(OwnerWindow(), "InfoZip ではﾀｲﾑｽﾀﾝﾌﾟﾁｪｯｸは行われません\nよろしいですか？", "Information",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  if (!PackerReady()) return false;
  return packer_.RunReported(
      archive_cmd::ZipPack(archive, baseDirectory ? baseDirectory : "", files, level, flags, extra ? extra : ""));
}

bool ZipBinding::MakeSelfExtracting(const char* archive, int) {
  return ArchiveAccepted(archive) && PackerReady() && packer_.RunReported(archive_cmd::ZipSelfExtracting(archive));
}

}  // namespace archivers

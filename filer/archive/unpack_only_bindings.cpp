#include "filer/archive/unpack_only_bindings.h"

#include "core/archive_command_line.h"

namespace archivers {

// The ARJ library replaces when newer or always; keeping existing files it cannot do.
bool ArjBinding::Extract(const char* archive, const char* destination, const std::vector<std::string>& files,
                         int method, unsigned flags, const char* extra) {
  if (method == archive_cmd::kKeepExisting || !ArchiveAccepted(archive)) return false;
  return RunReported(archive_cmd::ArjExtract(archive, destination, files, method, flags, extra ? extra : ""));
}

// The RAR library has no progress switch: the flags do not reach its command line.
bool RarBinding::Extract(const char* archive, const char* destination, const std::vector<std::string>& files,
                         int method, unsigned, const char* extra) {
  if (!ArchiveAccepted(archive)) return false;
  return RunReported(archive_cmd::RarExtract(archive, destination, files, method, extra ? extra : ""));
}

}  // namespace archivers

// The LHA library's binding: every operation, with the version checks of the newer methods.
#pragma once
#include "filer/archive/archiver_binding.h"

namespace archivers {

// Holds no state of its own: the using-declaration inherits ArchiverBinding's constructors, so it
// is built from the same arguments. Each of the six methods below overrides a virtual of the base,
// for extraction, packing, deletion, self-extracting output and renaming.
class LhaBinding : public ArchiverBinding {
 public:
  using ArchiverBinding::ArchiverBinding;
  bool Extract(const char* archive, const char* destination, const std::vector<std::string>& files, int method,
               unsigned flags, const char* extra) override;
  bool Pack(const char* archive, const char* baseDirectory, const std::vector<std::string>& files, int method,
            int level, unsigned flags, const char* extra) override;
  bool Delete(const char* archive, const std::vector<std::string>& files) override;
  bool MakeSelfExtracting(const char* archive, int type) override;
  bool UnpackSelfExtracting(const char* program, const char* newArchive) override;
  bool Rename(const char* archive, const char* renameRule) override;
};

}  // namespace archivers

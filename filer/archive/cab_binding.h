// The CAB library's binding: extraction, packing into a new cabinet from the base directory,
// and self-extracting output.
#pragma once
#include "filer/archive/archiver_binding.h"

namespace archivers {

class CabBinding : public ArchiverBinding {
 public:
  using ArchiverBinding::ArchiverBinding;
  bool Extract(const char* archive, const char* destination, const std::vector<std::string>& files, int method,
               unsigned flags, const char* extra) override;
  bool Pack(const char* archive, const char* baseDirectory, const std::vector<std::string>& files, int method,
            int level, unsigned flags, const char* extra) override;
  bool MakeSelfExtracting(const char* archive, int type) override;
};

}  // namespace archivers

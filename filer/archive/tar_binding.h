// The TAR library's binding: extraction and packing command lines with their checks.
#pragma once
#include "filer/archive/archiver_binding.h"

namespace archivers {

class TarBinding : public ArchiverBinding {
 public:
  using ArchiverBinding::ArchiverBinding;
  bool Extract(const char* archive, const char* destination, const std::vector<std::string>& files, int method,
               unsigned flags, const char* extra) override;
  bool Pack(const char* archive, const char* baseDirectory, const std::vector<std::string>& files, int method,
            int level, unsigned flags, const char* extra) override;
};

}  // namespace archivers

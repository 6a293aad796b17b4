// The bindings of the formats the filer only unpacks: ARJ and RAR. What they do not offer is
// refused by the texts of their library descriptions.
#pragma once
#include "filer/archive/archiver_binding.h"

namespace archivers {

class ArjBinding : public ArchiverBinding {
 public:
  using ArchiverBinding::ArchiverBinding;
  bool Extract(const char* archive, const char* destination, const std::vector<std::string>& files, int method,
               unsigned flags, const char* extra) override;
};

class RarBinding : public ArchiverBinding {
 public:
  using ArchiverBinding::ArchiverBinding;
  bool Extract(const char* archive, const char* destination, const std::vector<std::string>& files, int method,
               unsigned flags, const char* extra) override;
};

}  // namespace archivers

// The ZIP binding: extraction through the unpacking library (UNZIP32.DLL), packing and
// self-extracting output through the packing library (ZIP32J.DLL), which it owns beside it
// with its own entry points and loaded flag.
#pragma once
#include "filer/archive/archiver_binding.h"

namespace archivers {

class ZipBinding : public ArchiverBinding {
 public:
  ZipBinding(const LibraryInfo& unpacking, const LibraryInfo& packing) : ArchiverBinding(unpacking), packer_(packing) {}
  ArchiverBinding* Companion() override { return &packer_; }
  bool Extract(const char* archive, const char* destination, const std::vector<std::string>& files, int method,
               unsigned flags, const char* extra) override;
  bool Pack(const char* archive, const char* baseDirectory, const std::vector<std::string>& files, int method,
            int level, unsigned flags, const char* extra) override;
  bool MakeSelfExtracting(const char* archive, int type) override;

 private:
  // The packing library, checked (with its message) and idle.
  bool PackerReady();
  ArchiverBinding packer_;
};

}  // namespace archivers

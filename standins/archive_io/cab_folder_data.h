// The data of cabinet folders through zlib: the uncompressed blocks of a stored or MSZIP
// folder in order, and the MSZIP form of a block being written.
#pragma once
#include <string>

#include "core/cab_format.h"
#include "standins/archive_io/archive_files.h"

namespace archive_io {

class FolderBlocks {
 public:
  FolderBlocks(FileSource& source, const cab::Folder& folder, uint8_t dataReserve);
  ~FolderBlocks();
  FolderBlocks(const FolderBlocks&) = delete;
  FolderBlocks& operator=(const FolderBlocks&) = delete;
  // The next block's uncompressed bytes; false at the end or when it is damaged (Error()).
  bool Next(std::string* block);
  int Error() const { return error_; }

 private:
  FileSource& source_;
  cab::Folder folder_;
  uint8_t reserve_;
  uint64_t at_;
  uint16_t done_ = 0;
  std::string previous_;  // MSZIP blocks refer back into the one before
  struct Inflater;
  Inflater* inflater_;
  int error_ = 0;
};

// One block (at most 32 KiB) as MSZIP data: "CK" and a deflate stream that may refer back
// into the previous block.
bool MsZipBlock(const std::string& block, const std::string& previous, std::string* out);

}  // namespace archive_io

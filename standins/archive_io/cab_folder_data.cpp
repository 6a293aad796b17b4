/*
 * Decodes a cabinet folder's data blocks in order from a file source, and builds the MSZIP form of
 * a block for writing. FolderBlocks keeps a read position that starts at the folder's first data
 * block and moves past each header, reserve and payload. It stops for good once the folder's block
 * count is reached or an error code is set. For MSZIP, each decoded block becomes the dictionary
 * of the next, through one inflater that is reset per block, so blocks must be read strictly in
 * order.
 */
#include "standins/archive_io/cab_folder_data.h"

#include <zlib.h>

namespace archive_io {

struct FolderBlocks::Inflater {
  z_stream z{};
  // Raw deflate (negative window bits), since MSZIP data carries no zlib header; a failed init is
  // remembered and makes every later MSZIP block kBadData.
  bool ok = inflateInit2(&z, -MAX_WBITS) == Z_OK;
  ~Inflater() {
    if (ok) inflateEnd(&z);
  }
};

FolderBlocks::FolderBlocks(FileSource& source, const cab::Folder& folder, uint8_t dataReserve)
    : source_(source), folder_(folder), reserve_(dataReserve), at_(folder.firstData), inflater_(new Inflater) {}

FolderBlocks::~FolderBlocks() { delete inflater_; }

bool FolderBlocks::Next(std::string* block) {
  if (done_ >= folder_.dataCount || error_) return false;
  cab::DataHeader header;
  if (!cab::ReadDataHeader(source_, at_, &header)) {
    error_ = kBadArchive;
    return false;
  }
  std::string data(header.compressed, '\0');
  // The payload follows the fixed header and the per-block reserve; with a reserve of 4, it starts
  // 4 bytes further on.
  const uint64_t dataAt = at_ + cab::kDataHeaderSize + reserve_;
  if (header.compressed && !source_.ReadAt(dataAt, &data[0], data.size())) {
    error_ = kCannotRead;
    return false;
  }
  // Position and count advance before the checksum test, but any error set below ends every later
  // call anyway.
  at_ = dataAt + header.compressed;
  ++done_;
  // A checksum of zero is not checked.
  if (header.checksum && header.checksum != cab::DataChecksum(data, header.uncompressed)) {
    error_ = kBadData;
    return false;
  }
  if (folder_.Type() == cab::kNone) {
    if (header.compressed != header.uncompressed) error_ = kBadData;
    block->swap(data);
    // A stored block whose two sizes differ is still handed over, but the call reports failure.
    return !error_;
  }
  // MSZIP: "CK", then deflate data with the previous block as its dictionary.
  z_stream& z = inflater_->z;
  block->assign(header.uncompressed, '\0');
  if (!inflater_->ok || data.size() < 2 || data[0] != 'C' || data[1] != 'K' || inflateReset(&z) != Z_OK ||
      (!previous_.empty() && inflateSetDictionary(&z, reinterpret_cast<const Bytef*>(previous_.data()),
                                                  uInt(previous_.size())) != Z_OK)) {
    error_ = kBadData;
    return false;
  }
  z.next_in = reinterpret_cast<Bytef*>(&data[2]);
  z.avail_in = uInt(data.size() - 2);
  z.next_out = reinterpret_cast<Bytef*>(block->empty() ? nullptr : &(*block)[0]);
  z.avail_out = uInt(block->size());
  const int r = inflate(&z, Z_FINISH);
  // The output buffer is exactly the declared size, so anything short of filling it is damage;
  // Z_BUF_ERROR is accepted because the output can fill before the stream end is seen.
  if ((r != Z_STREAM_END && r != Z_OK && r != Z_BUF_ERROR) || z.avail_out != 0) {
    error_ = kBadData;
    return false;
  }
  // Kept as the dictionary for the next block.
  previous_ = *block;
  return true;
}

bool MsZipBlock(const std::string& block, const std::string& previous, std::string* out) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  if (!previous.empty())
    deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(previous.data()), uInt(previous.size()));
  out->assign("CK");
  // Sized by deflateBound so that the single Z_FINISH call below can end the stream.
  out->resize(2 + deflateBound(&z, uLong(block.size())));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
  z.avail_in = uInt(block.size());
  z.next_out = reinterpret_cast<Bytef*>(&(*out)[2]);
  z.avail_out = uInt(out->size() - 2);
  const int r = deflate(&z, Z_FINISH);
  out->resize(out->size() - z.avail_out);
  deflateEnd(&z);
  return r == Z_STREAM_END;
}

}  // namespace archive_io

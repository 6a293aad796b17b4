/*
 * Writes one archive member by building the header with the sizes it has so far, writing it, and
 * encoding the data straight after it. It then rebuilds the header with the real sizes, CRC and
 * final method and patches it over the first one. When the coded data is not smaller, it is stored
 * as it is instead, but only when the source can rewind and the sink can truncate.
 */
#include "core/lha_member_writer.h"

#include "core/lha_coder.h"

namespace lha {

bool WriteMember(Header header, bytes::Source* data, bytes::SeekableSink& out) {
  if (!data) {
    header.method = std::string(kDirectoryMethod);
    header.originalSize = header.compressedSize = 0;
    header.crc = 0;
  }
  // A method without a dictionary gives 0 or less and is refused for data. Directories skip this
  // check because they carry no data.
  const int dictionaryBits = DictionaryBits(header.method);
  if (data && dictionaryBits <= 0) return false;
  std::string bytes;
  if (!BuildHeader(header, &bytes)) return false;
  const uint64_t headerAt = out.Position();
  if (!out.Write(bytes.data(), bytes.size())) return false;
  if (!data) return true;
  const uint64_t dataAt = out.Position();
  EncodeResult coded = Encode(dictionaryBits, *data, out);
  if (!coded.ok) return false;
  if (coded.originalSize == 0) header.method = "-lh0-";  // nothing to compress
  // Data that does not get smaller is stored as it is, when it can be read again.
  if (coded.originalSize > 0 && coded.compressedSize >= coded.originalSize && data->Rewind() &&
      out.Truncate(dataAt)) {
    if (!bytes::CopyBytes(*data, out, coded.originalSize)) return false;
    header.method = "-lh0-";
    coded.compressedSize = coded.originalSize;
  }
  header.originalSize = coded.originalSize;
  header.compressedSize = coded.compressedSize;
  header.crc = coded.crc;
  std::string final;
  // The data already follows the first header, so the rebuilt header must have exactly its length
  // or the member fails. A switch from "-lh5-" to "-lh0-" keeps the length, since both names are
  // five bytes.
  return BuildHeader(header, &final) && final.size() == bytes.size() && out.Patch(headerAt, final);
}

bool WriteEndMark(bytes::Sink& out) { return out.Write("", 1); }

}  // namespace lha

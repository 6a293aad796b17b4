// Writing whole members into an LHA archive stream.
#pragma once
#include "core/byte_stream.h"
#include "core/lha_header.h"

namespace lha {

// Writes the header, then data compressed by header.method ("-lh5-", "-lh6-" or "-lh7-"), and
// puts the sizes and CRC into the header afterwards. Directories (data null), empty files and
// data that does not get smaller (when data can rewind) are stored as they are ("-lh0-").
// False when the header cannot hold the name or out refused bytes.
bool WriteMember(Header header, bytes::Source* data, bytes::SeekableSink& out);

// The zero byte that ends an archive.
bool WriteEndMark(bytes::Sink& out);

}  // namespace lha

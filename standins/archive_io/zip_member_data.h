// The data of ZIP members through zlib: decompressed out of an archive, compressed into one.
#pragma once
#include "standins/archive_io/archive_files.h"

namespace archive_io {

// Writes a member's data, decompressed, to out and checks its CRC; 0 or a code.
int ExtractMember(FileSource& archive, const zip::Entry& entry, OutputFile& out);

// Compresses an open file into out, stored at level 0 and deflated at levels 1-9, and fills
// the entry's method, CRC and sizes; 0 or a code.
int CompressFile(HANDLE file, int level, OutputFile& out, zip::Entry* entry);

}  // namespace archive_io

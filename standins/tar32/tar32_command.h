// The command function of the stand-in: extracting ("x"), creating ("c") and appending ("r")
// tar archives, plain or gzip-compressed ("-z", "-z%d"), the way the filer's command lines
// ask for it.
#pragma once
#include <cstddef>
#include <string>

#include "core/tar_archive.h"

namespace tar32 {

// Result codes (0 is success).
constexpr int kBadCommand = 0x8001;
constexpr int kDiskFull = 0x8005;
constexpr int kWriteProtected = 0x8006;
constexpr int kBadArchive = 0x8016;
constexpr int kCannotWrite = 0x8018;
constexpr int kCannotMakeDirectory = 267;
constexpr int kCompressionUnsupported = 0x8020;

// Runs one command line; appends a line per member handled to *log.
int RunCommand(const char* commandLine, std::string* log);

// The tar image of a plain archive that the stream could not read, and its listing; 0, or the
// code of a damaged archive or of a compression the stand-in does not read (bzip2, compress).
// gzip data is only ever read as a stream (it may unpack to far more than memory holds).
int ReadArchive(const char* path, std::string* image, tar::Listing* listing);

// The members of an archive read as a stream, without their data kept; the same answers.
int ListArchive(const char* path, tar::Listing* listing);

// The whole content of a file; false when it cannot be read.
bool ReadWholeFile(const char* path, std::string* bytes);

}  // namespace tar32

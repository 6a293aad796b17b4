// The command function of the stand-in: extracting ("x") tar archives in every variant and
// compression libarchive reads, creating ("c") and appending ("r") plain or gzip-compressed
// ones ("-z", "-z%d"), the way the filer's command lines ask for it.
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

// The members of an archive (any tar variant, plain or compressed; a compressed file that holds
// no tar is one member named after the file), read by libarchive; 0, or the code of a damaged
// archive or of a compression it does not read.
int ListArchive(const char* path, tar::Listing* listing);

}  // namespace tar32

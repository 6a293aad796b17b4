// The work of the stand-in UNLHA32.DLL: its commands, its archive checks and listings, all
// through the core's LHA coder and streaming from file to file.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/lha_command_line.h"
#include "core/lha_header.h"

namespace unlha32 {

// Result codes (0 is success).
constexpr int kBadCommand = 0x8001;
constexpr int kDiskFull = 0x8005;
constexpr int kWriteProtected = 0x8006;
constexpr int kDamaged = 0x8016;
constexpr int kCannotWrite = 0x8018;
constexpr int kCannotMakeDirectory = 267;

// Runs one command line; appends a line per member handled to *log.
int RunCommand(const char* commandLine, std::string* log);

int Extract(const lha::Command& c, std::string* log);
int Update(const lha::Command& c, std::string* log);  // "a", "u" and "m"
int Delete(const lha::Command& c, std::string* log);
// "n": one member, or a directory with everything below it, to a new path (core/lha_rename.h
// describes the argument); refused when a member kept has the new name.
int Rename(const lha::Command& c, std::string* log);
// "l" and "v": a line per member (of those named) with sizes, method, CRC, time and name.
int List(const lha::Command& c, std::string* log);
// "s": the archive as a self-extracting program of the same name ending in ".exe".
int MakeSelfExtracting(const lha::Command& c, std::string* log);
// "j": the archive of a self-extracting program (the one file named) into a plain archive.
int UnpackSelfExtracting(const lha::Command& c, std::string* log);

// The headers of an archive in order; false when any header is damaged or data is missing.
// lha::ReadHeader, with a name the archive gives in UTF-16 taken in the filer's written form
// (characters the code page lacks as <U+XXXX>).
lha::ReadStatus ReadMemberHeader(bytes::Source& in, lha::Header* h, std::string* raw = nullptr);

bool ReadHeaders(const std::string& path, std::vector<lha::Header>* headers);

// Mode 0 and 1: every header reads; mode 2 also: every member decodes to its CRC.
bool CheckArchive(const std::string& path, int mode);

// A member's time as a file time (level 2 keeps UTC, levels 0 and 1 local time).
FILETIME MemberFileTime(const lha::Header& h);
// A file time as a member of the level keeps it.
uint32_t MemberSeconds(const FILETIME& utc, int level);
// The result code of a failed write: kDiskFull when the disk is full, else kCannotWrite.
int WriteFailure(DWORD error);
// A fresh file name beside path (in its directory) for a file that replaces it when complete.
bool TempFileBeside(const std::string& path, std::string* temp);

}  // namespace unlha32

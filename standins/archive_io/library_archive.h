// Reading archives through libarchive, for what the stand-ins' own readers lack: RAR, TAR in
// all its variants and compressions, CAB LZX folders and ZIP methods beyond deflate. (For LHA it
// decodes no method the own decoder lacks: lh1 and the LArc methods are in neither.) Each
// stand-in names the one format it reads here, so an archive of another kind is never taken for
// its own. Member names come out in Shift-JIS.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "standins/archive_io/member_choice.h"

namespace archive_io {

constexpr int kNoMemory = 0x801D;

enum class LibraryFormat { kRar, kTar, kCab, kZip };

struct LibraryMember {
  std::string name;        // Shift-JIS, '/' between the parts as read
  std::string rawName;     // the name's bytes when the archive keeps it as bytes, not Unicode
  uint64_t size = 0;       // the declared size of its data
  FILETIME time{};         // modification time (UTC); zero when the archive keeps none
  bool directory = false;
  bool encrypted = false;
  bool symlink = false;    // a symbolic link: nothing of it is written on extraction
  std::string hardlinkTo;  // a hard link: the member whose data it shares (Shift-JIS)
};

// The name to use for a member libarchive lists, where the stand-in read the same member's name
// itself (ownName, Shift-JIS as stored): libarchive turns every '\' byte of a RAR 4 name
// kept as bytes into '/', the second bytes of Shift-JIS characters too. Such a name is taken as
// stored when the bytes differ only there. Bytes that are UTF-8 (and not ASCII alone) are read
// as such, with their separators as stored.
std::string NameAsStored(const LibraryMember& listed, const std::string& ownName);

// The volumes of an archive, in order: the file itself, and for RAR the volumes that follow it
// on the disk ("x.part1.rar", "x.part2.rar", ... or "x.rar", "x.r00", "x.r01", ...).
std::vector<std::string> ArchiveVolumes(LibraryFormat format, const std::string& path);

// Whether the file opens as an archive of the format (its first member is read): 0, or a code.
// *empty (when given) tells whether the archive ended before any member.
int ProbeWithLibrary(LibraryFormat format, const std::string& path, bool* empty = nullptr);

// Every member of the archive, in order: 0, or the code of an archive the library does not
// take as one of the format, or of damage met before the end.
int ListWithLibrary(LibraryFormat format, const std::string& path, std::vector<LibraryMember>* members);

struct LibraryExtraction {
  LibraryFormat format;
  std::string archive;
  std::string destination;  // ends in a separator
  const MemberChoice* choice = nullptr;
  bool withPaths = true;     // false: every file lands in the destination itself
  bool progress = true;      // the progress window may show
  std::string logPrefix;     // put before each member's name in the log
  // Whether an existing file at target keeps its place before a member of the given time.
  std::function<bool(const std::string& target, const FILETIME& time)> keepsExisting;
  // How many members the choice names one by one (members the stand-in's own reading found and
  // hands over): fewer met is damage, never a silent gap. 0: no such count.
  size_t expectedMembers = 0;
  // The CRC-32 a member's data must have, where the library checks none: false when unknown.
  std::function<bool(size_t position, const LibraryMember& member, uint32_t* crc)> crcOf;
  // The name to use for the member at a position (none: the library's).
  std::function<std::string(size_t position, const LibraryMember& member)> nameOf;
};

// Extracts the chosen members; 0 or a result code. A member whose data would run past its
// declared size is damaged, and nothing beyond that size is written; encrypted members are
// refused (kUnsupported). Names that would leave the destination are written nowhere. A member
// is put in its target's place only whole and sound; after one the library cannot read past,
// the members behind it are still tried.
int ExtractWithLibrary(const LibraryExtraction& request, std::string* log);

}  // namespace archive_io

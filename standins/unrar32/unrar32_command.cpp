/*
 * Runs the RAR library's one command, extraction. Parse splits the line into switches, the
 * archive, an optional destination and member names, and Extract hands these to ExtractWithLibrary
 * with a member choice and a rule for existing files. When the archive's own headers can be read,
 * it also supplies, by member position, the names as stored and the CRCs to check.
 */
#include "standins/unrar32/unrar32_command.h"

#include <windows.h>

#include <vector>

#include "core/archiver_words.h"
#include "core/dir_path.h"
#include "core/rar_format.h"
#include "standins/archive_io/archive_files.h"
#include "standins/archive_io/library_archive.h"
#include "standins/archive_io/member_choice.h"
#include "standins/unrar32/rar_members.h"
#include "framework/w_exact.h"

namespace unrar32 {

namespace {

using namespace archive_io;

// What extraction does with a file already at the target: keep it, replace it only when older, or
// always replace it.
enum class Existing { kKeep, kReplaceOlder, kReplace };

struct Command {
  bool extract = false;
  Existing existing = Existing::kReplace;
  std::string archive, destination;
  std::vector<std::string> names;
};

// Switches count only before the archive, and among -o-, -u and -o the last one wins; unknown
// switches are ignored. The first word ending in a separator before any name becomes the
// destination. Without -x or an archive the line is refused.
bool Parse(const char* line, Command* c) {
  for (const std::string& w : archiver_words::Split(line ? line : "")) {
    // Switches come before the archive; after it a name may start with '-'.
    if (c->archive.empty() && !w.empty() && w[0] == '-') {
      if (w == "-x") c->extract = true;
      if (w == "-o-") c->existing = Existing::kKeep;
      if (w == "-u") c->existing = Existing::kReplaceOlder;
      if (w == "-o") c->existing = Existing::kReplace;
      continue;
    }
    if (c->archive.empty()) {
      c->archive = w;
    } else if (c->destination.empty() && c->names.empty() && archiver_words::EndsInSeparator(w)) {
      c->destination = w;
    } else {
      c->names.push_back(w);
    }
  }
  return c->extract && !c->archive.empty();
}

bool KeepsExisting(const Command& c, const std::string& target, const FILETIME& time) {
  // kKeep keeps any file already present, whatever its time.
  if (c.existing == Existing::kKeep) return ExactGetFileAttributes(target.c_str()) != INVALID_FILE_ATTRIBUTES;
  // kReplace never keeps; kReplaceOlder keeps a file that is not older than the member.
  return c.existing == Existing::kReplaceOlder && ExistingIsNotOlder(target, time);
}

int Extract(const Command& c, std::string* log) {
  const MemberChoice choice(c.names);
  LibraryExtraction request;
  request.format = LibraryFormat::kRar;
  request.archive = c.archive;
  request.destination = dirpath::WithSeparator(c.destination);
  request.choice = &choice;
  request.logPrefix = "Extracting  ";
  request.keepsExisting = [&c](const std::string& target, const FILETIME& time) {
    return KeepsExisting(c, target, time);
  };
  // Names as the headers store them (see NameAsStored) and the CRCs, read from the headers alone.
  std::vector<rar::Member> headers;
  // When the headers cannot be read, the library's names are used and no CRC is checked.
  if (ReadHeaders(c.archive, &headers)) {
    request.nameOf = [&headers](size_t position, const LibraryMember& m) {
      // Positions beyond the headers and UTF-8 names keep the library's name.
      return position < headers.size() && !headers[position].utf8 ? NameAsStored(m, headers[position].name) : m.name;
    };
    // libarchive checks no CRC of stored RAR data: the headers' CRCs are checked here.
    request.crcOf = [&headers](size_t position, const LibraryMember& m, uint32_t* crc) {
      if (position >= headers.size()) return false;
      const rar::Member& h = headers[position];
      // A member whose last piece is missing, or another one.
      if (!h.hasCrc || h.split || h.size != m.size) return false;
      *crc = h.crc;
      return true;
    };
  }
  return ExtractWithLibrary(request, log);
}

}  // namespace

int RunCommand(const char* commandLine, std::string* log) {
  Command c;
  if (!Parse(commandLine, &c)) return kBadCommand;
  return Extract(c, log);
}

}  // namespace unrar32

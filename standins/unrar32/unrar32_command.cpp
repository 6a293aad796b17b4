#include "standins/unrar32/unrar32_command.h"

#include <windows.h>

#include <vector>

#include "core/dir_path.h"
#include "core/archive_members.h"
#include "core/archiver_words.h"
#include "core/crc32.h"
#include "standins/archive_io/archive_files.h"
#include "standins/archive_io/member_choice.h"
#include "standins/unrar32/rar_members.h"

namespace unrar32 {

namespace {

using namespace archive_io;

constexpr size_t kChunk = 64 * 1024;

enum class Existing { kKeep, kReplaceOlder, kReplace };

struct Command {
  bool extract = false;
  Existing existing = Existing::kReplace;
  std::string archive, destination;
  std::vector<std::string> names;
};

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
  if (c.existing == Existing::kKeep) return GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES;
  return c.existing == Existing::kReplaceOlder && ExistingIsNotOlder(target, time);
}

// Copies a stored member's data into out, piece by piece, checking its CRC at the end.
int CopyStored(FileSource& archive, const rar::Member& m, OutputFile& out) {
  std::vector<char> buffer(kChunk);
  uint64_t offset = m.dataOffset, left = m.packedSize;
  uint32_t crc = 0;
  while (left > 0) {
    const size_t n = left < kChunk ? size_t(left) : kChunk;
    if (!archive.ReadAt(offset, buffer.data(), n)) return kCannotRead;
    crc = crc32::Update(crc, buffer.data(), n);
    if (!out.Write(buffer.data(), n)) return WriteErrorCode(out.Error());
    offset += n;
    left -= n;
  }
  if (m.packedSize != m.size || (m.hasCrc && crc != m.crc)) return kBadData;
  return 0;
}

int ExtractOne(FileSource& archive, const rar::Member& m, const std::string& relative, const Command& c,
               const std::string& base, std::string* log) {
  const std::string target = base + archive_members::DiskPath(relative);
  if (!MakeDirectories(base, target, m.directory)) return kCannotMakeDirectory;
  if (m.directory) return 0;
  if (!m.stored || m.encrypted || m.split) return kUnsupported;
  const FILETIME time = MemberTime(m);
  if (KeepsExisting(c, target, time)) return 0;
  if (archive_io::IsReadOnlyFile(target)) return kWriteProtected;
  ReplacingFile out;
  if (!out.Begin(target)) return WriteErrorCode(GetLastError());
  if (const int r = CopyStored(archive, m, out)) return r;
  if (const int r = out.Commit(&time)) return r;
  *log += "Extracting  " + relative + "\n";
  return 0;
}

int Extract(const Command& c, std::string* log) {
  FileSource archive(c.archive.c_str());
  std::vector<rar::Member> members;
  if (!archive.IsOpen() || !rar::ReadMembers(archive, &members)) return kBadArchive;
  const std::string base = dirpath::WithSeparator(c.destination);
  const archive_io::MemberChoice choice(c.names);
  int result = 0;
  for (const rar::Member& m : members) {
    const std::string name = ShiftJisName(m);
    if (!choice.Chooses(name)) continue;
    const std::string relative = zip::SafeRelativeName(name);
    if (relative.empty()) {
      result = kBadArchive;  // a name that would leave the destination is written nowhere
      continue;
    }
    const int r = ExtractOne(archive, m, relative, c, base, log);
    if (r == kDiskFull || r == kCannotMakeDirectory || r == kWriteProtected) return r;
    if (r) result = r;
  }
  return result;
}

}  // namespace

int RunCommand(const char* commandLine, std::string* log) {
  Command c;
  if (!Parse(commandLine, &c)) return kBadCommand;
  return Extract(c, log);
}

}  // namespace unrar32

#include "standins/unzip32/unzip32_command.h"

#include <windows.h>

#include <vector>

#include "core/dir_path.h"
#include "core/archive_members.h"
#include "core/archiver_words.h"
#include "core/sjis.h"
#include "standins/archive_io/member_choice.h"
#include "standins/archive_io/progress_window.h"
#include "standins/archive_io/zip_member_data.h"
#include "standins/archive_io/zip_names.h"

namespace unzip32 {

namespace {

using namespace archive_io;

struct Command {
  bool onlyNewer = false, junkPaths = false, progress = true;
  std::string archive, destination;
  std::vector<std::string> names;
};

bool Parse(const char* line, Command* c) {
  for (const std::string& w : archiver_words::Split(line ? line : "")) {
    // Switches come before the archive; after it a name may start with '-'.
    if (c->archive.empty() && !w.empty() && w[0] == '-') {
      if (w == "-u") c->onlyNewer = true;
      if (w == "-j") c->junkPaths = true;
      if (w == "--i") c->progress = false;
      continue;  // "-x" and "-i" (the window, which is the default) change nothing here
    }
    if (c->archive.empty()) {
      c->archive = w;
    } else if (c->destination.empty() && c->names.empty() && archiver_words::EndsInSeparator(w)) {
      c->destination = w;
    } else {
      c->names.push_back(archiver_words::ZipListName(w));
    }
  }
  return !c->archive.empty();
}

// The member's modification time as a file time: the extended timestamp when stored, else
// the DOS time taken as local time.
FILETIME MemberTime(const zip::Entry& e) {
  FILETIME ft{};
  if (e.hasUnixTime) {
    const uint64_t t = uint64_t(e.unixTime) * 10000000ULL + 116444736000000000ULL;
    ft.dwLowDateTime = DWORD(t);
    ft.dwHighDateTime = DWORD(t >> 32);
    return ft;
  }
  return FromLocalDosTime(e.dosDate, e.dosTime);
}

int ExtractOne(FileSource& archive, const zip::Entry& e, const std::string& relative, const Command& c,
               const std::string& base, std::string* log) {
  const std::string target = base + archive_members::DiskPath(relative);
  if (!MakeDirectories(base, target, e.IsDirectory())) return kCannotMakeDirectory;
  if (e.IsDirectory()) return 0;
  const FILETIME time = MemberTime(e);
  if (c.onlyNewer && ExistingIsNotOlder(target, time)) return 0;
  if (archive_io::IsReadOnlyFile(target)) return kWriteProtected;
  ReplacingFile out;
  if (!out.Begin(target)) return WriteErrorCode(GetLastError());
  if (const int r = ExtractMember(archive, e, out)) return r;
  if (const int r = out.Commit(&time)) return r;
  *log += "  inflating: " + relative + "\n";
  return 0;
}

// Whether the archive's directory is encrypted (the first local header's flag 0x2000): it is
// refused as encrypted, not as damaged.
bool HasEncryptedDirectory(FileSource& archive) {
  unsigned char head[8];
  return archive.ReadAt(0, head, sizeof head) && head[0] == 'P' && head[1] == 'K' && head[2] == 3 && head[3] == 4 &&
         (head[7] & 0x20) != 0;
}

int Extract(const Command& c, std::string* log) {
  FileSource archive(c.archive.c_str());
  std::vector<zip::Entry> entries;
  if (!archive.IsOpen() || !zip::ReadDirectory(archive, &entries))
    return archive.IsOpen() && HasEncryptedDirectory(archive) ? kUnsupported : kBadArchive;
  const std::string base = dirpath::WithSeparator(c.destination);
  int result = 0;
  const archive_io::MemberChoice choice(c.names);
  Progress progress(c.progress);
  OtherMethods other{c.archive, base, &entries, {}, c.onlyNewer, c.junkPaths, c.progress};
  for (size_t i = 0; i < entries.size(); ++i) {
    const zip::Entry& e = entries[i];
    const std::string name = ShiftJisName(e);
    // A symbolic link has no place here: it is passed over, as the other libraries do.
    if (!choice.Chooses(name) || e.IsSymbolicLink()) continue;
    if (!progress.Step(name, i, entries.size())) return kStoppedByUser;
    std::string relative = zip::SafeRelativeName(name);
    if (relative.empty()) {
      result = kBadArchive;  // a name that would leave the destination is written nowhere
      continue;
    }
    if (c.junkPaths) {
      if (e.IsDirectory()) continue;
      const size_t sep = sjis::FindLastSeparator(relative);
      if (sep != std::string::npos) relative.erase(0, sep + 1);
    }
    if (!(e.flags & zip::kFlagEncrypted) && e.method != zip::kStored && e.method != zip::kDeflated) {
      other.names.push_back(name);
      continue;
    }
    const int r = ExtractOne(archive, e, relative, c, base, log);
    if (r == kDiskFull || r == kCannotMakeDirectory || r == kWriteProtected) return r;
    if (r) result = r;
  }
  if (!other.names.empty())
    if (const int r = ExtractOtherMethods(other, log)) return r;
  return result;
}

}  // namespace

int RunCommand(const char* commandLine, std::string* log) {
  Command c;
  if (!Parse(commandLine, &c)) return kBadCommand;
  return Extract(c, log);
}

}  // namespace unzip32

// Commands that change an archive ("a", "u", "m", "d", "n"): a new archive is written beside
// the old one, the kept members copied over as they are (a renamed one with a new header), and
// it takes the old one's place only when it is complete. An archive left with no member is
// removed.
#include <functional>
#include <map>

#include "core/lha_member_writer.h"
#include "core/lha_rename.h"
#include "core/sjis.h"
#include "standins/archive_io/member_choice.h"
#include "standins/unlha32/file_stream.h"
#include "standins/unlha32/unlha32_command.h"
#include "framework/w_exact.h"

namespace unlha32 {

namespace {

struct NewMember {
  std::string diskPath;
  std::string name;  // as stored, '/' between parts
  bool directory = false;
  FILETIME writeTime{};
  DWORD attributes = 0;
  bool keepOld = false;  // the archive's member of that name stays instead
};

// The code of a failed step that wrote to out: its write error, or otherwise when out took
// everything (the step failed on its input).
int OutputFailure(const FileSink& out, int otherwise) {
  return out.Error() != ERROR_SUCCESS ? WriteFailure(out.Error()) : otherwise;
}

std::string FullPath(const std::string& path) {
  char full[MAX_PATH];
  const DWORD n = ExactGetFullPathName(path.c_str(), sizeof full, full, nullptr);
  return n > 0 && n < sizeof full ? std::string(full, n) : path;
}

bool IsAbsolute(const std::string& path) {
  return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

std::string DirectoryPart(const std::string& path) {
  const size_t sep = sjis::FindLastSeparator(path);
  return sep == std::string::npos ? "" : path.substr(0, sep + 1);
}

// The files the command names, found on disk (wildcards allowed, directories with their contents).
class Collector {
 public:
  Collector(const lha::Command& c, std::vector<NewMember>* found)
      : c_(c), found_(found), archiveFull_(FullPath(c.archive)) {}

  bool Add(const std::string& arg) {
    const std::string path = IsAbsolute(arg) ? arg : c_.directory + arg;
    std::string stored = IsAbsolute(arg) ? arg.substr(DirectoryPart(arg).size()) : arg;
    return AddMatches(DirectoryPart(path), DirectoryPart(stored), path);
  }

 private:
  bool AddMatches(const std::string& dir, const std::string& storedDir, const std::string& pattern) {
    WIN32_FIND_DATAA fd;
    HANDLE h = ExactFindFirstFile(pattern.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    do {
      if (!strcmp(fd.cFileName, ".") || !strcmp(fd.cFileName, "..")) continue;
      ok = AddFound(dir + fd.cFileName, storedDir + fd.cFileName, fd);
    } while (ok && ExactFindNextFile(h, &fd));
    FindClose(h);
    return ok;
  }

  bool AddFound(const std::string& path, const std::string& stored, const WIN32_FIND_DATAA& fd) {
    if (sjis::EqualNoCase(FullPath(path), archiveFull_)) return true;  // never the archive itself
    // A junction or link leads out of what was chosen: it is neither followed, stored nor
    // (by a move) deleted.
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return true;
    NewMember m;
    m.diskPath = path;
    m.directory = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    m.writeTime = fd.ftLastWriteTime;
    m.attributes = fd.dwFileAttributes;
    std::string name = sjis::Replaced(stored, '\\', '/');
    while (name.size() >= 2 && name[0] == '.' && name[1] == '/') name = name.substr(2);
    if (!c_.withPaths) name = name.substr(DirectoryPart(name).size());
    m.name = name;
    if (m.directory) {
      if (!c_.recurse) return true;
      if (c_.withPaths) found_->push_back(m);
      AddMatches(path + "\\", stored + "\\", path + "\\*");
      return true;
    }
    found_->push_back(m);
    return true;
  }

  const lha::Command& c_;
  std::vector<NewMember>* found_;
  std::string archiveFull_;
};

std::string Key(const std::string& name) {
  std::string key = name;
  for (char& ch : key) ch = sjis::ToUpperAscii(ch);  // double-byte characters keep their bytes
  return key;
}


// Copies the members of the old archive that keep(h) accepts; the count copied in *kept.
int CopyMembers(const std::string& archive, FileSink& out, const std::function<bool(const lha::Header&)>& keep,
                int* kept) {
  *kept = 0;
  FileSource in(archive);
  uint64_t start = 0;
  if (!in.IsOpen() || !in.SeekArchiveStart(&start)) return kDamaged;
  // A self-extracting program keeps its code in front of the members.
  if (start && !(in.Seek(0) && bytes::CopyBytes(in, out, start)))
    return OutputFailure(out, kDamaged);
  lha::Header h;
  std::string raw;
  lha::ReadStatus status;
  while ((status = ReadMemberHeader(in, &h, &raw)) == lha::ReadStatus::kHeader) {
    if (!keep(h)) {
      if (!in.Skip(h.compressedSize)) return kDamaged;
      continue;
    }
    if (!out.Write(raw.data(), raw.size())) return WriteFailure(out.Error());
    if (!bytes::CopyBytes(in, out, h.compressedSize)) return OutputFailure(out, kDamaged);
    ++*kept;
  }
  return status == lha::ReadStatus::kEnd ? 0 : kDamaged;
}

// Ends the new archive and puts it in the old one's place (or removes both when it is empty).
int Finish(const std::string& archive, const std::string& temp, FileSink& out, int members) {
  if (members == 0) {
    out.Close();
    ExactDeleteFile(temp.c_str());
    ExactDeleteFile(archive.c_str());
    return 0;
  }
  if (!lha::WriteEndMark(out) || !out.Close()) {
    const int result = WriteFailure(out.Error());
    ExactDeleteFile(temp.c_str());
    return result;
  }
  if (!ExactMoveFileEx(temp.c_str(), archive.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    ExactDeleteFile(temp.c_str());
    return kCannotWrite;
  }
  return 0;
}

int Fail(const std::string& temp, FileSink& out, int result) {
  out.Close();
  ExactDeleteFile(temp.c_str());
  return result;
}

const char* MethodName(int method) { return method == 6 ? "-lh6-" : method == 7 ? "-lh7-" : "-lh5-"; }

}  // namespace

int Update(const lha::Command& c, std::string* log) {
  std::vector<NewMember> found;
  Collector collector(c, &found);
  for (const std::string& f : c.files)
    if (!collector.Add(f)) return kCannotWrite;
  std::map<std::string, size_t> byName;
  for (size_t i = 0; i < found.size(); ++i) byName[Key(found[i].name)] = i;

  std::string temp;
  if (!TempFileBeside(c.archive, &temp)) return kCannotWrite;
  FileSink out(temp);
  if (!out.IsOpen()) return WriteFailure(out.Error());
  int members = 0;
  if (ExactGetFileAttributes(c.archive.c_str()) != INVALID_FILE_ATTRIBUTES) {
    const auto keep = [&](const lha::Header& h) {
      const auto it = byName.find(Key(h.name));
      if (it == byName.end()) return true;
      NewMember& m = found[it->second];
      const FILETIME memberTime = MemberFileTime(h);
      m.keepOld = m.directory || c.overwrite == lha::Overwrite::kNever ||
                  (c.overwrite == lha::Overwrite::kWhenNewer && CompareFileTime(&m.writeTime, &memberTime) <= 0);
      return m.keepOld;
    };
    if (const int copied = CopyMembers(c.archive, out, keep, &members)) return Fail(temp, out, copied);
  }
  for (const NewMember& m : found) {
    if (m.keepOld) continue;
    lha::Header h;
    h.name = m.name;
    h.level = c.headerLevel;
    h.method = MethodName(c.method);
    h.mtime = MemberSeconds(m.writeTime, h.level);
    h.attribute = uint8_t(m.attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                         FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_DIRECTORY));
    bool written;
    if (m.directory) {
      written = lha::WriteMember(h, nullptr, out);
    } else {
      FileSource data(m.diskPath);
      if (!data.IsOpen()) return Fail(temp, out, kCannotWrite);
      written = lha::WriteMember(h, &data, out);
    }
    if (!written) return Fail(temp, out, OutputFailure(out, kBadCommand));
    ++members;
    *log += "Frozen " + h.name + "\n";
  }
  if (const int finished = Finish(c.archive, temp, out, members)) return finished;
  if (c.verb == 'm') {
    // Moved: the files first, then the directories, deepest first.
    for (const NewMember& m : found)
      if (!m.keepOld && !m.directory) ExactDeleteFile(m.diskPath.c_str());
    for (auto it = found.rbegin(); it != found.rend(); ++it)
      if (!it->keepOld && it->directory) ExactRemoveDirectory(it->diskPath.c_str());
  }
  return 0;
}

int UnpackSelfExtracting(const lha::Command& c, std::string* log) {
  if (c.files.size() != 1) return kBadCommand;
  FileSource in(c.files[0]);
  uint64_t start = 0;
  if (!in.IsOpen() || !in.SeekArchiveStart(&start)) return kDamaged;
  std::string temp;
  if (!TempFileBeside(c.archive, &temp)) return kCannotWrite;
  FileSink out(temp);
  if (!out.IsOpen()) return WriteFailure(out.Error());
  char buf[65536];
  for (size_t got; (got = in.Read(buf, sizeof buf)) > 0;)
    if (!out.Write(buf, got)) return Fail(temp, out, WriteFailure(out.Error()));
  if (!out.Close() || !ExactMoveFileEx(temp.c_str(), c.archive.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    ExactDeleteFile(temp.c_str());
    return kCannotWrite;
  }
  *log += "Extracted the archive of " + c.files[0] + "\n";
  return 0;
}

int Delete(const lha::Command& c, std::string* log) {
  if (c.files.empty()) return kBadCommand;
  std::string temp;
  if (!TempFileBeside(c.archive, &temp)) return kCannotWrite;
  FileSink out(temp);
  if (!out.IsOpen()) return WriteFailure(out.Error());
  const archive_io::MemberChoice choice(c.files);
  int members = 0;
  const auto keep = [&](const lha::Header& h) {
    if (!choice.Chooses(h.name)) return true;
    *log += "Deleted " + h.name + "\n";
    return false;
  };
  if (const int copied = CopyMembers(c.archive, out, keep, &members)) return Fail(temp, out, copied);
  return Finish(c.archive, temp, out, members);
}

namespace {

// The members of the old archive into out, renamed by the rule; the count in *members.
int CopyRenamedMembers(const std::string& archive, FileSink& out, const lha::RenameRule& rule, int* members) {
  FileSource in(archive);
  uint64_t start = 0;
  if (!in.IsOpen() || !in.SeekArchiveStart(&start)) return kDamaged;
  // A self-extracting program keeps its code in front of the members.
  if (start && !(in.Seek(0) && bytes::CopyBytes(in, out, start) && in.Seek(start))) return OutputFailure(out, kDamaged);
  int renamed = 0;
  switch (lha::CopyRenamed(in, out, rule, members, &renamed)) {
    case lha::RenameCopy::kDone: return 0;
    case lha::RenameCopy::kNameTooLong: return kBadCommand;
    default: return OutputFailure(out, kDamaged);
  }
}

}  // namespace

// Two passes: the names are checked first, so that a refused rename leaves no trace.
int Rename(const lha::Command& c, std::string* log) {
  lha::RenameRule rule;
  if (!lha::MakeRenameRule(c.files, c.renameDirectory, &rule)) return kBadCommand;
  std::vector<lha::Header> headers;
  if (!ReadHeaders(c.archive, &headers)) return kDamaged;
  std::vector<std::string> names;
  for (const lha::Header& h : headers) names.push_back(h.name);
  switch (lha::CheckRename(names, rule)) {
    case lha::RenameCheck::kNoMember:
      *log += "No member " + rule.from + "\n";
      return kBadCommand;
    case lha::RenameCheck::kNameTaken:
      *log += "Already in the archive: " + rule.to + "\n";
      return kBadCommand;
    case lha::RenameCheck::kOk:
      break;
  }
  std::string temp;
  if (!TempFileBeside(c.archive, &temp)) return kCannotWrite;
  FileSink out(temp);
  if (!out.IsOpen()) return WriteFailure(out.Error());
  int members = 0;
  if (const int copied = CopyRenamedMembers(c.archive, out, rule, &members)) return Fail(temp, out, copied);
  if (const int finished = Finish(c.archive, temp, out, members)) return finished;
  *log += "Renamed " + rule.from + " -> " + rule.to + "\n";
  return 0;
}

}  // namespace unlha32

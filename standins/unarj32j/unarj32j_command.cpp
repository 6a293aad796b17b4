/*
 * Parses an UNARJ-style command line and either lists an archive's members or extracts the chosen
 * ones. Extract reads the archive twice: ReadMembers first checks every header and counts the
 * members for the progress display, then a second FileSource walks the headers again, decoding or
 * stepping over each member's data so the stream always stands at the next header. Each member's
 * result is collected; disk full, a directory that cannot be made, a write-protected target and a
 * damaged archive stop the whole run, while other failures only set the final result.
 */
#include "standins/unarj32j/unarj32j_command.h"

#include <windows.h>

#include <vector>

#include "core/dir_path.h"
#include "core/archive_members.h"
#include "core/archiver_words.h"
#include "core/arj_archive.h"
#include "core/sjis.h"
#include "core/zip_format.h"
#include "standins/archive_io/archive_files.h"
#include "standins/archive_io/member_choice.h"
#include "standins/archive_io/progress_window.h"
#include "standins/unarj32j/arj_members.h"
#include "standins/unlha32/file_stream.h"

namespace unarj32j {

namespace {

using namespace archive_io;

struct Command {
  char verb = 0;
  bool onlyNewer = false, progress = true;
  std::string archive, destination;
  std::vector<std::string> names;
};

// The first word must be one letter, lowered by the 0x20 bit so "E" reads 'e'; switches count only
// before the archive name, and unknown ones are ignored; a first word ending in a separator after
// the archive becomes the destination, every other word a member name.
bool Parse(const char* line, Command* c) {
  for (const std::string& w : archiver_words::Split(line ? line : "")) {
    if (!c->verb) {
      if (w.size() != 1) return false;
      c->verb = char(w[0] | 0x20);
    } else if (c->archive.empty() && w[0] == '-') {  // after the archive a name may start with '-'
      if (w == "-u") c->onlyNewer = true;
      if (w == "-c") c->onlyNewer = false;
      if (w == "-i") c->progress = false;
    } else if (c->archive.empty()) {
      c->archive = w;
    } else if (c->destination.empty() && c->names.empty() && archiver_words::EndsInSeparator(w)) {
      c->destination = w;
    } else {
      c->names.push_back(w);
    }
  }
  // Only e, x or l with an archive name make a valid command.
  return (c->verb == 'e' || c->verb == 'x' || c->verb == 'l') && !c->archive.empty();
}

// A write failure takes its code from the output file's own error; every other decoding failure is
// reported as bad data.
int DecodeCode(arj::DecodeResult r, const OutputFile& out) {
  switch (r) {
    case arj::DecodeResult::kOk:
      return 0;
    case arj::DecodeResult::kUnsupported:
      return kUnsupported;
    case arj::DecodeResult::kWriteFailed:
      return WriteErrorCode(out.Error());
    default:
      return kBadData;
  }
}

// Extracts the member whose data the archive stands at; the data are always read through.
int ExtractOne(unlha32::FileSource& archive, const arj::Member& m, const std::string& base, const std::string& target,
               const Command& c) {
  const FILETIME time = ModifiedTime(m);
  // Members that cannot be decoded, or with -u whose target is not older, still have their data
  // stepped over so the next header can be read; only the undecodable ones report kUnsupported.
  if (!arj::CanDecode(m) || (c.onlyNewer && ExistingIsNotOlder(target, time))) {
    if (!archive.Skip(m.compressedSize)) return kBadArchive;
    return arj::CanDecode(m) ? 0 : kUnsupported;
  }
  if (!MakeDirectories(base, target, false)) return kCannotMakeDirectory;
  if (archive_io::IsReadOnlyFile(target)) return kWriteProtected;
  ReplacingFile out;
  if (!out.Begin(target)) {
    const int code = WriteErrorCode(GetLastError());
    // The data are skipped even when the target cannot be opened; a failed skip wins as
    // kBadArchive, since the walk cannot go on.
    return archive.Skip(m.compressedSize) ? code : kBadArchive;
  }
  OutputSink sink(out);
  if (const int r = DecodeCode(arj::Decode(m, archive, sink), out)) return r;
  // The file is committed, with the member's time, only after the decode succeeded.
  return out.Commit(&time);
}

// The path below the destination a member goes to; empty when it would leave it.
std::string RelativeTarget(const arj::Member& m, bool withPaths) {
  // Without paths only the part after the last separator stays, e.g. "a\b\c.txt" gives "c.txt".
  std::string relative = zip::SafeRelativeName(m.name);
  if (relative.empty() || withPaths) return relative;
  const size_t sep = sjis::FindLastSeparator(relative);
  return sep == std::string::npos ? relative : relative.substr(sep + 1);
}

int Extract(const Command& c, std::string* log) {
  std::vector<arj::Member> listed;
  // The first pass rejects a damaged archive before anything is written and gives the total that
  // progress counts against.
  if (!ReadMembers(c.archive, &listed)) return kBadArchive;
  unlha32::FileSource archive(c.archive);
  arj::Member m;
  if (!archive.IsOpen() || !arj::ReadMainHeader(archive, &m)) return kCannotRead;
  const std::string base = dirpath::WithSeparator(c.destination);
  const bool withPaths = c.verb == 'x';
  const archive_io::MemberChoice choice(c.names);
  Progress progress(c.progress);
  int result = 0;
  // i counts every header, chosen or not, so progress advances against the full member count.
  for (size_t i = 0; arj::ReadMemberHeader(archive, &m) == arj::HeaderResult::kMember; ++i) {
    const std::string relative = RelativeTarget(m, withPaths);
    // Volume labels are never extracted, even when a name pattern matches them.
    const bool named = choice.Chooses(m.name) && m.fileType != arj::kTypeVolumeLabel;
    if (named && !progress.Step(m.name, i, listed.size())) return kStoppedByUser;
    if (named && relative.empty()) result = kBadArchive;  // a name that would leave the destination is written nowhere
    const std::string target = base + archive_members::DiskPath(relative);
    // Unchosen members, unsafe names and directories only have their data skipped; a chosen
    // directory is created, and only with paths.
    if (!named || relative.empty() || m.IsDirectory()) {
      if (named && !relative.empty() && withPaths && !MakeDirectories(base, target, true)) return kCannotMakeDirectory;
      if (!archive.Skip(m.compressedSize)) return kBadArchive;
      continue;
    }
    const int r = ExtractOne(archive, m, base, target, c);
    // These codes end the run at once; any other failure is kept as the result while later members
    // go on, so the last such failure is returned.
    if (r == kDiskFull || r == kCannotMakeDirectory || r == kWriteProtected || r == kBadArchive) return r;
    if (r) {
      result = r;
    } else {
      *log += "Extracting " + m.name + "\n";
    }
  }
  return result;
}

int List(const Command& c, std::string* log) {
  std::vector<arj::Member> members;
  if (!ReadMembers(c.archive, &members)) return kBadArchive;
  const archive_io::MemberChoice choice(c.names);
  // Listing uses only the headers from ReadMembers: one tab-separated line of name, original size
  // and compressed size per chosen member.
  for (const arj::Member& m : members) {
    if (choice.Chooses(m.name))
      *log += m.name + "\t" + std::to_string(m.originalSize) + "\t" + std::to_string(m.compressedSize) + "\n";
  }
  return 0;
}

}  // namespace

int RunCommand(const char* commandLine, std::string* log) {
  Command c;
  if (!Parse(commandLine, &c)) return kBadCommand;
  return c.verb == 'l' ? List(c, log) : Extract(c, log);
}

}  // namespace unarj32j

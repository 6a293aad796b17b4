/*
 * Runs one command line of the LHA library and holds the helpers its commands share. RunCommand
 * parses the line into an lha::Command and passes it to the function for its verb letter, whose
 * return value becomes the result code. The other helpers turn member times between Unix seconds
 * and FILETIME by header level, read headers with UTF-16 names, choose a write failure's code and
 * make a temporary file beside a target.
 */
#include "standins/unlha32/unlha32_command.h"

#include "framework/w_exact.h"

#include "core/sjis.h"

namespace unlha32 {

namespace {

// 100-nanosecond steps from 1601-01-01 to 1970-01-01.
constexpr uint64_t kUnixEpoch = 116444736000000000ULL;

// Each second is 10,000,000 steps of 100 ns, then shifted by the epoch, so 0 seconds gives exactly
// kUnixEpoch; the low and high halves fill the two DWORDs.
FILETIME FileTimeOf(uint64_t seconds) {
  const uint64_t t = seconds * 10000000ULL + kUnixEpoch;
  return FILETIME{DWORD(t), DWORD(t >> 32)};
}

uint64_t SecondsOf(const FILETIME& ft) {
  const uint64_t t = (uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  // Times at or before 1970 give 0 instead of wrapping around; parts of a second are dropped.
  return t > kUnixEpoch ? (t - kUnixEpoch) / 10000000ULL : 0;
}

}  // namespace

int RunCommand(const char* commandLine, std::string* log) {
  lha::Command c;
  if (!lha::ParseCommand(commandLine ? commandLine : "", &c)) return kBadCommand;
  switch (c.verb) {
    case 'x':
    case 'e':
      // "e" extracts like "x" but drops every directory part of the names.
      if (c.verb == 'e') c.withPaths = false;
      return Extract(c, log);
    case 'a':
    case 'u':
    case 'm':
      return Update(c, log);
    case 'd':
      return Delete(c, log);
    case 'n':
      return Rename(c, log);
    case 's':
      return MakeSelfExtracting(c, log);
    case 'j':
      return UnpackSelfExtracting(c, log);
    case 'l':
    case 'v':
      return List(c, log);
    case 't':
      // Mode 2 decodes every member to its CRC as well as reading every header.
      return CheckArchive(c.archive, 2) ? 0 : kDamaged;
    default:
      return kBadCommand;
  }
}


lha::ReadStatus ReadMemberHeader(bytes::Source& in, lha::Header* h, std::string* raw) {
  const lha::ReadStatus status = lha::ReadHeader(in, h, raw);
  // The name is rebuilt only for a header actually read that carries UTF-16 parts.
  if (status == lha::ReadStatus::kHeader && (h->hasWideDirectory || h->hasWideFile))
    h->name = lha::NameWithWideParts(
        *h, [](const std::u16string& wide) { return ExactFromWide(std::wstring(wide.begin(), wide.end())); });
  return status;
}

FILETIME MemberFileTime(const lha::Header& h) {
  const FILETIME t = FileTimeOf(h.mtime);
  if (h.level >= 2) return t;  // levels 2 and 3 keep UTC seconds
  FILETIME utc;
  // Levels 0 and 1 hold local time, taken here to UTC; if that conversion fails the unconverted
  // time is used.
  return LocalFileTimeToFileTime(&t, &utc) ? utc : t;
}

uint32_t MemberSeconds(const FILETIME& utc, int level) {
  if (level >= 2) return uint32_t(SecondsOf(utc));
  FILETIME local;
  // The reverse of MemberFileTime: UTC goes to local for levels 0 and 1, falling back to UTC on
  // failure.
  return uint32_t(SecondsOf(FileTimeToLocalFileTime(&utc, &local) ? local : utc));
}

int WriteFailure(DWORD error) {
  return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ? kDiskFull : kCannotWrite;
}

bool TempFileBeside(const std::string& path, std::string* temp) {
  const size_t sep = sjis::FindLastSeparator(path);
  // The directory keeps its trailing separator, so "C:\a\b.lzh" gives "C:\a\"; a bare name gives
  // ".".
  const std::string dir = sep == std::string::npos ? "." : path.substr(0, sep + 1);
  *temp = ExactTempFileIn(dir, "lha");
  // An empty name from ExactTempFileIn means no file could be made.
  return !temp->empty();
}

}  // namespace unlha32

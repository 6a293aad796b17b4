// The entry points of the stand-in UNARJ32J.DLL, with the calling convention and names the
// archiver libraries publish. TOVAK_UNARJ32J_VERSION lowers the version reported and
// TOVAK_UNARJ32J_BUSY=1 makes it report being busy, so that the filer's refusals can be tried.
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/archive_entry_record.h"
#include "core/arj_archive.h"
#include "core/sjis.h"
#include "standins/archive_io/library_env.h"
#include "standins/unarj32j/arj_members.h"
#include "standins/unarj32j/unarj32j_command.h"

namespace {

constexpr WORD kVersion = 100;  // 1.00

// An open handle's state: the members read once when it is opened, the pattern a search matches,
// and next, the index FindFrom resumes from.
struct OpenArchive {
  std::vector<arj::Member> members;
  std::string pattern;
  size_t next = 0;
};

const char* MethodText(uint8_t method) {
  static const char* const kTexts[] = {"Stored", "Method1", "Method2", "Method3", "Method4"};
  // A method number past the table, e.g. 7, reads "Unknown".
  return method < sizeof kTexts / sizeof kTexts[0] ? kTexts[method] : "Unknown";
}

void FillRecord(const arj::Member& m, ArchiveEntryRecord* r) {
  memset(r, 0, sizeof *r);
  r->originalSize = m.originalSize;
  r->compressedSize = m.compressedSize;
  r->crc = m.crc;
  r->flag = m.flags;
  r->osType = m.hostOs;
  // Ratio in tenths of a percent: 250 bytes packed from 1000 give 250; an empty member gives 0,
  // and 100 bytes packed from 1 give 100000, clamped to 65535.
  const uint64_t ratio = m.originalSize ? uint64_t(m.compressedSize) * 1000 / m.originalSize : 0;
  r->ratio = uint16_t(ratio > 0xFFFF ? 0xFFFF : ratio);
  WORD date = 0, time = 0;
  unarj32j::DosModified(m, &date, &time);
  r->dosDate = date;
  r->dosTime = time;
  sjis::CopyBounded(r->fileName, sizeof r->fileName, m.name);
  // The attribute text tells only directory or not.
  sjis::CopyBounded(r->attribute, sizeof r->attribute, m.IsDirectory() ? "d---" : "---A");
  sjis::CopyBounded(r->method, sizeof r->method, MethodText(m.method));
}

// A null handle gives -1; otherwise the search continues from a->next, and a record is filled only
// when the caller passed one.
int FindFrom(OpenArchive* a, ArchiveEntryRecord* record) {
  if (!a) return -1;
  return archive_io::FindMatching(a->members, a->pattern, &a->next, [](const arj::Member& m) { return m.name; },
                                  [&](const arj::Member& m, const std::string&) {
                                    if (record) FillRecord(m, record);
                                  });
}

}  // namespace

extern "C" {

int WINAPI Unarj(HWND, LPCSTR commandLine, LPSTR output, DWORD outputSize) {
  return archive_io::RunWithOutput(unarj32j::RunCommand, commandLine, output, outputSize);
}

WORD WINAPI UnarjGetVersion() { return archive_io::ReportedVersion("TOVAK_UNARJ32J_VERSION", kVersion); }

BOOL WINAPI UnarjGetRunning() { return archive_io::ReportedBusy("TOVAK_UNARJ32J_BUSY"); }

BOOL WINAPI UnarjGetBackGroundMode() { return archive_io::BackgroundMode(); }

BOOL WINAPI UnarjSetBackGroundMode(BOOL mode) { return archive_io::SetBackgroundMode(mode); }

BOOL WINAPI UnarjCheckArchive(LPCSTR path, int) {
  std::vector<arj::Member> members;
  // The check only walks the headers; the mode argument is not used and no data are decoded.
  return path && unarj32j::ReadMembers(path, &members);
}

BOOL WINAPI UnarjConfigDialog(HWND, LPSTR buffer, int) { return archive_io::NoConfigDialog(buffer); }

HANDLE WINAPI UnarjOpenArchive(HWND, LPCSTR path, DWORD) {
  auto a = std::make_unique<OpenArchive>();
  // On failure the unique_ptr frees the state; on success the caller owns it as the handle until
  // UnarjCloseArchive.
  if (!path || !unarj32j::ReadMembers(path, &a->members)) return nullptr;
  return a.release();
}

int WINAPI UnarjCloseArchive(HANDLE archive) { return archive_io::CloseOpened<OpenArchive>(archive); }

int WINAPI UnarjFindFirst(HANDLE archive, LPCSTR pattern, ArchiveEntryRecord* record) {
  return archive_io::StartFind<OpenArchive>(archive, pattern, record, FindFrom);
}

int WINAPI UnarjFindNext(HANDLE archive, ArchiveEntryRecord* record) {
  // Continues from where the last find on this handle stopped.
  return FindFrom(static_cast<OpenArchive*>(archive), record);
}

}  // extern "C"

// The entry points of the stand-in UNRAR32.DLL, with the calling convention and names the
// archiver libraries publish. TOVAK_UNRAR32_VERSION lowers
// the version reported and TOVAK_UNRAR32_BUSY=1 makes it report being busy.
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/archive_entry_record.h"
#include "core/sjis.h"
#include "standins/archive_io/library_env.h"
#include "standins/unrar32/rar_members.h"
#include "standins/unrar32/unrar32_command.h"

namespace {

constexpr WORD kVersion = 100;  // 1.00

// State behind the HANDLE the filer receives, from UnrarOpenArchive to UnrarCloseArchive: members
// read once, plus the pattern and cursor FindFirst and FindNext share.
struct OpenArchive {
  std::vector<unrar32::Member> members;
  std::string pattern;
  // Its address goes to FindMatching, so each FindNext resumes where the previous call stopped.
  size_t next = 0;
};

// Saturates rather than wraps: a 5 GiB member reports 0xFFFFFFFF, not the 1 GiB its low 32 bits
// hold.
uint32_t Clamp32(uint64_t v) { return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(v); }

void FillRecord(const unrar32::Member& m, const std::string& name, ArchiveEntryRecord* r) {
  // Fields not set below, and the DOS date and time when conversion fails, stay zero.
  memset(r, 0, sizeof *r);
  const uint64_t size = m.listed.size;
  r->originalSize = Clamp32(size);
  r->compressedSize = Clamp32(m.packedSize);
  r->crc = m.crc;
  r->osType = m.hostOs;
  // Packed size in thousandths of the original, capped at 0xFFFF: 250 packed of 1000 gives 250; an
  // empty member gives 0, avoiding a division by zero.
  r->ratio = size ? uint16_t(m.packedSize * 1000 / size > 0xFFFF ? 0xFFFF : m.packedSize * 1000 / size) : 0;
  FILETIME local;
  // The listed time goes to local time first, since DOS dates carry no time zone.
  if (FileTimeToLocalFileTime(&m.listed.time, &local)) FileTimeToDosDateTime(&local, &r->dosDate, &r->dosTime);
  sjis::CopyBounded(r->fileName, sizeof r->fileName, archive_io::RecordName(name, m.listed.directory));
  sjis::CopyBounded(r->attribute, sizeof r->attribute, m.listed.directory ? "d---" : "---A");
  sjis::CopyBounded(r->method, sizeof r->method, m.stored ? "Stored" : "Packed");
}

int FindFrom(OpenArchive* a, ArchiveEntryRecord* record) {
  if (!a) return -1;
  // Members are matched by their Shift-JIS names, and the record is filled only when the caller
  // passed one.
  return archive_io::FindMatching(a->members, a->pattern, &a->next, unrar32::ShiftJisName,
                                  [&](const unrar32::Member& m, const std::string& name) {
                                    if (record) FillRecord(m, name, record);
                                  });
}

}  // namespace

extern "C" {

int WINAPI Unrar(HWND, LPCSTR commandLine, LPSTR output, DWORD outputSize) {
  return archive_io::RunWithOutput(unrar32::RunCommand, commandLine, output, outputSize);
}

WORD WINAPI UnrarGetVersion() { return archive_io::ReportedVersion("TOVAK_UNRAR32_VERSION", kVersion); }

BOOL WINAPI UnrarGetRunning() { return archive_io::ReportedBusy("TOVAK_UNRAR32_BUSY"); }

BOOL WINAPI UnrarGetBackGroundMode() { return archive_io::BackgroundMode(); }

BOOL WINAPI UnrarSetBackGroundMode(BOOL mode) { return archive_io::SetBackgroundMode(mode); }

BOOL WINAPI UnrarCheckArchive(LPCSTR path, int) {
  // The first member is enough: listing a solid archive decodes all of it.
  return path && archive_io::ProbeWithLibrary(archive_io::LibraryFormat::kRar, path) == 0;
}

BOOL WINAPI UnrarConfigDialog(HWND, LPSTR buffer, int) { return archive_io::NoConfigDialog(buffer); }

HANDLE WINAPI UnrarOpenArchive(HWND, LPCSTR path, DWORD) {
  auto a = std::make_unique<OpenArchive>();
  // On failure the unique_ptr frees the state and the caller gets null; on success the handle owns
  // it until UnrarCloseArchive.
  if (!unrar32::ReadMembers(path, &a->members)) return nullptr;
  return a.release();
}

int WINAPI UnrarCloseArchive(HANDLE archive) { return archive_io::CloseOpened<OpenArchive>(archive); }

int WINAPI UnrarFindFirst(HANDLE archive, LPCSTR pattern, ArchiveEntryRecord* record) {
  return archive_io::StartFind<OpenArchive>(archive, pattern, record, FindFrom);
}

int WINAPI UnrarFindNext(HANDLE archive, ArchiveEntryRecord* record) {
  return FindFrom(static_cast<OpenArchive*>(archive), record);
}

}  // extern "C"

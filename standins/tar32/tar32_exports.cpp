// The entry points of the stand-in TAR32.DLL, with the calling convention and names the
// archiver libraries publish. The version reported can be lowered with the environment
// variable TOVAK_TAR32_VERSION, and TOVAK_TAR32_BUSY=1 makes it report being busy, so that
// the filer's refusals can be tried.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "core/archive_entry_record.h"
#include "core/sjis.h"
#include "standins/archive_io/byte_stream.h"
#include "standins/archive_io/library_archive.h"
#include "standins/archive_io/library_env.h"
#include "core/tar_archive.h"
#include "standins/tar32/tar32_command.h"

namespace {

constexpr WORD kVersion = 100;  // 1.00

struct OpenArchive {
  tar::Listing listing;
  std::string pattern;
  size_t next = 0;
};

void FillRecord(const tar::Member& m, ArchiveEntryRecord* r) {
  memset(r, 0, sizeof *r);
  const uint32_t size = m.size > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(m.size);
  r->originalSize = size;
  r->compressedSize = size;  // stored, not compressed
  r->ratio = size ? 1000 : 0;
  const uint64_t t = m.mtime * 10000000ULL + 116444736000000000ULL;
  FILETIME utc{DWORD(t), DWORD(t >> 32)}, local;
  if (FileTimeToLocalFileTime(&utc, &local)) FileTimeToDosDateTime(&local, &r->dosDate, &r->dosTime);
  // Directories end in '/', the way listings tell them from files.
  sjis::CopyBounded(r->fileName, sizeof r->fileName, m.directory ? m.name + "/" : m.name);
  sjis::CopyBounded(r->attribute, sizeof r->attribute, m.directory ? "d---" : "---A");
  sjis::CopyBounded(r->method, sizeof r->method, "ustar");
}

int FindFrom(OpenArchive* a, ArchiveEntryRecord* record) {
  if (!a) return -1;
  return archive_io::FindMatching(a->listing.members, a->pattern, &a->next, [](const tar::Member& m) { return m.name; },
                                  [&](const tar::Member& m, const std::string&) {
                                    if (record) FillRecord(m, record);
                                  });
}

}  // namespace

extern "C" {

int WINAPI Tar(HWND, LPCSTR commandLine, LPSTR output, DWORD outputSize) {
  return archive_io::RunWithOutput(tar32::RunCommand, commandLine, output, outputSize);
}

WORD WINAPI TarGetVersion() { return archive_io::ReportedVersion("TOVAK_TAR32_VERSION", kVersion); }

BOOL WINAPI TarGetRunning() { return archive_io::ReportedBusy("TOVAK_TAR32_BUSY"); }

BOOL WINAPI TarGetBackGroundMode() { return archive_io::BackgroundMode(); }

BOOL WINAPI TarSetBackGroundMode(BOOL mode) { return archive_io::SetBackgroundMode(mode); }

BOOL WINAPI TarCheckArchive(LPCSTR path, int) {
  // The first member is enough: the whole of a large compressed archive is not decoded twice.
  bool empty = false;
  if (!path || archive_io::ProbeWithLibrary(archive_io::LibraryFormat::kTar, path, &empty) != 0) return FALSE;
  // An archive without members is all zeros: a disk image that begins with zero blocks is none.
  archive_io::ByteStream stream;
  return !empty || (stream.Open(path) && stream.RestIsZero());
}

BOOL WINAPI TarConfigDialog(HWND, LPSTR buffer, int) { return archive_io::NoConfigDialog(buffer); }

HANDLE WINAPI TarOpenArchive(HWND, LPCSTR path, DWORD) {
  OpenArchive* a = new OpenArchive;
  if (!path || tar32::ListArchive(path, &a->listing) != 0) {
    delete a;
    return nullptr;
  }
  return a;
}

int WINAPI TarCloseArchive(HANDLE archive) { return archive_io::CloseOpened<OpenArchive>(archive); }

int WINAPI TarFindFirst(HANDLE archive, LPCSTR pattern, ArchiveEntryRecord* record) {
  return archive_io::StartFind<OpenArchive>(archive, pattern, record, FindFrom);
}

int WINAPI TarFindNext(HANDLE archive, ArchiveEntryRecord* record) {
  // A slow library, for the tests of the filer's progress display.
  if (const int stepMs = archive_io::EnvNumber("TOVAK_TAR32_STEP_MS", 0)) Sleep(DWORD(stepMs));
  return FindFrom(static_cast<OpenArchive*>(archive), record);
}

}  // extern "C"

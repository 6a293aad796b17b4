// The entry points of the stand-in CAB32.DLL, with the calling convention and names the
// archiver libraries publish. TOVAK_CAB32_VERSION lowers the version reported and
// TOVAK_CAB32_BUSY=1 makes it report being busy, so that the filer's refusals can be tried.
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/archive_entry_record.h"
#include "core/cab_format.h"
#include "core/sjis.h"
#include "standins/archive_io/library_env.h"
#include "standins/archive_io/archive_files.h"
#include "standins/cab32/cab32_command.h"

namespace {

constexpr WORD kVersion = 100;  // 1.00

// The state behind a handle from CabOpenArchive: the cabinet's tables, read once, and the search
// that CabFindFirst starts and CabFindNext continues.
struct OpenArchive {
  cab::Cabinet cabinet;
  std::string pattern;
  // The position in cabinet.files where the search resumes; it is passed by address to
  // FindMatching, so successive finds on one handle share it.
  size_t next = 0;
};

// False for a null path, a file that cannot be opened, or tables that ReadCabinet rejects.
bool ReadTables(const char* path, cab::Cabinet* cabinet) {
  if (!path) return false;
  archive_io::FileSource source(path);
  return source.IsOpen() && cab::ReadCabinet(source, cabinet);
}

const char* MethodName(uint16_t type) {
  switch (type) {
    case cab::kNone: return "None";
    case cab::kMsZip: return "MSZIP";
    case cab::kQuantum: return "Quantum";
    // Any folder type other than the three named cases is reported as LZX.
    default: return "LZX";
  }
}

// Compressed sizes are per folder, not per file: each file shows its own size.
void FillRecord(const cab::Cabinet& cabinet, const cab::File& f, const std::string& name, ArchiveEntryRecord* r) {
  memset(r, 0, sizeof *r);
  r->originalSize = f.size;
  r->compressedSize = f.size;
  // With both sizes equal, the ratio is 1000 for any non-empty file and 0 for an empty one.
  r->ratio = f.size ? 1000 : 0;
  r->dosDate = f.dosDate;
  r->dosTime = f.dosTime;
  sjis::CopyBounded(r->fileName, sizeof r->fileName, name);
  sjis::CopyBounded(r->attribute, sizeof r->attribute, "---A");
  // f.folder indexes cabinet.folders, so the method shown is the compression type of the folder
  // holding the file.
  sjis::CopyBounded(r->method, sizeof r->method, MethodName(cabinet.folders[f.folder].Type()));
}

// A null handle gives -1; otherwise the files are matched against the saved pattern by their
// Shift-JIS names, and a record is filled only when the caller passed one.
int FindFrom(OpenArchive* a, ArchiveEntryRecord* record) {
  if (!a) return -1;
  return archive_io::FindMatching(a->cabinet.files, a->pattern, &a->next, cab32::ShiftJisName,
                                  [&](const cab::File& f, const std::string& name) {
                                    if (record) FillRecord(a->cabinet, f, name, record);
                                  });
}

}  // namespace

extern "C" {

int WINAPI Cab(HWND, LPCSTR commandLine, LPSTR output, DWORD outputSize) {
  return archive_io::RunWithOutput(cab32::RunCommand, commandLine, output, outputSize);
}

WORD WINAPI CabGetVersion() { return archive_io::ReportedVersion("TOVAK_CAB32_VERSION", kVersion); }

BOOL WINAPI CabGetRunning() { return archive_io::ReportedBusy("TOVAK_CAB32_BUSY"); }

BOOL WINAPI CabGetBackGroundMode() { return archive_io::BackgroundMode(); }

BOOL WINAPI CabSetBackGroundMode(BOOL mode) { return archive_io::SetBackgroundMode(mode); }

// The tables are parsed into a cabinet that is thrown away; the answer is only whether the parse
// succeeded.
BOOL WINAPI CabCheckArchive(LPCSTR path, int) {
  cab::Cabinet cabinet;
  return ReadTables(path, &cabinet);
}

BOOL WINAPI CabConfigDialog(HWND, LPSTR buffer, int) { return archive_io::NoConfigDialog(buffer); }

// The handle is the OpenArchive itself. If the tables cannot be read, unique_ptr frees it and null
// is returned; otherwise release hands it to the caller.
HANDLE WINAPI CabOpenArchive(HWND, LPCSTR path, DWORD) {
  auto a = std::make_unique<OpenArchive>();
  if (!ReadTables(path, &a->cabinet)) return nullptr;
  return a.release();
}

int WINAPI CabCloseArchive(HANDLE archive) { return archive_io::CloseOpened<OpenArchive>(archive); }

int WINAPI CabFindFirst(HANDLE archive, LPCSTR pattern, ArchiveEntryRecord* record) {
  return archive_io::StartFind<OpenArchive>(archive, pattern, record, FindFrom);
}

// The handle is cast back to the OpenArchive that CabOpenArchive returned; a null one reaches
// FindFrom's -1.
int WINAPI CabFindNext(HANDLE archive, ArchiveEntryRecord* record) {
  return FindFrom(static_cast<OpenArchive*>(archive), record);
}

}  // extern "C"

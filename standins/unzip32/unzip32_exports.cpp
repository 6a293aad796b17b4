// The entry points of the stand-in UNZIP32.DLL, with the calling convention and names the
// archiver libraries publish. TOVAK_UNZIP32_VERSION lowers the version reported and
// TOVAK_UNZIP32_BUSY=1 makes it report being busy, so that the filer's refusals can be tried.
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/archive_entry_record.h"
#include "core/sjis.h"
#include "standins/archive_io/library_env.h"
#include "standins/archive_io/archive_files.h"
#include "standins/archive_io/zip_names.h"
#include "standins/unzip32/unzip32_command.h"

namespace {

constexpr WORD kVersion = 600;  // 6.00

// State behind the returned HANDLE: the directory read once at open, plus the pattern and cursor
// the find calls share.
struct OpenArchive {
  std::vector<zip::Entry> entries;
  std::string pattern;
  size_t next = 0;
};

bool ReadEntries(const char* path, std::vector<zip::Entry>* entries) {
  // A null path fails before any file is opened.
  if (!path) return false;
  archive_io::FileSource source(path);
  return source.IsOpen() && zip::ReadDirectory(source, entries);
}

// Saturates: a compressed size of 5 GiB reports 0xFFFFFFFF rather than wrapping to 1 GiB.
uint32_t Clamp32(uint64_t v) { return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(v); }

void FillRecord(const zip::Entry& e, const std::string& name, ArchiveEntryRecord* r) {
  // Every field not set below stays zero.
  memset(r, 0, sizeof *r);
  r->originalSize = Clamp32(e.size);
  r->compressedSize = Clamp32(e.compressedSize);
  r->crc = e.crc;
  r->flag = e.flags;
  // The high byte of the ZIP version-made-by field is the host system code.
  r->osType = e.madeBy >> 8;
  // Thousandths again: 400 compressed of 1000 gives 400; a zero size gives 0, and the result is
  // capped at 0xFFFF.
  r->ratio = e.size ? uint16_t(e.compressedSize * 1000 / e.size > 0xFFFF ? 0xFFFF : e.compressedSize * 1000 / e.size) : 0;
  // The DOS date and time are passed on exactly as stored, with no time-zone conversion.
  r->dosDate = e.dosDate;
  r->dosTime = e.dosTime;
  sjis::CopyBounded(r->fileName, sizeof r->fileName, archive_io::RecordName(name, e.IsDirectory()));
  sjis::CopyBounded(r->attribute, sizeof r->attribute, e.IsDirectory() ? "d---" : "---A");
  // Any method other than stored and deflate is listed as Unknown, including those RunCommand
  // extracts through libarchive.
  sjis::CopyBounded(r->method, sizeof r->method, e.method == zip::kStored ? "Stored" : e.method == zip::kDeflated ? "Deflate" : "Unknown");
}

int FindFrom(OpenArchive* a, ArchiveEntryRecord* record) {
  // A null handle gives -1 rather than a dereference.
  if (!a) return -1;
  return archive_io::FindMatching(a->entries, a->pattern, &a->next,
                                  [](const zip::Entry& e) { return archive_io::ShiftJisName(e); },
                                  [&](const zip::Entry& e, const std::string& name) {
                                    if (record) FillRecord(e, name, record);
                                  });
}

}  // namespace

extern "C" {

int WINAPI UnZip(HWND, LPCSTR commandLine, LPSTR output, DWORD outputSize) {
  return archive_io::RunWithOutput(unzip32::RunCommand, commandLine, output, outputSize);
}

WORD WINAPI UnZipGetVersion() { return archive_io::ReportedVersion("TOVAK_UNZIP32_VERSION", kVersion); }

BOOL WINAPI UnZipGetRunning() { return archive_io::ReportedBusy("TOVAK_UNZIP32_BUSY"); }

BOOL WINAPI UnZipGetBackGroundMode() { return archive_io::BackgroundMode(); }

BOOL WINAPI UnZipSetBackGroundMode(BOOL mode) { return archive_io::SetBackgroundMode(mode); }

BOOL WINAPI UnZipCheckArchive(LPCSTR path, int) {
  // The whole directory is read and then discarded; only whether the read succeeded is answered.
  std::vector<zip::Entry> entries;
  return ReadEntries(path, &entries);
}

BOOL WINAPI UnZipConfigDialog(HWND, LPSTR buffer, int) { return archive_io::NoConfigDialog(buffer); }

HANDLE WINAPI UnZipOpenArchive(HWND, LPCSTR path, DWORD) {
  auto a = std::make_unique<OpenArchive>();
  // Failure frees the state through the unique_ptr and returns null; success hands ownership to
  // the handle until UnZipCloseArchive.
  if (!ReadEntries(path, &a->entries)) return nullptr;
  return a.release();
}

int WINAPI UnZipCloseArchive(HANDLE archive) { return archive_io::CloseOpened<OpenArchive>(archive); }

int WINAPI UnZipFindFirst(HANDLE archive, LPCSTR pattern, ArchiveEntryRecord* record) {
  return archive_io::StartFind<OpenArchive>(archive, pattern, record, FindFrom);
}

int WINAPI UnZipFindNext(HANDLE archive, ArchiveEntryRecord* record) {
  // Continues the search UnZipFindFirst started, with the pattern and cursor kept in the state.
  return FindFrom(static_cast<OpenArchive*>(archive), record);
}

}  // extern "C"

// The entry points of the stand-in UNLHA32.DLL, with the calling convention and names the
// archiver libraries publish. TOVAK_UNLHA32_VERSION lowers the version reported and
// TOVAK_UNLHA32_BUSY=1 makes it report being busy, so that the filer's refusals can be tried.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/archive_entry_record.h"
#include "core/sjis.h"
#include "standins/archive_io/library_env.h"
#include "standins/unlha32/unlha32_command.h"

namespace {

constexpr WORD kVersion = 200;  // 2.00

// Headers are read once when the archive is opened; next indexes the header the following search
// starts from.
struct OpenArchive {
  std::vector<lha::Header> headers;
  std::string pattern;
  size_t next = 0;
};

// One flag per position, '-' where the bit is clear: read-only and archive give "R--A".
std::string AttributeText(uint8_t a) {
  std::string text = "----";
  if (a & FILE_ATTRIBUTE_READONLY) text[0] = 'R';
  if (a & FILE_ATTRIBUTE_HIDDEN) text[1] = 'H';
  if (a & FILE_ATTRIBUTE_SYSTEM) text[2] = 'S';
  if (a & FILE_ATTRIBUTE_ARCHIVE) text[3] = 'A';
  return text;
}

void FillRecord(const lha::Header& h, ArchiveEntryRecord* r) {
  memset(r, 0, sizeof *r);
  // Sizes above 32 bits are clamped to 0xFFFFFFFF because the record's fields are 32-bit.
  r->originalSize = h.originalSize > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(h.originalSize);
  r->compressedSize = h.compressedSize > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(h.compressedSize);
  r->crc = h.crc;
  r->osType = 0;
  // Ratio in thousandths of compressed over original, capped at 65535: 400 of 1000 bytes gives
  // 400; an empty member gives 0.
  r->ratio = h.originalSize ? uint16_t(h.compressedSize * 1000 / h.originalSize > 65535
                                           ? 65535 : h.compressedSize * 1000 / h.originalSize)
                            : 0;
  // MemberFileTime gives UTC, taken back to local for the DOS date and time; if that fails they
  // stay zero from the memset.
  const FILETIME utc = unlha32::MemberFileTime(h);
  FILETIME local;
  if (FileTimeToLocalFileTime(&utc, &local)) FileTimeToDosDateTime(&local, &r->dosDate, &r->dosTime);
  // Directories end in '\', the way listings tell them from files.
  const std::string name = sjis::Replaced(h.name, '/', '\\');
  sjis::CopyBounded(r->fileName, sizeof r->fileName, h.IsDirectory() ? name + "\\" : name);
  sjis::CopyBounded(r->attribute, sizeof r->attribute, AttributeText(h.attribute));
  sjis::CopyBounded(r->method, sizeof r->method, h.method);
}

// Scans from a->next for a header whose backslashed name the pattern takes; 0 with the record
// filled, or -1 for a null handle or when no header is left.
int FindFrom(OpenArchive* a, ArchiveEntryRecord* record) {
  if (!a) return -1;
  for (; a->next < a->headers.size(); ++a->next) {
    const lha::Header& h = a->headers[a->next];
    if (!archive_io::PatternTakes(a->pattern, sjis::Replaced(h.name, '/', '\\'))) continue;
    if (record) FillRecord(h, record);
    // The return skips the loop's increment, so next is moved past the match here for the
    // following call.
    ++a->next;
    return 0;
  }
  return -1;
}

}  // namespace

extern "C" {

int WINAPI Unlha(HWND, LPCSTR commandLine, LPSTR output, DWORD outputSize) {
  return archive_io::RunWithOutput(unlha32::RunCommand, commandLine, output, outputSize);
}

WORD WINAPI UnlhaGetVersion() { return archive_io::ReportedVersion("TOVAK_UNLHA32_VERSION", kVersion); }

BOOL WINAPI UnlhaGetRunning() { return archive_io::ReportedBusy("TOVAK_UNLHA32_BUSY"); }

BOOL WINAPI UnlhaGetBackGroundMode() { return archive_io::BackgroundMode(); }

BOOL WINAPI UnlhaSetBackGroundMode(BOOL mode) { return archive_io::SetBackgroundMode(mode); }

// A null path is reported as not an archive.
BOOL WINAPI UnlhaCheckArchive(LPCSTR path, int mode) { return path && unlha32::CheckArchive(path, mode); }

BOOL WINAPI UnlhaConfigDialog(HWND, LPSTR buffer, int) { return archive_io::NoConfigDialog(buffer); }

HANDLE WINAPI UnlhaOpenArchive(HWND, LPCSTR path, DWORD) {
  OpenArchive* a = new OpenArchive;
  // An archive whose headers do not all read gives no handle; the half-built object is freed.
  if (!path || !unlha32::ReadHeaders(path, &a->headers)) {
    delete a;
    return nullptr;
  }
  return a;
}

int WINAPI UnlhaCloseArchive(HANDLE archive) { return archive_io::CloseOpened<OpenArchive>(archive); }

int WINAPI UnlhaFindFirst(HANDLE archive, LPCSTR pattern, ArchiveEntryRecord* record) {
  return archive_io::StartFind<OpenArchive>(archive, pattern, record, FindFrom);
}

int WINAPI UnlhaFindNext(HANDLE archive, ArchiveEntryRecord* record) {
  // The handle is cast directly; a null one gives -1 inside FindFrom.
  return FindFrom(static_cast<OpenArchive*>(archive), record);
}

}  // extern "C"

/*
 * Loads the two ZIP libraries from the build output and calls their exports by name. Each export
 * is looked up with GetProcAddress on every call. The command entries get a 4096-byte message
 * buffer that is then thrown away. A listing opens the archive, walks its members with the
 * find-first and find-next pair, and closes it. A missing export gives -1, false or an empty list
 * rather than a call through null.
 */
#include "tests/win/ziplib/zip_libraries.h"

#include "tests/support/scratch.h"

namespace ziplib_test {

namespace {

template <typename Fn>
Fn Proc(HMODULE module, const char* name) {
  // A missing export comes back as a null pointer of the requested function type.
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

using CommandFn = int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD);

int Run(HMODULE module, const char* name, const std::string& commandLine) {
  const auto command = Proc<CommandFn>(module, name);
  char output[4096] = {};
  // Returns -1 when the library lacks the export.
  return command ? command(nullptr, commandLine.c_str(), output, sizeof output) : -1;
}

}  // namespace

ZipLibraries::ZipLibraries()
    : unzip_(LoadLibraryA(test_support::BuildOutput("standins\\UNZIP32.DLL").c_str())),
      zip_(LoadLibraryA(test_support::BuildOutput("standins\\ZIP32J.DLL").c_str())) {}

ZipLibraries::~ZipLibraries() {
  if (unzip_) FreeLibrary(unzip_);
  if (zip_) FreeLibrary(zip_);
}

int ZipLibraries::UnZip(const std::string& commandLine) { return Run(unzip_, "UnZip", commandLine); }
int ZipLibraries::Zip(const std::string& commandLine) { return Run(zip_, "Zip", commandLine); }

bool ZipLibraries::CheckArchive(const std::string& archive) {
  const auto check = Proc<BOOL(WINAPI*)(LPCSTR, int)>(unzip_, "UnZipCheckArchive");
  return check && check(archive.c_str(), 1);
}

std::vector<ArchiveEntryRecord> ZipLibraries::List(const std::string& archive) {
  std::vector<ArchiveEntryRecord> records;
  const auto open = Proc<HANDLE(WINAPI*)(HWND, LPCSTR, DWORD)>(unzip_, "UnZipOpenArchive");
  const auto close = Proc<int(WINAPI*)(HANDLE)>(unzip_, "UnZipCloseArchive");
  const auto first = Proc<int(WINAPI*)(HANDLE, LPCSTR, ArchiveEntryRecord*)>(unzip_, "UnZipFindFirst");
  const auto next = Proc<int(WINAPI*)(HANDLE, ArchiveEntryRecord*)>(unzip_, "UnZipFindNext");
  if (!open || !close || !first || !next) return records;
  HANDLE h = open(nullptr, archive.c_str(), 0);
  if (!h) return records;
  ArchiveEntryRecord r;
  // A return of 0 means a member was found, so the first nonzero return ends the walk. Each record
  // is copied into the vector before the next call overwrites r.
  for (int found = first(h, "*", &r); found == 0; found = next(h, &r)) records.push_back(r);
  close(h);
  return records;
}

std::vector<std::string> Names(const std::vector<ArchiveEntryRecord>& records) {
  std::vector<std::string> names;
  for (const ArchiveEntryRecord& r : records) names.emplace_back(r.fileName);
  return names;
}

}  // namespace ziplib_test

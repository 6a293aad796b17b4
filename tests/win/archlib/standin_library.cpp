#include "tests/win/archlib/standin_library.h"

#include <gtest/gtest.h>

#include "tests/support/scratch.h"
#include "tests/win/archlib/sample_tree.h"

namespace archlib_test {

StandInLibrary::StandInLibrary(const char* file, const char* prefix)
    : module_(LoadLibraryA(test_support::BuildOutput(std::string("standins\\") + file).c_str())), prefix_(prefix) {}

StandInLibrary::~StandInLibrary() {
  if (module_) FreeLibrary(module_);
}

template <typename Fn>
Fn StandInLibrary::Proc(const char* suffix) const {
  // For example, prefix "UnZip" and suffix "CheckArchive" look up UnZipCheckArchive; a missing
  // export gives a null pointer, which each caller checks.
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, (prefix_ + suffix).c_str())));
}

int StandInLibrary::Run(const std::string& commandLine) {
  const auto command = Proc<int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD)>("");
  char output[4096] = {};
  // The command's output text goes into a 4096-byte buffer that is then dropped; -1 means the
  // command export is missing.
  return command ? command(nullptr, commandLine.c_str(), output, sizeof output) : -1;
}

bool StandInLibrary::CheckArchive(const std::string& archive) {
  const auto check = Proc<BOOL(WINAPI*)(LPCSTR, int)>("CheckArchive");
  return check && check(archive.c_str(), 1);
}

std::vector<ArchiveEntryRecord> StandInLibrary::List(const std::string& archive) {
  std::vector<ArchiveEntryRecord> records;
  const auto open = Proc<HANDLE(WINAPI*)(HWND, LPCSTR, DWORD)>("OpenArchive");
  const auto close = Proc<int(WINAPI*)(HANDLE)>("CloseArchive");
  const auto first = Proc<int(WINAPI*)(HANDLE, LPCSTR, ArchiveEntryRecord*)>("FindFirst");
  const auto next = Proc<int(WINAPI*)(HANDLE, ArchiveEntryRecord*)>("FindNext");
  // All four exports are needed; without one of them, or without a handle from OpenArchive, the
  // list is empty.
  if (!open || !close || !first || !next) return records;
  HANDLE h = open(nullptr, archive.c_str(), 0);
  if (!h) return records;
  ArchiveEntryRecord r;
  // "*" matches every member; each record is copied in while the call returns 0, and the handle is
  // closed afterwards.
  for (int found = first(h, "*", &r); found == 0; found = next(h, &r)) records.push_back(r);
  close(h);
  return records;
}

std::vector<std::string> Names(const std::vector<ArchiveEntryRecord>& records) {
  std::vector<std::string> names;
  for (const ArchiveEntryRecord& r : records) names.emplace_back(r.fileName);
  return names;
}

void ExpectSampleArchiveRead(StandInLibrary& library, const std::string& archive, const std::string& command,
                             const std::string& out) {
  EXPECT_TRUE(library.CheckArchive(archive)) << archive;
  // The names are sorted before the comparison, so the order in which the library lists them does
  // not matter.
  EXPECT_EQ(Sorted(Names(library.List(archive))), kSampleNames) << archive;
  EXPECT_EQ(library.Run(command), 0) << archive;
  ExpectSameFiles(out, archive);
}

}  // namespace archlib_test

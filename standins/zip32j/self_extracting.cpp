#include "standins/zip32j/self_extracting.h"

#include <windows.h>

#include <vector>

#include "core/archive_members.h"
#include "standins/archive_io/archive_files.h"
#include "framework/w_exact.h"

namespace zip32j {

namespace {

using namespace archive_io;

// The stub program, a resource of this library.
bool StubProgram(std::string* bytes) {
  HMODULE self = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCSTR>(&StubProgram), &self))
    return false;
  HRSRC found = FindResourceA(self, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  HGLOBAL loaded = found ? LoadResource(self, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return false;
  bytes->assign(static_cast<const char*>(data), SizeofResource(self, found));
  return true;
}

// The archive keeps its own offsets: readers find it behind the stub by its end records.
// The program: the stub, then the archive's bytes; 0 or a code.
int WriteProgram(const std::string& archive, const std::string& program) {
  FileSource source(archive.c_str());
  std::vector<zip::Entry> entries;
  if (!source.IsOpen() || !zip::ReadDirectory(source, &entries)) return kBadArchive;
  std::string stub;
  if (!StubProgram(&stub)) return kBadCommand;
  ReplacingFile out;
  if (!out.Begin(program) || !out.Write(stub)) return WriteErrorCode(out.Error() ? out.Error() : GetLastError());
  std::vector<char> buffer(256 * 1024);
  for (uint64_t at = 0; at < source.Size();) {
    const size_t n = source.Size() - at < buffer.size() ? size_t(source.Size() - at) : buffer.size();
    if (!source.ReadAt(at, buffer.data(), n)) return kCannotRead;
    if (!out.Write(buffer.data(), n)) return WriteErrorCode(out.Error());
    at += n;
  }
  return out.Commit(nullptr);
}

}  // namespace

// The archive keeps its own offsets: readers find it behind the stub by its end records.
int MakeSelfExtracting(const std::string& archive, std::string* log) {
  const std::string program = archive_members::WithExtension(archive, ".exe");
  if (const int r = WriteProgram(archive, program)) return r;
  *log += "  self-extracting: " + program + "\n";
  // The archive is now inside the program.
  return ExactDeleteFile(archive.c_str()) ? 0 : kCannotWrite;
}

}  // namespace zip32j

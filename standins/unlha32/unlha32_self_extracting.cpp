// "s": a self-extracting program made of an archive. The program in front is the stand-in's
// own LHASFX.EXE, found beside the library; the kinds of program the switches choose are all
// this one program.
#include <cstring>

#include "core/archive_members.h"
#include "core/sjis.h"
#include "standins/unlha32/file_stream.h"
#include "standins/unlha32/unlha32_command.h"
#include "framework/w_exact.h"

namespace unlha32 {

namespace {

constexpr const char* kProgramName = "LHASFX.EXE";
// The mark the filer knows a self-extracting LHA program by, put into the reserved words of
// the program's DOS header (bytes 28 to 59), which the loader does not read.
constexpr char kSfxMark[] = "LHA's SFX";
constexpr size_t kMarkOffset = 30;

// The self-extracting program beside the module this code is in.
std::string ProgramBesideLibrary() {
  HMODULE self = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCSTR>(&ProgramBesideLibrary), &self))
    return {};
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(self, path, sizeof path);
  if (n == 0 || n >= sizeof path) return {};
  const std::string module(path, n);
  const size_t sep = sjis::FindLastSeparator(module);
  return (sep == std::string::npos ? std::string() : module.substr(0, sep + 1)) + kProgramName;
}

// Appends all of a file to out, with the mark stamped into its first block when markIt; 0 or
// a result code.
int AppendFile(const std::string& path, FileSink& out, int unreadable, bool markIt = false) {
  FileSource in(path);
  if (!in.IsOpen()) return unreadable;
  char buf[65536];
  for (size_t got; (got = in.Read(buf, sizeof buf)) > 0; markIt = false) {
    if (markIt) {
      if (got < kMarkOffset + sizeof kSfxMark - 1) return unreadable;
      memcpy(buf + kMarkOffset, kSfxMark, sizeof kSfxMark - 1);
    }
    if (!out.Write(buf, got)) return WriteFailure(out.Error());
  }
  return 0;
}

}  // namespace

int MakeSelfExtracting(const lha::Command& c, std::string* log) {
  if (!CheckArchive(c.archive, 1)) return kDamaged;
  const std::string stub = ProgramBesideLibrary();
  const std::string program = archive_members::WithExtension(c.archive, ".exe");
  std::string temp;
  if (stub.empty() || !TempFileBeside(program, &temp)) return kCannotWrite;
  FileSink out(temp);
  int result = out.IsOpen() ? AppendFile(stub, out, kCannotWrite, true) : WriteFailure(out.Error());
  if (!result) result = AppendFile(c.archive, out, kDamaged);
  if (!out.Close() && !result) result = WriteFailure(out.Error());
  if (!result && !ExactMoveFileEx(temp.c_str(), program.c_str(), MOVEFILE_REPLACE_EXISTING)) result = kCannotWrite;
  if (result) {
    ExactDeleteFile(temp.c_str());
    return result;
  }
  *log += "Made " + program + "\n";
  return 0;
}

}  // namespace unlha32

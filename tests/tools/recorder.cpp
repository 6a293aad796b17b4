// Stands in for a program the filer starts: writes its whole command line and its working
// directory ("<command line>|<directory>") into a new file of the folder given as its first
// argument, so that starts made at the same moment never write into one file. The record is
// written under another name and renamed when complete: a test that reads the records while
// they are written must neither see half a record nor hold the file open against the writer.
#include <windows.h>
#include <shlwapi.h>

#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  char name[MAX_PATH];
  if (!GetTempFileNameA(argv[1], "wip", 0, name)) return 1;
  char directory[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof directory, directory);
  const std::string text = std::string(GetCommandLineA()) + "|" + directory + "\n";
  HANDLE f = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  const BOOL wrote = WriteFile(f, text.data(), DWORD(text.size()), &written, nullptr);
  CloseHandle(f);
  if (!wrote || written != text.size()) return 1;
  // "...\wipXXXX.tmp" becomes "...\recXXXX.tmp": the unique part stays, so the name is free.
  char* title = PathFindFileNameA(name);
  std::string done(name, static_cast<size_t>(title - name));
  done += "rec";
  done += title + 3;
  return MoveFileA(name, done.c_str()) ? 0 : 1;
}

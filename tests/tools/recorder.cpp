// Stands in for a program the filer starts: writes its whole command line and its working
// directory ("<command line>|<directory>") into a new file of the folder given as its first
// argument, so that starts made at the same moment never write into one file.
#include <windows.h>

#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  char name[MAX_PATH];
  if (!GetTempFileNameA(argv[1], "rec", 0, name)) return 1;
  char directory[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof directory, directory);
  const std::string text = std::string(GetCommandLineA()) + "|" + directory + "\n";
  HANDLE f = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(f, text.data(), DWORD(text.size()), &written, nullptr);
  CloseHandle(f);
  return 0;
}

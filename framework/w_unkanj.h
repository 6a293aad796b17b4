// The binding of the kanji conversion library UNKANJ.DLL, shared by the viewer and the filer.
// Every call checks that the library is loaded and has the entry point, and gives 0 otherwise.
#pragma once
#include <windows.h>

#include <string>

class W_Unkanj {
 public:
  // The lowest version (in hundredths) the binding works with.
  static constexpr int kMinVersion = 5;

  ~W_Unkanj() { Unload(); }

  // Loads "unkanj.dll" with the open-file error box suppressed; false when it is not there.
  bool Load();
  // Whether the version is at least 0.05. With showMessage a failing library is reported in
  // the box of the viewer; either way it is unloaded then.
  bool CheckVersion(bool showMessage);
  void Unload();

  bool Loaded() const { return module_ != nullptr; }
  bool Usable() const { return module_ != nullptr && versionChecked_; }
  // The version in hundredths, 0 when unknown.
  int Version();

  // The code of a file: 1 JIS, 2 EUC, 3 Shift-JIS, anything else unknown.
  int DetectType(const std::string& path);
  // Opens a conversion ("t " + options + quoted path); null on failure.
  HANDLE Open(HWND owner, const std::string& commandLine);
  DWORD Read(HANDLE handle, char* buffer, DWORD size);
  bool IsEnd(HANDLE handle);
  void Close(HANDLE handle);
  // A whole command through ccCommand; the library's result.
  int Command(const std::string& commandLine);

 private:
  using GetVersionFn = int(WINAPI*)();
  using CommandFn = int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD);
  using OpenFn = HANDLE(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD, DWORD);
  using ReadFn = DWORD(WINAPI*)(HANDLE, LPSTR, DWORD, DWORD);
  using HandleFn = int(WINAPI*)(HANDLE);

  HMODULE module_ = nullptr;
  bool versionChecked_ = false;
  CommandFn command_ = nullptr;
  GetVersionFn getVersion_ = nullptr;
  OpenFn open_ = nullptr;
  ReadFn read_ = nullptr;
  HandleFn close_ = nullptr;
  HandleFn isEof_ = nullptr;
  HandleFn getType_ = nullptr;
};

/*
 * Binds at run time to the kanji conversion library: Load maps the module and looks up its entry
 * points by name, CheckVersion admits it only at kMinVersion or later and unloads it otherwise,
 * and the other calls forward to the pointers found. Each forwarding call first tests the module
 * and its own pointer, so a library lacking an entry point gives 0, null, or true from IsEnd
 * instead of a call through null. Unload clears the module, the version flag and every pointer
 * together.
 */
#include "framework/w_unkanj.h"

#include "core/sjis.h"
#include "framework/w_msgbox.h"

namespace {

template <class Fn>
Fn Entry(HMODULE module, const char* name) {
  // GetProcAddress gives null for a name the library lacks, which leaves that pointer null.
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

bool W_Unkanj::Load() {
  // A second call keeps the module already mapped and looks nothing up again.
  if (module_) return true;
  UINT previous = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  module_ = LoadLibraryA("unkanj.dll");
  SetErrorMode(previous);
  if (!module_) return false;
  command_ = Entry<CommandFn>(module_, "ccCommand");
  getVersion_ = Entry<GetVersionFn>(module_, "ccGetVersion");
  open_ = Entry<OpenFn>(module_, "ccOpen");
  read_ = Entry<ReadFn>(module_, "ccRead");
  close_ = Entry<HandleFn>(module_, "ccClose");
  isEof_ = Entry<HandleFn>(module_, "ccIsEOF");
  getType_ = Entry<HandleFn>(module_, "ccGetType");
  return true;
}

// Only the low 16 bits count: a raw 0x00010005 gives 5, read as version 0.05.
int W_Unkanj::Version() { return module_ && getVersion_ ? getVersion_() & 0xFFFF : 0; }

bool W_Unkanj::CheckVersion(bool showMessage) {
  if (!module_) return false;
  int version = Version();
  if (version >= kMinVersion) {
    versionChecked_ = true;
    return true;
  }
  if (showMessage) {
    char text[300];
    sjis::FormatBounded(text, sizeof text,
                        "UNKANJ.DLL がインストールされていないか、\nUNKANJ.DLL のバージョンが %.2lf です\n\n"
                        "UNKANJ.DLL は Ver%.2lf 以降を使用して下さい",
                        version / 100.0, kMinVersion / 100.0);
    W_MessageBox(nullptr, text, nullptr, MB_OK | MB_ICONEXCLAMATION);
  }
  Unload();
  return false;
}

void W_Unkanj::Unload() {
  if (module_) FreeLibrary(module_);
  module_ = nullptr;
  versionChecked_ = false;
  command_ = nullptr;
  getVersion_ = nullptr;
  open_ = nullptr;
  read_ = nullptr;
  close_ = nullptr;
  isEof_ = nullptr;
  getType_ = nullptr;
}

int W_Unkanj::DetectType(const std::string& path) {
  return Command("c \"" + path + "\" ");
}

int W_Unkanj::Command(const std::string& commandLine) {
  if (!module_ || !command_) return 0;
  char reply[256] = {};
  return command_(nullptr, commandLine.c_str(), reply, sizeof reply);
}

HANDLE W_Unkanj::Open(HWND owner, const std::string& commandLine) {
  if (!module_ || !open_) return nullptr;
  char reply[256] = {};
  return open_(owner, commandLine.c_str(), reply, sizeof reply, 0);
}

DWORD W_Unkanj::Read(HANDLE handle, char* buffer, DWORD size) {
  return module_ && read_ && handle ? read_(handle, buffer, size, 0) : 0;
}

bool W_Unkanj::IsEnd(HANDLE handle) { return !module_ || !isEof_ || !handle || isEof_(handle) != 0; }

void W_Unkanj::Close(HANDLE handle) {
  if (module_ && close_ && handle) close_(handle);
}

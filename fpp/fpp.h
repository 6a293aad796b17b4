// The FPP plug-in interface, shared by the filer and the plug-ins. A plug-in is a DLL named
// *.fpp exporting the seven functions below under their plain names (Windows calling
// convention; texts are zero-terminated Shift-JIS; integers are 32 bits). Any export may be
// missing: the host then skips its calls.
#pragma once
#include <windows.h>

constexpr int kFppInterfaceVersion = 1;
constexpr int kFppServicesVersion = 2;
constexpr unsigned kFppLibNameSize = 128;
constexpr size_t kFppBrowseResultSize = 261;  // 260 characters and the terminator

// What the filer offers every plug-in; the table stays valid until the plug-in is unloaded.
struct FppHostServices {
  int version;  // kFppServicesVersion: the number of services that follow
  // The filer's directory prompt: nonzero with the chosen directory in result (at most 260
  // characters and the terminator); 0 on cancel, result unchanged.
  int(WINAPI* BrowseDirectory)(HWND owner, char* result, const char* initialDirectory, const char* title);
  // The filer's file browser: nonzero with the chosen file's path in result; 0 on cancel.
  // defaultName is accepted and not used.
  int(WINAPI* BrowseFile)(HWND owner, char* result, const char* initialDirectory, const char* defaultName,
                          const char* title);
};

// The exports, by the types the host looks them up as.
using FppIFVersionFn = int(WINAPI*)();
using FppGetVersionFn = int(WINAPI*)();
// reserved is always 0; services stays valid until FppUninit. Returns 1.
using FppInitFn = int(WINAPI*)(int reserved, const FppHostServices* services);
using FppUninitFn = int(WINAPI*)();
// 1 when the one-line description is shorter than size characters and was copied with its
// terminator into buffer; 0 otherwise, buffer untouched.
using FppGetLibNameFn = int(WINAPI*)(char* buffer, unsigned size);
// Nonzero when the plug-in could show its configuration.
using FppSetConfigFn = int(WINAPI*)(HWND owner);
// markedNames: the marked names, each followed by a zero byte, and one more zero byte after
// the last; an empty string when nothing is marked (then cursorName is the target).
using FppRunFn = int(WINAPI*)(HWND owner, const char* directory, const char* cursorName, const char* markedNames,
                              const char* options);

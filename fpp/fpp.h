// The FPP plug-in interface, shared by the filer and the plug-ins. A plug-in is a DLL named
// *.fpp exporting the seven functions below under their plain names (Windows calling
// convention; texts are zero-terminated Shift-JIS; integers are 32 bits). Any export may be
// missing: the host then skips its calls.
#pragma once
#include <windows.h>

#include <cstddef>

constexpr int kFppInterfaceVersion = 1;
constexpr int kFppServicesVersion = 2;
constexpr unsigned kFppLibNameSize = 128;
// The plug-in's result buffer of the browse services, the terminator included: a path of 260
// characters or more does not fit and is refused.
constexpr size_t kFppBrowseResultSize = 260;

// What the filer offers every plug-in; the table stays valid until the plug-in is unloaded.
struct FppHostServices {
  int version;  // kFppServicesVersion: the number of services that follow
  // The filer's directory prompt: nonzero with the chosen directory in result (at most
  // kFppBrowseResultSize bytes, the terminator included); 0 on cancel or when the directory
  // does not fit, result unchanged.
  int(WINAPI* BrowseDirectory)(HWND owner, char* result, const char* initialDirectory, const char* title);
  // The filer's file browser: nonzero with the chosen file's path in result (bounded as
  // above); 0 on cancel or when the path does not fit, result unchanged. defaultName is
  // accepted and not used.
  int(WINAPI* BrowseFile)(HWND owner, char* result, const char* initialDirectory, const char* defaultName,
                          const char* title);
};

// The table is read by plug-ins built apart from the filer: its layout is fixed (32-bit).
static_assert(offsetof(FppHostServices, version) == 0, "services layout");
static_assert(offsetof(FppHostServices, BrowseDirectory) == 4, "services layout");
static_assert(offsetof(FppHostServices, BrowseFile) == 8, "services layout");
static_assert(sizeof(FppHostServices) == 12, "services layout");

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

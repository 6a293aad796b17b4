// The application object: the one static object of each program. It owns the message loop,
// the list of modeless dialogs, the accelerator table, and the account of every block the
// program allocates (objects start zero-filled, and leaks are reported when it ends).
#pragma once
#include <windows.h>

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

class W_Win;
class W_FrameWin;
class W_Dlg;

// Allocation of one global-heap block; tests replace it to make allocations fail.
using W_GlobalAllocFn = HGLOBAL (*)(UINT flags, SIZE_T bytes);
W_GlobalAllocFn W_SetGlobalAllocFn(W_GlobalAllocFn fn);

class W_Module;
// Called when an allocation fails: nonzero = try again, 0 = give up (the allocation fails).
using W_OutOfMemoryFn = int (*)(W_Module* module);
// The default: the "ATTENTION" box; Retry returns 1, Cancel ends the process with -1.
int W_OutOfMemoryBox(W_Module* module);

// A module: the program or a library that keeps its own memory account. All modules form one
// list whose first member is the application object.
class W_Module {
 public:
  W_Module();
  virtual ~W_Module();

  // The accounted allocator: zero-filled blocks of the global heap.
  void* Alloc(size_t size);
  // Frees a block of Alloc; a null block shows "Extra object freed!" and does nothing else.
  void Free(void* block);

  // The base name of the executable (cut at the first dot), filled on first request.
  const char* Name();

  // Error boxes for whatever is still allocated (called at destruction).
  void ReportLeaks() const;
  // The text of the memory report of this module into out[size].
  void FormatMemoryReport(char* out, size_t size) const;

  W_Module* NextModule() const { return next_; }
  static W_Module* FirstModule();

  HINSTANCE instance = nullptr;
  long globalBytes = 0, globalBlocks = 0;
  long localBytes = 0, localBlocks = 0;
  long memoryObjects = 0;
  int alive = 0;
  W_OutOfMemoryFn outOfMemory = W_OutOfMemoryBox;

 private:
  W_Module* next_ = nullptr;
  int outOfMemoryDepth_ = 0;
  char name_[64] = {};
};

// Entries of shell32.dll that not every system has; null when missing.
struct W_ShellEntries {
  HRESULT(WINAPI* getFolderPath)(HWND, int, HANDLE, DWORD, LPSTR) = nullptr;
  DWORD(WINAPI* formatDrive)(HWND, UINT, UINT, UINT) = nullptr;
};
extern W_ShellEntries W_Shell;

class W_App : public W_Module {
 public:
  W_App();
  ~W_App() override;

  void Init(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand);
  // Builds the main window with the factory, runs the message loop, deletes the main window and
  // returns the exit code.
  int Run(W_FrameWin* (*makeMainWindow)());

  // Alloc plus the record that lets the W_Win constructor see that it lives on the heap.
  void* AllocWindow(size_t size);
  void FreeWindow(W_Win* window);
  // The block AllocWindow handed out last (cleared by the W_Win constructor).
  void* TakeLastWindowBlock();

  void AddModeless(W_Dlg* dialog);
  void RemoveModeless(W_Dlg* dialog);

  // The memory report of the framework command 0x807A.
  void ReportMemory();

  HINSTANCE previousInstance = nullptr;
  const char* commandLine = "";
  int showCommand = SW_SHOWNORMAL;
  W_FrameWin* mainWindow = nullptr;
  HWND mdiClient = nullptr;
  HACCEL accelerators = nullptr;
  int exitCode = 0;
  WNDPROC windowProcedure = nullptr;
  DLGPROC dialogProcedure = nullptr;

 private:
  struct ModelessNode {
    W_Dlg* dialog;
    ModelessNode* next;
  };
  void MessageLoop();
  bool PreTranslate(MSG& msg);

  ModelessNode* modeless_ = nullptr;
  void* lastWindowBlock_ = nullptr;
  HMODULE shell_ = nullptr;
  char reportText_[512] = {};
};

// The application object of the program.
extern W_App W_TheApp;

// Windows version as major * 100 + minor (400, 410, 500 ...).
int WindowsVersion();

// Objects that are not windows (list nodes, records) through the accounted allocator.
template <class T, class... Args>
T* W_New(Args&&... args) {
  void* block = W_TheApp.Alloc(sizeof(T));
  return block ? new (block) T(std::forward<Args>(args)...) : nullptr;
}
template <class T>
void W_Delete(T* object) {
  if (!object) return;
  object->~T();
  W_TheApp.Free(object);
}

// An owning pointer to an object of W_New.
struct W_Deleter {
  template <class T>
  void operator()(T* object) const {
    W_Delete(object);
  }
};
template <class T>
using W_Owned = std::unique_ptr<T, W_Deleter>;

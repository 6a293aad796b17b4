/*
 * Keeps a memory account per module and runs the program's message loop. Every W_Module appends
 * itself to one list at construction, so the application object, built first by its init priority,
 * heads it. Destruction unlinks the module and reports what its account still holds. Alloc goes
 * through a replaceable allocation function and, on failure, asks the module's out-of-memory
 * callback whether to try again. W_App adds the optional shell32 entries, the accelerator table
 * loaded by Init, the modeless dialogs offered each message before dispatch, and the record of the
 * last window block.
 */
#include "framework/w_app.h"

#include "core/sjis.h"
#include "framework/w_assert.h"
#include "framework/w_dlg.h"
#include "framework/w_msgbox.h"
#include "framework/w_win.h"

LRESULT CALLBACK W_WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK W_DialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

W_ShellEntries W_Shell;

namespace {

HGLOBAL RealGlobalAlloc(UINT flags, SIZE_T bytes) { return GlobalAlloc(flags, bytes); }
W_GlobalAllocFn g_globalAlloc = RealGlobalAlloc;

// The module list; the application object, constructed first, is its head.
W_Module* g_modules = nullptr;

}  // namespace

W_GlobalAllocFn W_SetGlobalAllocFn(W_GlobalAllocFn fn) {
  W_GlobalAllocFn previous = g_globalAlloc;
  // Null restores the real GlobalAlloc; the previous function is returned so a test can put it
  // back.
  g_globalAlloc = fn ? fn : RealGlobalAlloc;
  return previous;
}

int W_OutOfMemoryBox(W_Module*) {
  int answer = W_MessageBox(
      nullptr,
      "The system has run out of memory.  You may be able to reclaim some memory by closing other "
      "applications; if so, close them now and then press 'Retry'; otherwise, press 'Cancel' to "
      "terminate this application",
      "ATTENTION", MB_RETRYCANCEL | MB_ICONSTOP);
  if (answer == IDRETRY) return 1;
  W_ExitProcess(-1);
  return 0;
}

// ---- W_Module

W_Module::W_Module() : instance(GetModuleHandleA(nullptr)), alive(1) {
  // Walks to the last link so the list keeps construction order.
  W_Module** link = &g_modules;
  while (*link) link = &(*link)->next_;
  *link = this;
}

W_Module::~W_Module() {
  W_Module** link = &g_modules;
  while (*link && *link != this) link = &(*link)->next_;
  W_ASSERT_TEXT(*link == this, "module on list");
  // A module not found on the list is only asserted; the list is left as it was.
  if (*link == this) *link = next_;
  ReportLeaks();
  alive = 0;
}

W_Module* W_Module::FirstModule() { return g_modules; }

void* W_Module::Alloc(size_t size) {
  for (;;) {
    // The handle stays locked for the block's whole life, so the pointer stays valid and Free can
    // get the handle back from it with GlobalHandle.
    HGLOBAL handle = g_globalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (handle) {
      void* block = GlobalLock(handle);
      // GlobalSize is the size actually granted, which can exceed the request; Free subtracts the
      // same GlobalSize, so the byte count returns to zero when every block is freed.
      globalBytes += static_cast<long>(GlobalSize(handle));
      ++globalBlocks;
      return block;
    }
    // The depth counter stops recursion: if the callback allocates and that fails, the inner call
    // returns null instead of calling the callback again. While the callback returns nonzero the
    // loop keeps retrying, with no limit.
    if (outOfMemoryDepth_ > 0 || !outOfMemory) return nullptr;
    ++outOfMemoryDepth_;
    int retry = outOfMemory(this);
    --outOfMemoryDepth_;
    if (!retry) return nullptr;
  }
}

void W_Module::Free(void* block) {
  if (!block) {
    W_MessageBox(nullptr, "Extra object freed!\n-- NULL pointer error --", "Message!",
                 MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  HGLOBAL handle = GlobalHandle(block);
  globalBytes -= static_cast<long>(GlobalSize(handle));
  --globalBlocks;
  GlobalUnlock(handle);
  GlobalFree(handle);
}

const char* W_Module::Name() {
  if (!name_[0]) {
    char path[MAX_PATH + 1] = {};
    // The base name starts after the last separator and is cut at the first dot: a path ending in
    // tool.v2.exe gives tool. An empty result is looked up again on the next call.
    GetModuleFileNameA(instance, path, MAX_PATH);
    size_t slash = sjis::FindLastSeparator(path);
    const char* base = slash == std::string_view::npos ? path : path + slash + 1;
    std::string_view baseView(base);
    size_t dot = sjis::Find(baseView, '.');
    sjis::CopyBounded(name_, sizeof name_, baseView.substr(0, dot));
  }
  return name_;
}

void W_Module::ReportLeaks() const {
  if (globalBlocks != 0 || globalBytes != 0)
    W_ErrorBox("%ld Global memory objects\n%ld Bytes - remaining!", globalBlocks, globalBytes);
  if (localBlocks != 0 || localBytes != 0)
    W_ErrorBox("%ld Local memory objects \n%ld Bytes - remaining!", localBlocks, localBytes);
  if (memoryObjects != 0) W_ErrorBox("%ld Memory memory objects remaining!", memoryObjects);
}

void W_Module::FormatMemoryReport(char* out, size_t size) const {
  sjis::FormatBounded(out, size,
                      "Global Obkects:\t%ld obj\t%ld bytes\n"
                      "Local  Objects:\t%ld obj\t%ld bytes\n"
                      "Memory Objects:\t%ld obj\n",
                      globalBlocks, globalBytes, localBlocks, localBytes, memoryObjects);
}

// ---- W_App

W_App::W_App() : windowProcedure(W_WindowProcedure), dialogProcedure(W_DialogProcedure) {
  // SEM_NOOPENFILEERRORBOX keeps the system from showing its own box if shell32.dll cannot be
  // loaded; the previous mode is restored right after.
  UINT previousMode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  shell_ = LoadLibraryA("shell32.dll");
  SetErrorMode(previousMode);
  if (shell_) {
    // GetProcAddress gives null for an entry the system lacks, leaving that W_Shell member null
    // for callers to test.
    W_Shell.getFolderPath = reinterpret_cast<decltype(W_Shell.getFolderPath)>(
        reinterpret_cast<void*>(GetProcAddress(shell_, "SHGetFolderPathA")));
    W_Shell.formatDrive = reinterpret_cast<decltype(W_Shell.formatDrive)>(
        reinterpret_cast<void*>(GetProcAddress(shell_, "SHFormatDrive")));
  }
}

W_App::~W_App() {
  // The entries are cleared before the library is freed, so no pointer into the unloaded library
  // remains.
  W_Shell = W_ShellEntries();
  if (shell_) FreeLibrary(shell_);
  shell_ = nullptr;
}

void W_App::Init(HINSTANCE inst, HINSTANCE previous, const char* cmdLine, int show) {
  instance = inst;
  previousInstance = previous;
  commandLine = cmdLine ? cmdLine : "";
  showCommand = show;
  accelerators = nullptr;
  // The table is loaded only when a resource named AppAccel exists; otherwise accelerators stays
  // null and PreTranslate skips translation.
  if (FindResourceA(instance, "AppAccel", reinterpret_cast<LPCSTR>(RT_ACCELERATOR)))
    accelerators = LoadAcceleratorsA(instance, "AppAccel");
}

int W_App::Run(W_FrameWin* (*makeMainWindow)()) {
  mainWindow = makeMainWindow ? makeMainWindow() : nullptr;
  MessageLoop();
  // mainWindow is cleared before the delete, so code running during the window's destruction finds
  // no main window.
  W_FrameWin* window = mainWindow;
  mainWindow = nullptr;
  delete window;
  return exitCode;
}

// Idle work runs while the queue is empty until OnIdle returns 0; from then on the loop only
// waits in GetMessage.
void W_App::MessageLoop() {
  // Without a created main window no loop runs and exitCode keeps its value.
  if (!mainWindow || !mainWindow->hwnd) return;
  bool idle = true;
  MSG msg;
  for (;;) {
    if (idle) {
      if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        idle = mainWindow->OnIdle() != 0;
        continue;
      }
      // PeekMessageA hands over WM_QUIT like any other message, so it is tested here; GetMessageA
      // returns 0 for it and -1 on error, and both end the loop.
      if (msg.message == WM_QUIT) break;
    } else if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
      break;
    }
    if (PreTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // On the normal path msg is the WM_QUIT message, whose wParam carries the quit code.
  exitCode = static_cast<int>(msg.wParam);
}

bool W_App::PreTranslate(MSG& msg) {
  // MDI system keys come first, then each modeless dialog in the order added, then the
  // accelerators; a message taken by any of them is neither translated nor dispatched.
  if (mdiClient && TranslateMDISysAccel(mdiClient, &msg)) return true;
  for (ModelessNode* node = modeless_; node; node = node->next)
    if (node->dialog->hwnd && IsDialogMessageA(node->dialog->hwnd, &msg)) return true;
  return accelerators && mainWindow && mainWindow->hwnd &&
         TranslateAcceleratorA(mainWindow->hwnd, accelerators, &msg);
}

void* W_App::AllocWindow(size_t size) {
  void* block = Alloc(size);
  // A second AllocWindow before the block is taken overwrites the record.
  lastWindowBlock_ = block;
  return block;
}

void W_App::FreeWindow(W_Win* window) {
  if (!window) {
    // A null window still goes to Free, which shows the "Extra object freed!" box.
    Free(nullptr);
    return;
  }
  // A window not marked deletable is only asserted and never freed.
  W_ASSERT_TEXT(window->deletable, "((W_Win*)ptr)->deletable");
  if (window->deletable) Free(window);
}

void* W_App::TakeLastWindowBlock() {
  void* block = lastWindowBlock_;
  lastWindowBlock_ = nullptr;
  return block;
}

void W_App::AddModeless(W_Dlg* dialog) {
  // When the node cannot be allocated the dialog is not registered, and its messages then bypass
  // IsDialogMessageA.
  ModelessNode* node = W_New<ModelessNode>(ModelessNode{dialog, nullptr});
  if (!node) return;
  ModelessNode** link = &modeless_;
  while (*link) link = &(*link)->next;
  *link = node;
}

void W_App::RemoveModeless(W_Dlg* dialog) {
  ModelessNode** link = &modeless_;
  while (*link && (*link)->dialog != dialog) link = &(*link)->next;
  W_ASSERT_TEXT(*link, "modeless dialog on list");
  if (!*link) return;
  ModelessNode* node = *link;
  *link = node->next;
  W_Delete(node);
}

void W_App::ReportMemory() {
  FormatMemoryReport(reportText_, sizeof reportText_);
  HWND owner = mainWindow ? mainWindow->hwnd : nullptr;
  W_MessageBox(owner, reportText_, Name(), MB_OK);
  // The application's own report comes first with OK only; each other module follows in list
  // order, and Cancel stops the rest.
  for (W_Module* module = FirstModule(); module; module = module->NextModule()) {
    if (module == this) continue;
    module->FormatMemoryReport(reportText_, sizeof reportText_);
    if (W_MessageBox(owner, reportText_, module->Name(), MB_OKCANCEL) == IDCANCEL) break;
  }
}

int WindowsVersion() {
  DWORD version = GetVersion();
  // GetVersion keeps the major version in the low byte of the low word and the minor in the next
  // byte: version 4.10 gives 4 * 100 + 10 = 410.
  return LOBYTE(LOWORD(version)) * 100 + HIBYTE(LOWORD(version));
}

// Constructed before and destroyed after every other static object of the program.
W_App W_TheApp __attribute__((init_priority(101)));

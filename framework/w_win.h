// The window object: every window, dialog and control of the programs is a W_Win with virtual
// message handlers. The registry maps window handles to their objects; the creation block
// carries the class and the CreateWindowEx arguments from a constructor to Create.
#pragma once
#include <windows.h>

#include <cstddef>

#include "framework/w_app.h"
#include "framework/w_odraw.h"

class W_Win;
class W_Dc;
class W_PrintDlg;

// One message as the handlers see it.
struct W_Msg {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result;
};

// The arguments of the window being constructed: filled by constructors, consumed by Create.
struct W_CreateParams {
  WNDCLASSA wc;
  const char* title;
  DWORD style;
  DWORD exStyle;
  int left, top, right, bottom;
  HMENU idOrMenu;
  HWND parent;
  void* param;
};
extern W_CreateParams W_CreateBlock;

// Metrics of the default font of the window attached last.
extern TEXTMETRICA W_TextMetric;

// Maps window handles to objects. Lookups first test the node where the previous one ended.
class W_WinRegistry {
 public:
  ~W_WinRegistry();
  bool Add(W_Win* object, HWND hwnd);
  W_Win* FindByHandle(HWND hwnd);
  // The handle registered for the object, or null.
  HWND FindByObject(const W_Win* object);
  void RemoveHandle(HWND hwnd);
  void RemoveObject(const W_Win* object);

 private:
  struct Node {
    W_Win* object;
    HWND hwnd;
    Node* next;
  };
  template <class Match>
  Node* Find(Match match);
  template <class Match>
  void Remove(Match match);
  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  Node* last_ = nullptr;
};
extern W_WinRegistry W_Registry;

class W_Win {
 public:
  // Resets the creation block for a window of the class, child of parent (or top-level).
  W_Win(const char* className, W_Win* parent = nullptr, int id = 0);

  // Heap objects come from the accounted allocator, so that deletable tells heap from static.
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);

  // The handlers return nonzero when they handled the message; its result is then m.result.
  virtual LRESULT WindowProc(W_Msg& m);
  virtual ~W_Win();
  virtual bool Create();
  virtual void Destroy();
  virtual int OnDestroy();
  virtual void AddOwnerDraw(W_OwnerDraw* item);
  virtual int OnActivate(int state, int minimized);
  virtual int OnClose();
  virtual int OnCommand(int id, int notifyCode, LRESULT* result);
  virtual int OnEnable(int enabled);
  virtual int OnGetMinMaxInfo(MINMAXINFO* info);
  virtual int OnSetFocus(W_Win* previous);
  virtual int OnKey(W_Msg& m);
  virtual int OnSysKey(W_Msg& m);
  virtual int OnKillFocus(W_Win* next);
  virtual int OnInitMenu(HMENU menu);
  virtual int OnMenuSelect(int item, int flags);
  virtual int OnMouse(UINT message, int x, int y, WPARAM keyFlags);
  virtual int OnMove(int x, int y);
  virtual int OnPaint();
  virtual int CanClose();
  virtual int CanEndSession();
  virtual int OnQueryOpen();
  virtual int OnScroll(int code, int barId, int position);
  virtual int OnSize(const RECT& clientRect, int sizeType);
  virtual int OnTimer(UINT_PTR timerId);
  virtual int OnOtherMessage(W_Msg& m);

  // Runs the handler of the message (everything but the two session queries); nonzero when
  // it was handled. The dialog procedure uses this directly.
  int Dispatch(W_Msg& m);

  // subclass = false attaches without installing the framework window procedure (dialogs).
  void Attach(HWND newhwnd, bool subclass = true);
  void Detach();
  static W_Win* GetWin(HWND hwnd);

  // Message boxes owned by the window; the text is formatted into about 1 KB and cut there.
  int ShowMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int ShowError(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int ShowInfo(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Child windows that have objects, in window order.
  W_Win* FirstChild() const;
  W_Win* NextChild(const W_Win* child) const;

  WNDPROC previousProc = nullptr;
  HWND hwnd = nullptr;
  int deletable = 0;
};

// Window-less boxes owned by the desktop, caption "Error!".
int W_ErrorBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
int W_ErrorInfoBox(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The client rectangle of the window, or the screen for none.
RECT ClientOrScreenRect(const W_Win* window);
// Clamps the point into rect with the right and bottom edges exclusive.
void ClampPoint(const RECT& rect, POINT& point);
void NormalizeRect(RECT& rect);

// How the keyboard pointer reads and sets the mouse pointer (screen coordinates). Tests put in
// their own pair: on a virtual display a pointer warp can be overtaken by the motion event of
// an earlier one, so the real pointer is no steady witness.
struct W_PointerFns {
  BOOL(WINAPI* get)(POINT* point);
  BOOL(WINAPI* set)(int x, int y);
};
// Installs the pair (nulls restore GetCursorPos/SetCursorPos); returns the previous one.
W_PointerFns W_SetPointerFns(W_PointerFns fns);

// The base of each program's main window: a document frame with the framework's standard
// commands, the keyboard pointer and owner-drawn items.
class W_FrameWin : public W_Win {
 public:
  explicit W_FrameWin(const char* className);
  ~W_FrameWin() override;

  int OnDestroy() override;
  void AddOwnerDraw(W_OwnerDraw* item) override;
  int OnActivate(int state, int minimized) override;
  int OnClose() override;
  int OnCommand(int id, int notifyCode, LRESULT* result) override;
  int OnKey(W_Msg& m) override;
  int OnInitMenu(HMENU menu) override;
  int OnMenuSelect(int item, int flags) override;
  int OnPaint() override;
  int CanClose() override;
  int OnOtherMessage(W_Msg& m) override;

  virtual int OnIdle();
  virtual void GetMenuHelp(char* buffer, int item, int flags);
  virtual void Paint(W_Dc& dc);
  virtual const char* GetFileName();
  virtual void SetFileName(const char* name);
  virtual void SetModified(int flag);
  virtual int IsModified();
  virtual void NewDocument();
  virtual int Load(const char* name);
  virtual int Save(const char* name);
  virtual int Print(W_PrintDlg* printDialog);
  virtual void EditCut();
  virtual void EditCopy();
  virtual void EditPaste();
  virtual void EditClear();
  virtual void EditUndo();
  virtual int HasSelection();
  virtual int UndoCount();
  virtual int PasteCount();

  // The size of the buffer GetMenuHelp fills.
  static constexpr size_t kMenuHelpSize = 256;

  int doNotQuit = 0;
  int keyStep = 1;
  char appTitle[128] = {};
  W_Win* statusWindow = nullptr;
  char fileName[261] = {};
  int modified = 0;
  W_OwnerDrawList ownerDraws;

 private:
  int RunStandardCommand(int id);
  int SaveAs();
  // The common dialogs of the document commands; false when the user cancelled.
  bool ChooseOpenName(char* name, size_t size);
  bool ChooseSaveName(char* name, size_t size);
  void RunPrintDialog();
};

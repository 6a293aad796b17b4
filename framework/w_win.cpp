/*
 * Implements the window objects: a W_Win constructor resets the shared creation block with class
 * and CreateWindowEx defaults, derived constructors adjust it, and Create registers the class when
 * needed, makes the window and attaches it. Attach records the object and handle in the registry,
 * a singly linked list that caches its last hit, and by default subclasses the window so messages
 * reach W_WindowProcedure. WindowProc and Dispatch then split messages into virtual handlers whose
 * base versions mostly decline. W_FrameWin adds the standard document commands, the save prompt,
 * menu enabling and the arrow-key pointer. The box helpers format text into a fixed buffer before
 * showing it.
 */
#include "framework/w_win.h"

#include <cstdarg>
#include <cstdint>
#include <utility>

#include "core/sjis.h"
#include "framework/w_assert.h"
#include "framework/w_dlg.h"
#include "framework/w_filedlg.h"
#include "framework/w_gdi.h"
#include "framework/w_msgbox.h"

W_CreateParams W_CreateBlock;
TEXTMETRICA W_TextMetric;
W_WinRegistry W_Registry;

LRESULT CALLBACK W_WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

constexpr size_t kBoxTextSize = 1024;

// Rectangle arithmetic that wraps like the 32-bit registers it was made for: the default
// rectangle is CW_USEDEFAULT wide and high, with CW_USEDEFAULT as its left and top edges.
int WrappedSum(int a, int b) {
  // Unsigned arithmetic wraps where int overflow would be undefined: CW_USEDEFAULT (0x80000000)
  // plus itself gives 0 as right, and 0 minus 0x80000000 gives CW_USEDEFAULT back as the width
  // Create passes.
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int WrappedDifference(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int FormatBox(HWND owner, const char* caption, UINT flags, const char* format, va_list args) {
  char text[kBoxTextSize];
  sjis::FormatBoundedV(text, sizeof text, format ? format : "", args);
  return W_MessageBox(owner, text, caption, flags);
}

}  // namespace

// ---- registry

W_WinRegistry::~W_WinRegistry() {
  // Only the nodes are freed; the window objects they point to are not deleted here.
  while (head_) {
    Node* node = head_;
    head_ = node->next;
    W_Delete(node);
  }
  tail_ = last_ = nullptr;
}

bool W_WinRegistry::Add(W_Win* object, HWND hwnd) {
  // Nodes are appended at the tail, so lookups that miss the cache meet windows in attachment
  // order; a failed allocation leaves the list unchanged.
  Node* node = W_New<Node>(Node{object, hwnd, nullptr});
  if (!node) return false;
  if (tail_)
    tail_->next = node;
  else
    head_ = node;
  tail_ = node;
  return true;
}

template <class Match>
W_WinRegistry::Node* W_WinRegistry::Find(Match match) {
  // The node of the previous hit is tried first, so runs of messages to one window skip the walk;
  // otherwise the first match in list order wins and becomes the cache.
  if (last_ && match(last_)) return last_;
  for (Node* node = head_; node; node = node->next) {
    if (match(node)) {
      last_ = node;
      return node;
    }
  }
  return nullptr;
}

template <class Match>
void W_WinRegistry::Remove(Match match) {
  Node* previous = nullptr;
  Node* node = head_;
  while (node && !match(node)) {
    previous = node;
    node = node->next;
  }
  if (!node) return;
  (previous ? previous->next : head_) = node->next;
  // Tail and cache are repaired before the node is freed, or the next Add or lookup would touch
  // freed memory.
  if (tail_ == node) tail_ = previous;
  if (last_ == node) last_ = nullptr;
  W_Delete(node);
}

W_Win* W_WinRegistry::FindByHandle(HWND hwnd) {
  Node* node = Find([hwnd](Node* n) { return n->hwnd == hwnd; });
  return node ? node->object : nullptr;
}

HWND W_WinRegistry::FindByObject(const W_Win* object) {
  Node* node = Find([object](Node* n) { return n->object == object; });
  return node ? node->hwnd : nullptr;
}

void W_WinRegistry::RemoveHandle(HWND hwnd) {
  Remove([hwnd](Node* n) { return n->hwnd == hwnd; });
}

void W_WinRegistry::RemoveObject(const W_Win* object) {
  Remove([object](Node* n) { return n->object == object; });
}

// ---- W_Win

W_Win::W_Win(const char* className, W_Win* parent, int id) {
  // deletable is 1 only when this object's address equals the block W_TheApp.TakeLastWindowBlock
  // returns; for any other object it is 0.
  deletable = (this == W_TheApp.TakeLastWindowBlock()) ? 1 : 0;
  W_CreateParams& cp = W_CreateBlock;
  // The block is shared by all windows: resetting it here drops the previous window's settings,
  // derived constructors then adjust it, and Create must run before another window object is
  // constructed.
  cp = W_CreateParams();
  cp.wc.style = CS_HREDRAW | CS_VREDRAW;
  cp.wc.lpfnWndProc = DefWindowProcA;
  cp.wc.hInstance = W_TheApp.instance;
  cp.wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  cp.wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  cp.wc.lpszClassName = className;
  cp.left = cp.top = CW_USEDEFAULT;
  cp.right = WrappedSum(cp.left, CW_USEDEFAULT);
  cp.bottom = WrappedSum(cp.top, CW_USEDEFAULT);
  // The parent's handle is copied now, so the parent must already be created for the child's
  // Create to get a parent.
  if (parent) {
    cp.style = WS_CHILD | WS_VISIBLE;
    cp.parent = parent->hwnd;
  }
  cp.idOrMenu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

// Being noexcept, a null from the allocator makes the new expression yield null without running
// the constructor.
void* W_Win::operator new(size_t size) noexcept { return W_TheApp.AllocWindow(size); }

void W_Win::operator delete(void* block) { W_TheApp.FreeWindow(static_cast<W_Win*>(block)); }

W_Win::~W_Win() {
  // Detaches, restoring the old procedure, only while the window exists; RemoveObject then drops
  // any entry left, for example for a window already destroyed.
  if (hwnd && IsWindow(hwnd)) Detach();
  W_Registry.RemoveObject(this);
}

bool W_Win::Create() {
  if (hwnd) return true;
  W_CreateParams& cp = W_CreateBlock;
  W_ASSERT_TEXT(cp.wc.lpszClassName, "classnm");
  W_ASSERT_TEXT(cp.wc.hInstance, "hinst");
  if (!cp.wc.lpszClassName || !cp.wc.hInstance) return false;
  WNDCLASSA existing;
  // The class is registered only when neither the instance nor the system knows it, so system
  // classes such as controls and classes shared by several objects are used as they are.
  if (!GetClassInfoA(cp.wc.hInstance, cp.wc.lpszClassName, &existing) &&
      !GetClassInfoA(nullptr, cp.wc.lpszClassName, &existing)) {
    ATOM atom = RegisterClassA(&cp.wc);
    W_ASSERT(atom != 0);
  }
  HWND created = CreateWindowExA(cp.exStyle, cp.wc.lpszClassName, cp.title, cp.style, cp.left,
                                 cp.top, WrappedDifference(cp.right, cp.left),
                                 WrappedDifference(cp.bottom, cp.top), cp.parent, cp.idOrMenu,
                                 cp.wc.hInstance, cp.param);
  if (created) Attach(created);
  return hwnd != nullptr;
}

void W_Win::Destroy() {
  if (hwnd) DestroyWindow(hwnd);
}

void W_Win::Attach(HWND newhwnd, bool subclass) {
  W_ASSERT_TEXT(hwnd == nullptr, "hwnd==NULL");
  W_ASSERT_TEXT(IsWindow(newhwnd), "::IsWindow(newhwnd)");
  if (hwnd || !IsWindow(newhwnd)) return;
  hwnd = newhwnd;
  // A failed Add is only asserted: hwnd is set, but GetWin will not find the object and Detach
  // will return early.
  bool registered = W_Registry.Add(this, hwnd);
  W_ASSERT_TEXT(registered, "setprop");
  if (subclass) {
    // The old procedure is kept so WindowProc can pass unhandled messages on and Detach can put it
    // back.
    previousProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(W_WindowProcedure));
  }
  if (HDC dc = GetDC(hwnd)) {
    GetTextMetricsA(dc, &W_TextMetric);
    ReleaseDC(hwnd, dc);
  }
}

void W_Win::Detach() {
  if (!hwnd || !W_Registry.FindByObject(this)) return;
  if (previousProc) {
    // The original procedure is restored before the entry goes, so later messages bypass the
    // framework.
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc));
    previousProc = nullptr;
  }
  W_ASSERT_TEXT(W_Registry.FindByHandle(hwnd) == this, "GetWin(hwnd)==this");
  W_Registry.RemoveHandle(hwnd);
  hwnd = nullptr;
}

W_Win* W_Win::GetWin(HWND h) {
  if (!h) return nullptr;
  W_ASSERT_TEXT(IsWindow(h), "IsWindow(_hwnd)");
  if (!IsWindow(h)) return nullptr;
  return W_Registry.FindByHandle(h);
}

LRESULT W_Win::WindowProc(W_Msg& m) {
  // These two are answered before Dispatch: the session may end only when both CanClose and
  // CanEndSession return nonzero, so a frame whose save prompt is cancelled vetoes it.
  if (m.message == WM_QUERYENDSESSION) return (CanClose() && CanEndSession()) ? 1 : 0;
  if (m.message == WM_QUERYOPEN) return OnQueryOpen();
  if (Dispatch(m)) return m.result;
  // Unhandled messages go to the saved procedure of a subclassed window, else to DefWindowProcA.
  if (previousProc) return CallWindowProcA(previousProc, hwnd, m.message, m.wParam, m.lParam);
  return DefWindowProcA(hwnd, m.message, m.wParam, m.lParam);
}

int W_Win::Dispatch(W_Msg& m) {
  const WPARAM w = m.wParam;
  const LPARAM l = m.lParam;
  switch (m.message) {
    case WM_DESTROY: return OnDestroy();
    case WM_ACTIVATE: return OnActivate(LOWORD(w), HIWORD(w));
    case WM_CLOSE: return OnClose();
    // The result is preset to 1 before OnCommand, which may overwrite it through the pointer.
    case WM_COMMAND: m.result = 1; return OnCommand(LOWORD(w), HIWORD(w), &m.result);
    case WM_SYSCOMMAND: return OnCommand(LOWORD(w), 0, &m.result);
    case WM_ENABLE: return OnEnable(static_cast<int>(w));
    case WM_GETMINMAXINFO: return OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(l));
    // The other window of a focus change may be gone already: no assertion for it.
    case WM_SETFOCUS: return OnSetFocus(W_Registry.FindByHandle(reinterpret_cast<HWND>(w)));
    case WM_KILLFOCUS: return OnKillFocus(W_Registry.FindByHandle(reinterpret_cast<HWND>(w)));
    case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_DEADCHAR: return OnKey(m);
    case WM_SYSKEYDOWN: case WM_SYSKEYUP: return OnSysKey(m) || OnOtherMessage(m);
    case WM_INITMENU: return OnInitMenu(reinterpret_cast<HMENU>(w));
    case WM_MENUSELECT: return OnMenuSelect(LOWORD(w), HIWORD(w));
    // Coordinates are cast to short so positions left of or above the origin stay negative: a low
    // word 0xFFF6 becomes -10.
    case WM_MOVE: return OnMove(static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
    case WM_PAINT: return OnPaint();
    case WM_HSCROLL: case WM_VSCROLL: {
      HWND bar = reinterpret_cast<HWND>(l);
      // Without a control handle the message is for the window's own bar: -2 for horizontal, -1
      // for vertical; a scroll bar control gives its dialog id.
      int barId = bar ? GetDlgCtrlID(bar) : (m.message == WM_HSCROLL ? -2 : -1);
      return OnScroll(LOWORD(w), barId, HIWORD(w));
    }
    case WM_SIZE: {
      RECT client = {0, 0, LOWORD(l), HIWORD(l)};
      return OnSize(client, static_cast<int>(w));
    }
    case WM_TIMER: return OnTimer(w);
    default: break;
  }
  if (m.message >= WM_MOUSEMOVE && m.message <= WM_MOUSEWHEEL)
    return OnMouse(m.message, static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)), w);
  return OnOtherMessage(m);
}

int W_Win::OnDestroy() { return 0; }
void W_Win::AddOwnerDraw(W_OwnerDraw*) { W_ASSERT(FALSE); }
int W_Win::OnActivate(int, int) { return 0; }
int W_Win::OnClose() { return 0; }
int W_Win::OnCommand(int, int, LRESULT*) { return 0; }
int W_Win::OnEnable(int) { return 0; }
int W_Win::OnGetMinMaxInfo(MINMAXINFO*) { return 0; }
int W_Win::OnSetFocus(W_Win*) { return 0; }
int W_Win::OnKey(W_Msg&) { return 0; }
int W_Win::OnSysKey(W_Msg&) { return 0; }
int W_Win::OnKillFocus(W_Win*) { return 0; }
int W_Win::OnInitMenu(HMENU) { return 0; }
int W_Win::OnMenuSelect(int, int) { return 0; }
int W_Win::OnMouse(UINT, int, int, WPARAM) { return 0; }
int W_Win::OnMove(int, int) { return 0; }
int W_Win::OnPaint() { return 0; }
// The query defaults are 1, so a plain window never blocks closing, session end or restore.
int W_Win::CanClose() { return 1; }
int W_Win::CanEndSession() { return 1; }
int W_Win::OnQueryOpen() { return 1; }
int W_Win::OnScroll(int, int, int) { return 0; }
int W_Win::OnSize(const RECT&, int) { return 0; }
int W_Win::OnTimer(UINT_PTR) { return 0; }
int W_Win::OnOtherMessage(W_Msg&) { return 0; }

int W_Win::ShowMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int answer = FormatBox(hwnd, "Message!", MB_OK, format, args);
  va_end(args);
  return answer;
}

int W_Win::ShowError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // MB_OK is zero, so ShowError and ShowInfo also show an OK button; only icons and captions
  // differ.
  int answer = FormatBox(hwnd, "Error!", MB_ICONEXCLAMATION, format, args);
  va_end(args);
  return answer;
}

int W_Win::ShowInfo(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int answer = FormatBox(hwnd, "Information!", MB_ICONINFORMATION, format, args);
  va_end(args);
  return answer;
}

int W_ErrorBox(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int answer = FormatBox(nullptr, "Error!", MB_ICONEXCLAMATION, format, args);
  va_end(args);
  return answer;
}

int W_ErrorInfoBox(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int answer = FormatBox(nullptr, "Error!", MB_ICONINFORMATION, format, args);
  va_end(args);
  return answer;
}

W_Win* W_Win::FirstChild() const {
  if (!hwnd) return nullptr;
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (W_Win* object = W_Registry.FindByHandle(child)) return object;
  return nullptr;
}

W_Win* W_Win::NextChild(const W_Win* child) const {
  if (!child || !child->hwnd) return nullptr;
  for (HWND next = GetWindow(child->hwnd, GW_HWNDNEXT); next; next = GetWindow(next, GW_HWNDNEXT))
    if (W_Win* object = W_Registry.FindByHandle(next)) return object;
  return nullptr;
}

// ---- geometry helpers

RECT ClientOrScreenRect(const W_Win* window) {
  RECT rect = {0, 0, 0, 0};
  if (window && window->hwnd)
    GetClientRect(window->hwnd, &rect);
  else
    rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return rect;
}

void ClampPoint(const RECT& rect, POINT& point) {
  // For a rect from 0 to 100, x = 150 becomes 99 and x = -5 becomes 0.
  if (point.x > rect.right - 1) point.x = rect.right - 1;
  if (point.x < rect.left) point.x = rect.left;
  if (point.y > rect.bottom - 1) point.y = rect.bottom - 1;
  if (point.y < rect.top) point.y = rect.top;
}

void NormalizeRect(RECT& rect) {
  // Swaps inverted edges: left 50, right 10 becomes left 10, right 50.
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
}

// ---- W_FrameWin

namespace {

constexpr int kCmdExit = 0x8064, kCmdNew = 0x8065, kCmdOpen = 0x8066, kCmdSave = 0x8067,
              kCmdSaveAs = 0x8068, kCmdPrint = 0x8069, kCmdExit2 = 0x806A, kCmdCut = 0x806E,
              kCmdCopy = 0x806F, kCmdPaste = 0x8070, kCmdClear = 0x8071, kCmdUndo = 0x8072,
              kCmdAbout = 0x8078, kCmdMemory = 0x807A;

}  // namespace

W_FrameWin::W_FrameWin(const char* className) : W_Win(className) {
  W_CreateParams& cp = W_CreateBlock;
  HINSTANCE instance = W_TheApp.instance;
  cp.style = WS_OVERLAPPEDWINDOW;
  cp.title = className;
  // The menu is named in the class only when the program has an AppMenu resource; an absent
  // AppIcon falls back to the stock application icon.
  if (FindResourceA(instance, "AppMenu", reinterpret_cast<LPCSTR>(RT_MENU)))
    cp.wc.lpszMenuName = "AppMenu";
  cp.wc.hIcon = LoadIconA(instance, "AppIcon");
  if (!cp.wc.hIcon) cp.wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  sjis::CopyBounded(appTitle, sizeof appTitle, W_TheApp.Name());
}

W_FrameWin::~W_FrameWin() = default;

int W_FrameWin::OnDestroy() {
  // A frame with doNotQuit set can be destroyed without ending the program's message loop.
  if (!doNotQuit) PostQuitMessage(0);
  return 1;
}

void W_FrameWin::AddOwnerDraw(W_OwnerDraw* item) { ownerDraws.Push(item); }

int W_FrameWin::OnActivate(int state, int minimized) {
  if (!GetSystemMetrics(SM_MOUSEPRESENT) && !minimized) ShowCursor(state != WA_INACTIVE);
  SetFocus(hwnd);
  return 1;
}

int W_FrameWin::OnClose() {
  // Returning 1 even when CanClose refuses keeps the close from reaching the default procedure,
  // which would destroy the window.
  if (CanClose()) Destroy();
  return 1;
}

int W_FrameWin::OnCommand(int id, int, LRESULT*) { return RunStandardCommand(id); }

// The framework's own menu commands; anything else is left to the program.
int W_FrameWin::RunStandardCommand(int id) {
  switch (id) {
    case kCmdExit:
    // Both exit commands go through WM_CLOSE, so the save prompt of CanClose runs.
    case kCmdExit2: SendMessageA(hwnd, WM_CLOSE, 0, 0); return 1;
    case kCmdNew:
      // New and Open first ask CanClose, so an unsaved document is offered for saving or the
      // command is dropped.
      if (CanClose()) NewDocument();
      return 1;
    case kCmdOpen:
      if (CanClose()) {
        char name[261] = {};
        if (ChooseOpenName(name, sizeof name)) Load(name);
      }
      return 1;
    case kCmdSave:
      if (!fileName[0])
        SaveAs();
      else
        Save(fileName);
      return 1;
    case kCmdSaveAs: SaveAs(); return 1;
    case kCmdPrint: RunPrintDialog(); return 1;
    case kCmdCut: EditCut(); return 1;
    case kCmdCopy: EditCopy(); return 1;
    case kCmdPaste: EditPaste(); return 1;
    case kCmdClear: EditClear(); return 1;
    case kCmdUndo: EditUndo(); return 1;
    case kCmdAbout: {
      W_ModalDlg about("DLGABOUT", this);
      if (!about.Create()) MessageBeep(0);
      return 1;
    }
    case kCmdMemory: W_TheApp.ReportMemory(); return 1;
    default: return 0;
  }
}

int W_FrameWin::SaveAs() {
  char name[261] = {};
  sjis::CopyBounded(name, sizeof name, fileName);
  // The name starts as the current file name; fileName changes only after the dialog is confirmed
  // and Save succeeds.
  if (!ChooseSaveName(name, sizeof name)) return 0;
  if (!Save(name)) return 0;
  SetFileName(name);
  return 1;
}

// The keyboard pointer: arrow keys move the mouse pointer by a step that grows while the key
// repeats and falls back to 1 on release.
namespace {
W_PointerFns g_pointer = {::GetCursorPos, ::SetCursorPos};
}  // namespace

W_PointerFns W_SetPointerFns(W_PointerFns fns) {
  W_PointerFns previous = g_pointer;
  // Null members fall back to the system functions, so OnKey never calls through a null pointer.
  g_pointer.get = fns.get ? fns.get : ::GetCursorPos;
  g_pointer.set = fns.set ? fns.set : ::SetCursorPos;
  return previous;
}

int W_FrameWin::OnKey(W_Msg& m) {
  if (m.message == WM_KEYUP) {
    keyStep = 1;
    return 0;
  }
  if (m.message != WM_KEYDOWN) return 0;
  // The repeat count in lParam's low word grows the step on every key-down, arrow or not: the
  // first press moves 2 pixels, then autorepeat makes it 3, 4 and so on until key-up.
  keyStep += LOWORD(m.lParam);
  POINT point;
  g_pointer.get(&point);
  // The point is moved in client coordinates so it can be clamped to the client area before going
  // back to screen coordinates.
  ScreenToClient(hwnd, &point);
  switch (m.wParam) {
    case VK_LEFT: point.x -= keyStep; break;
    case VK_RIGHT: point.x += keyStep; break;
    case VK_UP: point.y -= keyStep; break;
    case VK_DOWN: point.y += keyStep; break;
    default: return 0;
  }
  ClampPoint(ClientOrScreenRect(this), point);
  ClientToScreen(hwnd, &point);
  g_pointer.set(point.x, point.y);
  return 1;
}

int W_FrameWin::OnInitMenu(HMENU menu) {
  if (!menu || menu != GetMenu(hwnd)) return 0;
  struct Item {
    int id;
    bool enabled;
  };
  const bool selection = HasSelection() != 0;
  // Save is enabled only for a named, modified document; edit items follow the selection and the
  // undo and paste counts.
  const Item items[] = {
      {kCmdSave, fileName[0] && IsModified()},
      {kCmdCut, selection},
      {kCmdCopy, selection},
      {kCmdClear, selection},
      {kCmdUndo, UndoCount() > 0},
      {kCmdPaste, PasteCount() > 0},
  };
  for (const Item& item : items)
    EnableMenuItem(menu, item.id, MF_BYCOMMAND | (item.enabled ? MF_ENABLED : MF_GRAYED));
  return 1;
}

int W_FrameWin::OnMenuSelect(int item, int flags) {
  // Menu help is shown only when a status window exists and has been created.
  if (!statusWindow || !statusWindow->hwnd) return 0;
  char help[kMenuHelpSize] = {};
  GetMenuHelp(help, item, flags);
  SetWindowTextA(statusWindow->hwnd, help);
  return 1;
}

int W_FrameWin::OnPaint() {
  W_PaintDc dc(hwnd);
  Paint(dc);
  return 1;
}

int W_FrameWin::CanClose() {
  if (!IsModified()) return 1;
  MessageBeep(0);
  char question[400];
  sjis::FormatBounded(question, sizeof question, "Save changes%s%s?", fileName[0] ? " to " : "",
                      fileName);
  switch (W_MessageBox(hwnd, question, appTitle, MB_YESNOCANCEL)) {
    // Yes closes only when the save succeeds; Cancel, or closing the box, keeps the window.
    case IDYES: return fileName[0] ? Save(fileName) : SaveAs();
    case IDNO: return 1;
    default: return 0;
  }
}

int W_FrameWin::OnOtherMessage(W_Msg& m) { return ownerDraws.Dispatch(m); }

int W_FrameWin::OnIdle() { return 0; }
void W_FrameWin::GetMenuHelp(char* buffer, int, int) {
  if (buffer) buffer[0] = '\0';
}
void W_FrameWin::Paint(W_Dc&) {}
const char* W_FrameWin::GetFileName() { return fileName; }

void W_FrameWin::SetFileName(const char* name) {
  sjis::CopyBounded(fileName, sizeof fileName, name ? name : "");
  char caption[sizeof appTitle + sizeof fileName];
  // Title and name are joined with no separator: a title "App" and no file give "App(untitled)";
  // the caption buffer holds both in full.
  sjis::FormatBounded(caption, sizeof caption, "%s%s", appTitle,
                      fileName[0] ? fileName : "(untitled)");
  if (hwnd) SetWindowTextA(hwnd, caption);
}

void W_FrameWin::SetModified(int flag) { modified = flag; }
int W_FrameWin::IsModified() { return modified; }
// The base document operations do nothing and report 0, so their menu items stay grayed and Save
// fails until a program overrides them.
void W_FrameWin::NewDocument() {}
int W_FrameWin::Load(const char*) { return 0; }
int W_FrameWin::Save(const char*) { return 0; }
int W_FrameWin::Print(W_PrintDlg*) { return 0; }
void W_FrameWin::EditCut() {}
void W_FrameWin::EditCopy() {}
void W_FrameWin::EditPaste() {}
void W_FrameWin::EditClear() {}
void W_FrameWin::EditUndo() {}
int W_FrameWin::HasSelection() { return 0; }
int W_FrameWin::UndoCount() { return 0; }
int W_FrameWin::PasteCount() { return 0; }

bool W_FrameWin::ChooseOpenName(char* name, size_t size) {
  W_OpenDlg dialog(hwnd);
  return dialog.Execute(name, size);
}

bool W_FrameWin::ChooseSaveName(char* name, size_t size) {
  W_SaveDlg dialog(hwnd);
  return dialog.Execute(name, size);
}

void W_FrameWin::RunPrintDialog() {
  W_PrintDlg dialog(hwnd);
  if (dialog.Execute()) Print(&dialog);
}

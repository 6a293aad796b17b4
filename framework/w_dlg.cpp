/*
 * Implements dialog objects on top of W_Win. Each dialog marks itself in beingCreated before its
 * template is created, so the dialog procedure can bind it at WM_INITDIALOG. There, Initialize
 * applies the control map, then runs SetupDialog and TransferIn. ApplyControlMap finds or builds a
 * control object per map entry, keeps the ones it built in a private list that the destructor
 * deletes, and points each at its slice of the transfer buffer. OK runs TransferOut and then
 * Destroy; Cancel and closing the window pass through CanClose first. Modal dialogs end with
 * EndDialog, and modeless ones register with the application and end with DestroyWindow.
 */
#include "framework/w_dlg.h"

#include "core/sjis.h"
#include "framework/w_assert.h"
#include "framework/w_ctrl.h"

W_Dlg* W_Dlg::beingCreated = nullptr;

W_Dlg::W_Dlg(const char* name, W_Win* parentWindow, const W_CtrlMapEntry* map, void* transfer)
    : W_Win(nullptr, parentWindow, 0),
      controlMap(map),
      transferBuffer(transfer),
      templateName(name),
      parent(parentWindow) {
  // Marks this object as the pending dialog; Create sets it again just before the template is
  // created, and the destructor clears it if nothing took it.
  beingCreated = this;
}

W_Dlg::~W_Dlg() {
  // Clears the pending pointer only while it still names this object, so the dialog procedure
  // cannot pick up a destroyed dialog and another dialog's pending mark is left alone.
  if (beingCreated == this) beingCreated = nullptr;
  DeleteCreatedControls();
}

// Deletes only the control objects that ApplyControlMap built through a map factory, then their
// list nodes; controls that already had an object in the registry are not owned here.
void W_Dlg::DeleteCreatedControls() {
  while (createdControls_) {
    CtrlNode* node = createdControls_;
    createdControls_ = node->next;
    delete node->control;
    W_Delete(node);
  }
}

// Dialog messages come through the dialog procedure; only a subclassed dialog gets here.
LRESULT W_Dlg::WindowProc(W_Msg& m) {
  // Forwards to the saved previous window procedure when there is one; otherwise the message
  // counts as handled with 0.
  return previousProc ? CallWindowProcA(previousProc, hwnd, m.message, m.wParam, m.lParam) : 0;
}

void W_Dlg::AddOwnerDraw(W_OwnerDraw* item) { ownerDraws.Push(item); }

int W_Dlg::OnClose() {
  // Closing the window is treated exactly like pressing Cancel, including the CanClose veto; the
  // message-result argument is not read by OnCommand.
  LRESULT ignored = 1;
  return OnCommand(IDCANCEL, 0, &ignored);
}

int W_Dlg::OnCommand(int id, int, LRESULT*) {
  // OK copies control values out before Destroy, so the buffer is filled while the controls still
  // exist; OK is not checked against CanClose.
  if (id == IDOK) {
    TransferOut();
    result = IDOK;
    Destroy();
    return 1;
  }
  if (id == IDCANCEL) {
    // A veto from CanClose keeps the dialog open but still reports the command as handled.
    if (!CanClose()) return 1;
    result = IDCANCEL;
    Destroy();
    return 1;
  }
  // Any other id returns 0, so the caller treats the command as unhandled.
  return 0;
}

int W_Dlg::OnScroll(int code, int barId, int position) {
  // Routes the scroll message to the object of the scroll-bar control with that id, found through
  // the window registry; returns 0 for a negative id, a dialog without a window, or a bar without
  // an object.
  if (barId < 0 || !hwnd) return 0;
  HWND bar = GetDlgItem(hwnd, barId);
  W_Win* object = bar ? W_Registry.FindByHandle(bar) : nullptr;
  return object ? object->OnScroll(code, barId, position) : 0;
}

int W_Dlg::OnOtherMessage(W_Msg& m) { return ownerDraws.Dispatch(m); }

void W_Dlg::SetupDialog() {}

void W_Dlg::TransferOut() {
  // okPressed stays 1 afterwards, so later code can tell the dialog ended with OK; only children
  // that are W_Ctrl objects take part.
  okPressed = 1;
  for (W_Win* child = FirstChild(); child; child = NextChild(child))
    if (W_Ctrl* control = dynamic_cast<W_Ctrl*>(child)) control->TransferOut();
}

void W_Dlg::TransferIn() {
  for (W_Win* child = FirstChild(); child; child = NextChild(child))
    if (W_Ctrl* control = dynamic_cast<W_Ctrl*>(child)) control->TransferIn();
  // Focus is set after the values are loaded; a zero startFocusId leaves the system's default
  // focus in place.
  if (startFocusId && hwnd) {
    if (HWND focus = GetDlgItem(hwnd, startFocusId)) SetFocus(focus);
  }
}

BOOL W_Dlg::Initialize() {
  // The map must attach control objects before SetupDialog and TransferIn touch them, and
  // SetupDialog runs after the map so a startFocusId it sets overrides the map's terminator.
  ApplyControlMap();
  SetupDialog();
  TransferIn();
  // TRUE lets Windows choose the focus; FALSE when TransferIn has already placed it.
  return startFocusId == 0;
}

void W_Dlg::SetTransferBuffer(void* transfer) {
  transferBuffer = transfer;
  // Without a window the map is applied later, by Initialize.
  if (hwnd) ApplyControlMap();
}

void W_Dlg::ApplyControlMap() {
  if (!controlMap || !hwnd) return;
  const W_CtrlMapEntry* entry = controlMap;
  // Walks up to the terminating entry with a null factory; an entry whose item is missing from the
  // template is reported and skipped.
  for (; entry->factory; ++entry) {
    HWND item = GetDlgItem(hwnd, entry->id);
    if (!item) {
      ShowError("Error: ID %d is in control map but not dialog!", static_cast<int>(entry->id));
      continue;
    }
    // An item already in the registry keeps its object, which is used if it is a W_Ctrl and
    // skipped otherwise; only an item without any object gets one from the factory.
    W_Win* object = W_Registry.FindByHandle(item);
    W_Ctrl* control = dynamic_cast<W_Ctrl*>(object);
    if (!object) {
      control = entry->factory(this, entry->id);
      W_ASSERT(control);
      if (!control) continue;
      // A factory that did not create a window for its control gets the template's existing item
      // attached.
      if (!control->hwnd) control->Attach(item);
      if (CtrlNode* node = W_New<CtrlNode>(CtrlNode{control, createdControls_}))
        createdControls_ = node;
    }
    if (!control) continue;
    // Example: offset 8 and size 4 bind the control to bytes 8 to 11 of the buffer. A size of 0,
    // or no buffer, clears any earlier binding, which matters when SetTransferBuffer applies the
    // map again.
    if (transferBuffer && entry->size > 0)
      control->SetTransfer(static_cast<char*>(transferBuffer) + entry->offset,
                           static_cast<size_t>(entry->size));
    else
      control->SetTransfer(nullptr, 0);
  }
  // entry now points at the terminator, whose id names the start-focus control; this is reached
  // only when both a map and a window exist.
  startFocusId = entry->id;
}

void W_Dlg::ReportLoadFailure() {
  char name[64];
  // A template given by number is shown as '#' followed by its number, for example '#105'; a named
  // template is copied bounded to the 64-byte buffer.
  if (IS_INTRESOURCE(templateName))
    sjis::FormatBounded(name, sizeof name, "#%u",
                        static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(templateName)));
  else
    sjis::CopyBounded(name, sizeof name, templateName ? templateName : "");
  W_ErrorBox("Couldn't load dialog: %s.", name);
  W_ASSERT(FALSE);
}

// ---- modal

bool W_ModalDlg::Create() {
  if (hwnd) return true;
  beingCreated = this;
  // DialogBoxParamA runs its own message loop and returns only after EndDialog, so result receives
  // the EndDialog value, or -1 when the template failed to load.
  result = DialogBoxParamA(W_TheApp.instance, templateName, ParentHandle(),
                           W_TheApp.dialogProcedure, 0);
  if (beingCreated == this) beingCreated = nullptr;
  if (result == -1) {
    ReportLoadFailure();
    return false;
  }
  return true;
}

void W_ModalDlg::Destroy() {
  // The value passed to EndDialog becomes the return of the DialogBoxParamA call in Create.
  if (hwnd) EndDialog(hwnd, result);
}

// ---- modeless

W_ModelessDlg::W_ModelessDlg(const char* name, W_Win* parentWindow, const W_CtrlMapEntry* map,
                             void* transfer)
    : W_Dlg(name, parentWindow, map, transfer) {
  // The registration with the application lasts for the object's lifetime; the destructor removes
  // it.
  W_TheApp.AddModeless(this);
}

W_ModelessDlg::~W_ModelessDlg() { W_TheApp.RemoveModeless(this); }

bool W_ModelessDlg::Create() {
  if (hwnd) return true;
  beingCreated = this;
  // CreateDialogParamA returns at once with the window running; success also requires that this
  // object's hwnd was set during creation.
  HWND created = CreateDialogParamA(W_TheApp.instance, templateName, ParentHandle(),
                                    W_TheApp.dialogProcedure, 0);
  if (beingCreated == this) beingCreated = nullptr;
  if (!created) {
    ReportLoadFailure();
    return false;
  }
  return hwnd != nullptr;
}

void W_ModelessDlg::Destroy() {
  // A modeless dialog ends with DestroyWindow rather than EndDialog.
  if (hwnd) DestroyWindow(hwnd);
}

int W_StatusDlg::OnCommand(int id, int, LRESULT*) {
  // Only the stop id and IDCANCEL are handled; the window is never destroyed here.
  if (id != stopId_ && id != IDCANCEL) return 0;
  stopRequested_ = true;
  return 1;
}

int W_StatusDlg::OnClose() {
  stopRequested_ = true;
  return 1;
}

// ---- string input

W_GetStringDlg::W_GetStringDlg(W_Win* parentWindow, const char* caption, const char* prompt,
                               char* text, size_t size)
    : W_ModalDlg("DialogGetString", parentWindow),
      caption_(caption),
      prompt_(prompt),
      text_(text),
      size_(size) {}

// EM_LIMITTEXT leaves room for the terminator, so a 32-byte buffer allows 31 characters; setting
// startFocusId here overrides the map because Initialize calls SetupDialog after the map.
void W_GetStringDlg::SetupDialog() {
  SetWindowTextA(hwnd, caption_ ? caption_ : "");
  SetDlgItemTextA(hwnd, kPromptId, prompt_ ? prompt_ : "");
  if (size_ > 1) SendDlgItemMessageA(hwnd, kEditId, EM_LIMITTEXT, size_ - 1, 0);
  startFocusId = kEditId;
}

void W_GetStringDlg::TransferIn() {
  // The base runs first and focuses the edit field; the text is then shown fully selected, so
  // typing replaces it.
  W_ModalDlg::TransferIn();
  if (text_ && size_) {
    // Writing a terminator at the last byte bounds the string even when the caller's buffer was
    // not terminated.
    text_[size_ - 1] = '\0';
    SetDlgItemTextA(hwnd, kEditId, text_);
    SendDlgItemMessageA(hwnd, kEditId, EM_SETSEL, 0, -1);
  }
}

void W_GetStringDlg::TransferOut() {
  W_ModalDlg::TransferOut();
  if (!text_ || !size_) return;
  // The edit text is read into a 4096-byte local buffer and then copied bounded into the caller's
  // buffer, so a short caller buffer truncates instead of overflowing.
  char typed[4096] = {};
  GetDlgItemTextA(hwnd, kEditId, typed, sizeof typed);
  sjis::CopyBounded(text_, size_, typed);
}

void W_DrainMessages(HWND dialog) {
  MSG msg;
  // Empties this thread's queue without waiting; on WM_QUIT it posts the quit again and stops, so
  // the outer loop still receives it.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // Messages that IsDialogMessageA takes for the dialog get its keyboard handling (Tab, Enter,
    // Esc) and are not dispatched again.
    if (dialog && IsDialogMessageA(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // UpdateWindow paints any invalid part of the dialog at once instead of waiting for a later
  // WM_PAINT.
  if (dialog) UpdateWindow(dialog);
}

void W_CheckRadioValue(HWND dialog, const W_RadioValue* group, size_t count, int value) {
  if (count == 0) return;
  // Example: with buttons {10,1} and {11,2} and value 3, nothing matches, so button 10 is checked
  // and 11 cleared. If two entries share the value, the later one wins.
  int checked = group[0].id;
  for (size_t i = 0; i < count; ++i)
    if (group[i].value == value) checked = group[i].id;
  for (size_t i = 0; i < count; ++i)
    CheckDlgButton(dialog, group[i].id, group[i].id == checked ? BST_CHECKED : BST_UNCHECKED);
}

int W_CheckedRadioValue(HWND dialog, const W_RadioValue* group, size_t count, int fallback) {
  // The first checked button in group order decides the value.
  for (size_t i = 0; i < count; ++i)
    if (IsDlgButtonChecked(dialog, group[i].id) == BST_CHECKED) return group[i].value;
  return fallback;
}

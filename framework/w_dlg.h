// Dialog objects. A dialog comes from a template; its control map names the controls that get
// objects and where each one's value lives in the transfer buffer. TransferIn fills the
// controls from the buffer at start, TransferOut copies them back when the user presses OK.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "framework/w_win.h"

class W_Dlg;
class W_Ctrl;

// One control of a dialog: the factory makes the object for the dialog item; offset and size
// place its value in the transfer buffer (size 0 = no transfer). The table ends with a null
// factory whose id is the control that gets the focus at start (0 = the system's choice).
struct W_CtrlMapEntry {
  W_Ctrl* (*factory)(W_Dlg* dialog, int id);
  int32_t id;
  int32_t offset;
  int32_t size;
};

// The factory of an entry for control classes constructed as (parent, id).
template <class Control>
W_Ctrl* W_MakeCtrl(W_Dlg* dialog, int id) {
  return new Control(dialog, id);
}

class W_Dlg : public W_Win {
 public:
  W_Dlg(const char* templateName, W_Win* parent, const W_CtrlMapEntry* map = nullptr,
        void* transfer = nullptr);
  ~W_Dlg() override;

  LRESULT WindowProc(W_Msg& m) override;
  void AddOwnerDraw(W_OwnerDraw* item) override;
  int OnClose() override;
  int OnCommand(int id, int notifyCode, LRESULT* messageResult) override;
  int OnScroll(int code, int barId, int position) override;
  int OnOtherMessage(W_Msg& m) override;

  virtual void SetupDialog();
  virtual void TransferOut();
  virtual void TransferIn();

  // WM_INITDIALOG: the map, SetupDialog, TransferIn. Returns whether Windows should set the
  // default focus (only when the map names no start-focus control).
  BOOL Initialize();
  // Replaces the transfer buffer and applies the map again.
  void SetTransferBuffer(void* transfer);

  // The dialog whose template is being created; the dialog procedure takes it at WM_INITDIALOG.
  static W_Dlg* beingCreated;

  const W_CtrlMapEntry* controlMap;
  void* transferBuffer;
  int okPressed = 0;
  const char* templateName;
  int startFocusId = 0;
  INT_PTR result = 0;
  W_Win* parent;
  W_OwnerDrawList ownerDraws;

 protected:
  HWND ParentHandle() const { return parent ? parent->hwnd : nullptr; }
  // Shows "Couldn't load dialog" and the assertion when the template could not be created.
  void ReportLoadFailure();

 private:
  struct CtrlNode {
    W_Ctrl* control;
    CtrlNode* next;
  };
  void ApplyControlMap();
  void DeleteCreatedControls();
  CtrlNode* createdControls_ = nullptr;
};

class W_ModalDlg : public W_Dlg {
 public:
  using W_Dlg::W_Dlg;
  // Runs the dialog until it ends; false when the template could not be loaded.
  bool Create() override;
  void Destroy() override;
};

class W_ModelessDlg : public W_Dlg {
 public:
  W_ModelessDlg(const char* templateName, W_Win* parent, const W_CtrlMapEntry* map = nullptr,
                void* transfer = nullptr);
  ~W_ModelessDlg() override;
  bool Create() override;
  void Destroy() override;
};

// The modeless status window of a long job: its stop button (IDCANCEL, or the one given), Esc
// and closing the window only record the request, which the job reads between its steps; the
// window stays until the job ends it. Other commands do nothing, so Enter cannot end it either.
class W_StatusDlg : public W_ModelessDlg {
 public:
  W_StatusDlg(const char* templateName, W_Win* parent, int stopId = IDCANCEL)
      : W_ModelessDlg(templateName, parent), stopId_(stopId) {}
  int OnCommand(int id, int notifyCode, LRESULT* result) override;
  int OnClose() override;
  bool StopRequested() const { return stopRequested_; }
  void ClearStop() { stopRequested_ = false; }

 private:
  int stopId_;
  bool stopRequested_ = false;
};

// One line of input on the template "DialogGetString": a caption, a prompt and an edit field.
// The text starts as the buffer's content and is copied back (bounded) on OK.
class W_GetStringDlg : public W_ModalDlg {
 public:
  enum { kPromptId = 101, kEditId = 102 };
  W_GetStringDlg(W_Win* parent, const char* caption, const char* prompt, char* text,
                 size_t size);
  void SetupDialog() override;
  void TransferOut() override;
  void TransferIn() override;

 private:
  const char* caption_;
  const char* prompt_;
  char* text_;
  size_t size_;
};

// Runs every message waiting in this thread's queue, the dialog's keys through the dialog, and
// repaints the dialog even when nothing else waited: what a long operation calls between its
// steps so that its modeless status dialog stays alive. A WM_QUIT is put back for the loop.
void W_DrainMessages(HWND dialog);

// A radio button of a group that stands for a value.
struct W_RadioValue {
  int id;
  int value;
};
// Checks the button of value (the first one when no button has it).
void W_CheckRadioValue(HWND dialog, const W_RadioValue* group, size_t count, int value);
// The value of the checked button, or fallback when none is checked.
int W_CheckedRadioValue(HWND dialog, const W_RadioValue* group, size_t count, int fallback);
template <size_t N>
void W_CheckRadioValue(HWND dialog, const W_RadioValue (&group)[N], int value) {
  W_CheckRadioValue(dialog, group, N, value);
}
template <size_t N>
int W_CheckedRadioValue(HWND dialog, const W_RadioValue (&group)[N], int fallback) {
  return W_CheckedRadioValue(dialog, group, N, fallback);
}

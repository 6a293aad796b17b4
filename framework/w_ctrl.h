// Control objects. A control either attaches to the dialog item with its identifier (when the
// parent window already exists) or creates its own window with Create. Each kind defines what
// it keeps in its field of a dialog's transfer buffer.
#pragma once
#include <windows.h>

#include <cstddef>

#include "framework/w_win.h"

class W_Ctrl : public W_Win {
 public:
  // style is ORed into the creation block's style for a control that creates its own window;
  // rect (parent client coordinates) places it.
  W_Ctrl(W_Win* parent, int id, const char* className, DWORD style = 0,
         const RECT* rect = nullptr);

  virtual void SetTransfer(void* pointer, size_t size);
  virtual void TransferOut();
  virtual void TransferIn();

  int Id() const { return hwnd ? GetDlgCtrlID(hwnd) : 0; }

  void* transfer = nullptr;
  size_t transferSize = 0;

 protected:
  // An integer field of 1, 2 or 4 bytes in the transfer buffer.
  void StoreInt(long value);
  long LoadInt() const;
  // A text field: at most transferSize - 1 bytes and a terminator.
  void StoreText();
  void LoadText();
};

// Push button, check box or single radio button. Transfer: the check state (an integer).
class W_Button : public W_Ctrl {
 public:
  W_Button(W_Win* parent, int id, DWORD style = BS_PUSHBUTTON, const RECT* rect = nullptr);
  int GetCheck() const;
  void SetCheck(int state);
  void TransferOut() override;
  void TransferIn() override;
};

// count radio buttons numbered id + 1 ... id + count after the group's own control (a group
// box). Transfer: the index of the checked button (an integer, -1 = none).
class W_RadioGroup : public W_Ctrl {
 public:
  W_RadioGroup(W_Win* parent, int id, int count, const RECT* rect = nullptr);
  ~W_RadioGroup() override;
  // The index of the first checked button, or -1.
  int Get() const;
  // Checks the button of the index and unchecks the others.
  void Set(int index);
  void TransferOut() override;
  void TransferIn() override;

 private:
  // Finds the button objects of the group, making objects for items that have none.
  void FindButtons();
  int count_;
  W_Button** buttons_ = nullptr;
  bool* owned_ = nullptr;
};

// An edit field that takes only the printable characters of an allowed set (null = all);
// others are swallowed with a beep. Transfer: the text (the field's size).
class W_Edit : public W_Ctrl {
 public:
  W_Edit(W_Win* parent, int id, const char* allowed = nullptr, DWORD style = 0,
         const RECT* rect = nullptr);
  int OnKey(W_Msg& m) override;
  void SetTransfer(void* pointer, size_t size) override;
  void TransferOut() override;
  void TransferIn() override;

 private:
  const char* allowed_;
  bool swallowTrail_ = false;
};

// The elements a list or combo box is filled from.
class W_ListIterator {
 public:
  virtual ~W_ListIterator() = default;
  // Go to the first / next element; false when there is none.
  virtual bool First() = 0;
  virtual bool Next() = 0;
  // The current element's text into text[size] and its item data.
  virtual void Text(char* text, size_t size) = 0;
  virtual LPARAM ItemData() = 0;
};

// The longest element text the fillers take.
constexpr size_t kListTextSize = 1024;

// Transfer: the selected index (an integer, -1 = none).
class W_ListBox : public W_Ctrl {
 public:
  W_ListBox(W_Win* parent, int id, DWORD style = LBS_NOTIFY, const RECT* rect = nullptr);
  // Replaces the content with the elements, selects the index and optionally repaints.
  void Fill(W_ListIterator& elements, int select, bool invalidate = true);
  void TransferOut() override;
  void TransferIn() override;
};

// Transfer: the text of the edit field (the field's size).
class W_ComboBox : public W_Ctrl {
 public:
  W_ComboBox(W_Win* parent, int id, DWORD style = CBS_DROPDOWN, const RECT* rect = nullptr);
  void Fill(W_ListIterator& elements, int select, bool invalidate = true);
  void TransferOut() override;
  void TransferIn() override;
};

// A scroll-bar control that moves itself: by the line step for the arrows, the page step for
// the shaft, to the thumb while it is dragged. Transfer: the position (an integer).
class W_ScrollBar : public W_Ctrl {
 public:
  W_ScrollBar(W_Win* parent, int id, int lineStep = 1, int pageStep = 10, DWORD style = SBS_HORZ,
              const RECT* rect = nullptr);
  int OnScroll(int code, int barId, int position) override;
  int Position() const;
  void TransferOut() override;
  void TransferIn() override;

  int lineStep;
  int pageStep;
};

// A box painted in one colour with a black frame. Transfer: the colour (a COLORREF).
class W_ColorBox : public W_Ctrl {
 public:
  W_ColorBox(W_Win* parent, int id, COLORREF color = RGB(0, 0, 0), const RECT* rect = nullptr);
  int OnPaint() override;
  void SetColor(COLORREF color);
  COLORREF Color() const { return color_; }
  void TransferOut() override;
  void TransferIn() override;

 private:
  COLORREF color_;
};

// The button bar (child 513): a row of picture buttons with tool tips. A click posts the
// button's command to the main window, which runs it like a key command.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "filer/app/bar_picture.h"
#include "framework/w_win.h"

class ButtonBar : public W_Win {
 public:
  struct Button {
    const char* tip;
    int command;  // 0: a separator
    RECT rect;
  };

  ButtonBar(W_Win* parent, int id, bool tips);
  ~ButtonBar() override;
  bool Create() override;
  void SetTips(bool tips) { tips_ = tips; }
  const std::vector<Button>& Buttons() const { return buttons_; }
  // The tool tip window while one is open, or null.
  HWND TipWindow() const { return tip_; }

  int OnPaint() override;
  int OnMouse(UINT message, int x, int y, WPARAM keyFlags) override;
  int OnTimer(UINT_PTR timerId) override;
  int OnOtherMessage(W_Msg& m) override;

 private:
  int ButtonAt(int x, int y) const;
  void DrawButton(HDC dc, int index, int state);  // 0 plain, 1 raised, 2 sunk
  void Redraw(int index, int state);
  void CloseTip();
  void OpenTip(int index);

  std::vector<Button> buttons_;
  BarPicture pictures_;
  bool tips_;
  int hot_ = -1, pressed_ = -1;
  POINT last_ = {-1, -1};
  HWND tip_ = nullptr;
};

// The drive bar (child 514): the network button, then one cell per present drive of the drive
// table. A click on a cell posts "ドライブ変更" (0xB619) with the drive number (A: = 1) in the
// high word; the network button posts 0xB610. The cell of the current drive is framed.
#pragma once
#include <windows.h>

#include <memory>

#include "filer/app/bar_picture.h"
#include "framework/w_win.h"

class DriveBar : public W_Win {
 public:
  DriveBar(W_Win* parent, int id, bool largeIcons);
  bool Create() override;
  // Changes between the small and the large drive pictures (DriveIcon).
  void SetLargeIcons(bool large);

  // Frames the cell of drive number (A: = 1); no cell for 0 or a drive without one.
  void SelectDrive(int driveNumber);
  int SelectedDrive() const { return selected_; }
  // The width the main window gives it.
  int Width() const;
  // The drive number of the n-th cell (1-based), 0 when there is none; and its rectangle.
  int DriveOfCell(int cell) const;
  RECT CellRect(int cell) const;
  RECT NetworkRect() const;

  int OnPaint() override;
  int OnMouse(UINT message, int x, int y, WPARAM keyFlags) override;

 private:
  int CellAt(int y) const;
  int CellOfDrive(int driveNumber) const;
  int PictureHeight() const;
  int CellHeight() const { return PictureHeight() * 4 / 3; }

  std::unique_ptr<BarPicture> drives_;
  BarPicture network_;
  int selected_ = 0;
  int pressed_ = 0;
};

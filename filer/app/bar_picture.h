// A strip of pictures with its mask, loaded from the program's resources and drawn over any
// background: the mask ANDed first, then the picture ORed.
#pragma once
#include <windows.h>

class BarPicture {
 public:
  BarPicture(const char* picture, const char* mask);
  ~BarPicture();
  BarPicture(const BarPicture&) = delete;
  BarPicture& operator=(const BarPicture&) = delete;
  bool Loaded() const { return picture_ && mask_; }
  int Height() const { return height_; }
  // Draws the size x size picture at index of the strip with its top left at (x, y).
  void Draw(HDC dc, int index, int x, int y, int size) const;

 private:
  HBITMAP picture_ = nullptr, mask_ = nullptr;
  int height_ = 0;
};

/*
 * Loads a picture strip and its monochrome mask from the module's resources and draws one cell
 * over the background.
 */
#include "filer/app/bar_picture.h"

BarPicture::BarPicture(const char* picture, const char* mask) {
  HINSTANCE module = GetModuleHandleA(nullptr);
  picture_ = static_cast<HBITMAP>(LoadImageA(module, picture, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
  mask_ = static_cast<HBITMAP>(LoadImageA(module, mask, IMAGE_BITMAP, 0, 0, LR_MONOCHROME));
  BITMAP info = {};
  // The height stays 0 when the picture fails to load.
  if (picture_ && GetObjectA(picture_, sizeof info, &info)) height_ = info.bmHeight;
}

BarPicture::~BarPicture() {
  if (picture_) DeleteObject(picture_);
  if (mask_) DeleteObject(mask_);
}

void BarPicture::Draw(HDC dc, int index, int x, int y, int size) const {
  if (!Loaded()) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, mask_);
  // Cells lie side by side, so a cell starts at index * size; the AND clears the pixels where the
  // mask is black, and the OR then adds the picture.
  BitBlt(dc, x, y, size, size, memory, index * size, 0, SRCAND);
  SelectObject(memory, picture_);
  BitBlt(dc, x, y, size, size, memory, index * size, 0, SRCPAINT);
  SelectObject(memory, old);
  DeleteDC(memory);
}

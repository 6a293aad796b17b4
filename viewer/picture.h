// The picture of the view's image mode: a bitmap file decoded in place in the file buffer, or
// the two blocks a picture plug-in returned, copied into one block of its own; and the
// device-dependent bitmap it is drawn from.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/bitmap_file.h"

class Picture {
 public:
  Picture() = default;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture() { Clear(); }

  void Clear();
  bool Valid() const { return info_ != nullptr; }

  // The bitmap file at data[offset] of the file data (which must outlive the picture); false,
  // leaving no picture, when it is not one that fits the data.
  bool FromBitmapFile(const uint8_t* data, uint32_t size, uint32_t offset);
  // Takes the information and bits blocks of a plug-in (always frees them); false when the
  // blocks do not hold a picture that can be drawn.
  bool FromPlugin(HLOCAL info, HLOCAL bits, const std::string& format);

  int32_t Width() const { return layout_.width; }
  int32_t Height() const { return layout_.height; }
  uint32_t BitCount() const { return layout_.bitCount; }
  uint32_t Colours() const { return layout_.colours; }
  const std::string& Format() const { return format_; }
  // The drawn size at the zoom factor (held within what the scroll bars and GDI can take).
  int ScaledWidth(double zoom) const { return Scaled(double(layout_.width) * zoom); }
  int ScaledHeight(double zoom) const { return Scaled(RowCount() * zoom); }

  // Draws it scaled into the client area: centred where it is smaller (the margins in the
  // background colour), else shifted left and up by the scroll position.
  void Draw(HDC dc, const RECT& client, double zoom, int scrollX, int scrollY, COLORREF back);
  // Puts it on the clipboard as a packed device-independent bitmap (CF_DIB).
  bool CopyToClipboard(HWND owner) const;

 private:
  double RowCount() const { return layout_.height < 0 ? -double(layout_.height) : double(layout_.height); }
  static int Scaled(double size) { return size > kMaxScaled ? kMaxScaled : int(size); }
  static constexpr int kMaxScaled = 0x3FFFFFFF;
  void Take(const bitmap_file::Layout& layout, const uint8_t* info, const uint8_t* bits, const std::string& format);
  void MakeBitmap(HDC dc);

  const BITMAPINFO* info_ = nullptr;
  const uint8_t* bits_ = nullptr;
  bitmap_file::Layout layout_;
  std::unique_ptr<uint8_t[]> owned_;
  std::string format_;
  HBITMAP bitmap_ = nullptr;
};

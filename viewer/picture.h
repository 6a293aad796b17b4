// The picture of the view's image mode: a bitmap file decoded in place in the file buffer, or
// the two blocks a picture plug-in returned, copied into one block of its own; and the
// device-dependent bitmap it is drawn from.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace bitmap_file {
struct Layout;
}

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

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  uint32_t BitCount() const { return bitCount_; }
  uint32_t Colours() const { return colours_; }
  const std::string& Format() const { return format_; }
  // The drawn size at the zoom factor (held within what the scroll bars and GDI can take).
  int ScaledWidth(double zoom) const { return Scaled(double(width_) * zoom); }
  int ScaledHeight(double zoom) const { return Scaled((height_ < 0 ? -double(height_) : double(height_)) * zoom); }

  // Draws it scaled into the client area: centred where it is smaller (the margins in the
  // background colour), else shifted left and up by the scroll position.
  void Draw(HDC dc, const RECT& client, double zoom, int scrollX, int scrollY, COLORREF back);
  // Puts it on the clipboard as a packed device-independent bitmap (CF_DIB).
  bool CopyToClipboard(HWND owner) const;

 private:
  static int Scaled(double size) { return size > kMaxScaled ? kMaxScaled : int(size); }
  static constexpr int kMaxScaled = 0x3FFFFFFF;
  void Take(const bitmap_file::Layout& layout, const uint8_t* info, const uint8_t* bits, const std::string& format);
  void MakeBitmap(HDC dc);

  const BITMAPINFO* info_ = nullptr;
  const uint8_t* bits_ = nullptr;
  uint32_t infoBytes_ = 0;
  uint32_t bitsBytes_ = 0;
  std::unique_ptr<uint8_t[]> owned_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  uint32_t bitCount_ = 0;
  uint32_t colours_ = 0;
  std::string format_;
  HBITMAP bitmap_ = nullptr;
};

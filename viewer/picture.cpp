/*
 * Holds one picture for drawing. A bitmap file is described in place and points into the caller's
 * data. Plug-in blocks are copied into one owned buffer, header first and then bits, and are
 * always freed. Either way Take records the pointers, layout and format, and Valid checks the
 * header pointer. Draw builds the device-dependent bitmap on first use and keeps it until Clear,
 * which each loader calls first.
 */
#include "viewer/picture.h"

#include <cstring>
#include <new>

#include "core/bitmap_file.h"
#include "filer/list/file_list_clipboard.h"

namespace {

// Fills the part of `area` outside `inside` with the brush.
void FillAround(HDC dc, const RECT& area, const RECT& inside, HBRUSH brush) {
  // The top and bottom bands span the full width, while the side bands cover only the rows between
  // them, so no pixel is filled twice.
  RECT parts[] = {{area.left, area.top, area.right, inside.top},
                  {area.left, inside.bottom, area.right, area.bottom},
                  {area.left, inside.top, inside.left, inside.bottom},
                  {inside.right, inside.top, area.right, inside.bottom}};
  // Empty or inverted bands are skipped, as when the picture reaches or passes an edge of the
  // client area.
  for (const RECT& r : parts)
    if (r.right > r.left && r.bottom > r.top) FillRect(dc, &r, brush);
}

}  // namespace

void Picture::Clear() {
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  info_ = nullptr;
  bits_ = nullptr;
  owned_.reset();
  layout_ = bitmap_file::Layout();
  format_.clear();
}

void Picture::Take(const bitmap_file::Layout& layout, const uint8_t* info, const uint8_t* bits,
                   const std::string& format) {
  info_ = reinterpret_cast<const BITMAPINFO*>(info);
  bits_ = bits;
  layout_ = layout;
  format_ = format;
}

bool Picture::FromBitmapFile(const uint8_t* data, uint32_t size, uint32_t offset) {
  Clear();
  bitmap_file::Layout layout;
  if (!bitmap_file::Describe(data, size, offset, &layout)) return false;
  Take(layout, data + layout.infoOffset, data + layout.bitsOffset, "Bitmap(DIB)");
  return true;
}

bool Picture::FromPlugin(HLOCAL info, HLOCAL bits, const std::string& format) {
  Clear();
  const uint8_t* infoBytes = info ? static_cast<const uint8_t*>(LocalLock(info)) : nullptr;
  const uint8_t* bitsBytes = bits ? static_cast<const uint8_t*>(LocalLock(bits)) : nullptr;
  bitmap_file::Layout layout;
  // The bits block must hold at least the byte count the layout needs, so the copy below stays
  // inside it.
  bool ok = infoBytes && bitsBytes && bitmap_file::DescribeInfo(infoBytes, LocalSize(info), &layout) &&
            layout.bitsBytes <= LocalSize(bits);
  if (ok) {
    // With nothrow, a failed allocation becomes a false result instead of an exception.
    owned_.reset(new (std::nothrow) uint8_t[size_t(layout.infoBytes) + layout.bitsBytes]);
    ok = owned_ != nullptr;
  }
  if (ok) {
    memcpy(owned_.get(), infoBytes, layout.infoBytes);
    memcpy(owned_.get() + layout.infoBytes, bitsBytes, layout.bitsBytes);
    Take(layout, owned_.get(), owned_.get() + layout.infoBytes, format.substr(0, 64));
  }
  // Unlock and free run whether or not the copy succeeded.
  if (infoBytes) LocalUnlock(info);
  if (bitsBytes) LocalUnlock(bits);
  if (info) LocalFree(info);
  if (bits) LocalFree(bits);
  return ok;
}

void Picture::MakeBitmap(HDC dc) {
  if (bitmap_ || !Valid()) return;
  bitmap_ = CreateDIBitmap(dc, &info_->bmiHeader, CBM_INIT, bits_, info_, DIB_RGB_COLORS);
}

void Picture::Draw(HDC dc, const RECT& client, double zoom, int scrollX, int scrollY, COLORREF back) {
  HBRUSH brush = CreateSolidBrush(back);
  MakeBitmap(dc);
  if (!bitmap_) {
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    return;
  }
  const int w = ScaledWidth(zoom), h = ScaledHeight(zoom);
  const int clientW = client.right - client.left, clientH = client.bottom - client.top;
  // Centres a picture that is smaller than the client area; for example, width 200 in a client 500
  // wide gives x = 150. A larger picture is shifted by the scroll position.
  const int x = w < clientW ? (clientW - w) / 2 : -scrollX;
  const int y = h < clientH ? (clientH - h) / 2 : -scrollY;
  RECT placed = {x, y, x + w, y + h};
  FillAround(dc, client, placed, brush);
  DeleteObject(brush);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, bitmap_);
  int oldMode = SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  // The source height is the absolute row count, so a top-down bitmap with negative height uses
  // its real number of rows.
  StretchBlt(dc, x, y, w, h, source, 0, 0, layout_.width, int(RowCount()), SRCCOPY);
  SetStretchBltMode(dc, oldMode);
  SelectObject(source, old);
  DeleteDC(source);
}

bool Picture::CopyToClipboard(HWND owner) const {
  if (!Valid()) return false;
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  ClipboardSession clipboard(owner);
  bool done = clipboard.Put(CF_DIB, {std::string_view(reinterpret_cast<const char*>(info_), layout_.infoBytes),
                                     std::string_view(reinterpret_cast<const char*>(bits_), layout_.bitsBytes)});
  SetCursor(old);
  return done;
}

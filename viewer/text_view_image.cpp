// The text view: image mode. Recognising a picture from the first chunk, decoding it once the
// file is loaded (a bitmap in place, else through the picture plug-ins), zoom and scrolling.
#include "viewer/text_view.h"

#include <algorithm>

#include "core/bitmap_file.h"
#include "viewer/spi_manager.h"

namespace {

// A picture may follow a header of this many bytes.
constexpr uint32_t kPictureOffsets[] = {0, 128};

}  // namespace

bool TextView::PictureRecognised() {
  if (windowed_) return false;  // pictures are decoded from a file held whole
  for (uint32_t offset : kPictureOffsets) {
    if (bitmap_file::Recognise(data_.get(), loaded_, size_, offset)) return true;
    // The buffer holds at least 2048 readable bytes after either offset.
    if (settings_->UseSpi == 2 && spi_ && spi_->Recognise(name_, data_.get() + offset)) return true;
  }
  return false;
}

void TextView::EnterImageMode() {
  mode_ = kImage;
  index_.Clear();
  top_ = firstColumn_ = 1;
  scrollX_ = scrollY_ = 0;
  markedRow_ = 0;
  copyMode_ = false;
}

void TextView::FinishLoading() {
  if (!HasData()) return;
  loadEnded_ = true;
  bool byPlugin = false;
  const int useSpi = settings_->UseSpi;
  // What was appended to a text is no picture: it is not decoded again for every growth.
  for (uint32_t offset : kPictureOffsets) {
    if (!data_ || picture_.Valid() || offset > loaded_ || appending_) break;
    if (picture_.FromBitmapFile(data_.get(), loaded_, offset)) break;
    if (useSpi >= 1 && useSpi <= 3 && spi_ &&
        spi_->Decode(name_, data_.get() + offset, loaded_ - offset, this, &picture_))
      byPlugin = true;
  }
  if (byPlugin && settings_->AutoGraph && useSpi == 3 && mode_ != kImage) EnterImageMode();
  if (mode_ == kImage && !picture_.Valid()) mode_ = kBinary;
  if (mode_ == kImage) ScrollPicture(0, 0);
  AfterLoading();
  UpdateScrollBars();
  InvalidateRect(hwnd, nullptr, TRUE);
  Notify(kCmdStatusChanged);
}

void TextView::ScrollPicture(int64_t dx, int64_t dy) {
  const int64_t maxX = std::max(picture_.ScaledWidth(zoom_) - clientWidth_, 0);
  const int64_t maxY = std::max(picture_.ScaledHeight(zoom_) - clientHeight_, 0);
  scrollX_ = int(std::clamp<int64_t>(scrollX_ + dx, 0, maxX));
  scrollY_ = int(std::clamp<int64_t>(scrollY_ + dy, 0, maxY));
  UpdateScrollBars();
  InvalidateRect(hwnd, nullptr, TRUE);
}

void TextView::SetZoom(double zoom) {
  zoom_ = std::clamp(zoom, bitmap_file::kMinZoom, bitmap_file::kMaxZoom);
  ScrollPicture(0, 0);
}

void TextView::ZoomIn() { SetZoom(bitmap_file::ZoomIn(zoom_)); }
void TextView::ZoomOut() { SetZoom(bitmap_file::ZoomOut(zoom_)); }

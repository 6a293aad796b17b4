// The text view: copy mode with its row selection, search and jump.
#include "viewer/text_view.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/hex_dump.h"
#include "core/sjis.h"
#include "core/text_search.h"

void TextView::SwitchCopyMode() {
  if (mode_ != kText) return (void)MessageBeep(0);
  copyMode_ = !copyMode_;
  selAnchor_ = selEnd_ = top_;
  InvalidateRect(hwnd, nullptr, TRUE);
  Notify(kCmdStatusChanged);
}

void TextView::SelectAll() {
  if (mode_ != kText) return (void)MessageBeep(0);
  copyMode_ = true;
  selAnchor_ = 1;
  selEnd_ = std::max<uint32_t>(index_.Count(), 1);
  InvalidateRect(hwnd, nullptr, TRUE);
  Notify(kCmdStatusChanged);
}

// The moving end goes to the row; without Shift the other end follows. The window scrolls to
// keep the moving end visible.
void TextView::MoveSelectionTo(int64_t row) {
  selEnd_ = uint32_t(std::clamp<int64_t>(row, 1, std::max<uint32_t>(DataRows(), 1)));
  if (!ShiftHeld()) selAnchor_ = selEnd_;
  if (selEnd_ < top_) SetTop(selEnd_);
  else if (selEnd_ >= top_ + VisibleRows()) SetTop(int64_t(selEnd_) - VisibleRows() + 1);
  InvalidateRect(hwnd, nullptr, TRUE);
  Notify(kCmdStatusChanged);
}

bool TextView::CopySelection() {
  if (mode_ == kImage) {
    if (picture_.CopyToClipboard(hwnd)) return true;
    MessageBeep(0);
    return false;
  }
  if (mode_ != kText || !copyMode_ || index_.Count() == 0) {
    MessageBeep(0);
    return false;
  }
  // A selection through the last row copies through the end of the data.
  uint32_t from = RowStart(SelectionFirst());
  uint32_t to = std::max(RowStart(SelectionLast() + 1), from);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, to - from + 1);
  char* text = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (!text) {
    if (block) GlobalFree(block);
    MessageBeep(0);
    return false;
  }
  // In pieces the window can give.
  bool copied = true;
  for (uint32_t at = from; at < to && copied; at += std::min(to - at, kWindowBytes)) {
    const uint8_t* bytes = TextSpan(at, std::min(to - at, kWindowBytes));
    if (bytes) memcpy(text + (at - from), bytes, std::min(to - at, kWindowBytes));
    copied = bytes != nullptr;
  }
  text[to - from] = 0;
  if (!copied) {
    GlobalUnlock(block);
    GlobalFree(block);
    MessageBeep(0);
    return false;
  }
  GlobalUnlock(block);
  bool opened = false;
  // Another program may hold the clipboard for a moment.
  for (int attempt = 0; attempt < 20 && !(opened = OpenClipboard(hwnd)); ++attempt) Sleep(10);
  if (!opened) {
    GlobalFree(block);
    MessageBeep(0);
    return false;
  }
  EmptyClipboard();
  bool put = SetClipboardData(CF_TEXT, block) != nullptr;
  CloseClipboard();
  if (!put) GlobalFree(block);
  return put;
}

// --- Search and jump ---

void TextView::SetFindText(const std::string& text, bool matchCase) {
  findText_ = text.substr(0, sjis::CutLength(text, 1020));
  matchCase_ = matchCase;
}

bool TextView::Search(bool down) {
  if (findText_.empty() || mode_ == kNoData || mode_ == kImage || !HasData()) {
    MessageBeep(0);
    return false;
  }
  int64_t length = int64_t(findText_.size());
  int64_t start;
  if (markedRow_) start = down ? RowStart(markedRow_ + 1) : int64_t(RowStart(markedRow_)) - length;
  else start = down ? RowStart(top_) : int64_t(RowStart(top_ + VisibleRows())) - length;
  uint32_t hit = 0;
  const uint32_t size = mode_ == kBinary ? RawBytes() : TextSize();
  auto fetch = [this](uint32_t offset, uint32_t length) {
    return mode_ == kBinary ? RawSpan(offset, length) : TextSpan(offset, length);
  };
  // A long search shows how far it has come in the title, and Esc stops it.
  auto progress = [this](uint64_t done, uint64_t total) {
    searchPercent_ = int(done * 100 / (total ? total : 1));
    Notify(kCmdStatusChanged);
    MSG msg;
    if (PeekMessageA(&msg, hwnd, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) && msg.wParam == VK_ESCAPE) {
      PeekMessageA(&msg, hwnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
      return false;
    }
    return true;
  };
  bool stopped = false;
  const bool found = text_search::FindThroughSlices(fetch, size, findText_, matchCase_, down, start, kSearchSliceBytes,
                                               progress, &hit, &stopped);
  // An Esc that came while the search ran asked to stop it (or came too late to): it does not
  // also close the viewer.
  MSG pending;
  while (PeekMessageA(&pending, hwnd, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) && pending.wParam == VK_ESCAPE)
    PeekMessageA(&pending, hwnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
  const bool showedProgress = searchPercent_ >= 0;
  searchPercent_ = -1;
  if (showedProgress) Notify(kCmdStatusChanged);
  if (!found) {
    MessageBeep(0);
    return false;
  }
  JumpTo(mode_ == kBinary ? hit / 16 + 1 : index_.RowOf(hit));
  return true;
}

void TextView::JumpTo(uint32_t row) {
  markedRow_ = std::clamp<uint32_t>(row, 1, std::max<uint32_t>(DataRows(), 1));
  top_ = 0;  // SetTop repaints even when the top stays
  SetTop(int64_t(markedRow_) - VisibleRows() / 2);
}

void TextView::UpdateScrollBars() {
  if (!hwnd) return;
  if (mode_ == kImage) {
    // In pixels of the scaled picture; the range is what lies beyond the window.
    auto bar = [&](int bar, int content, int page, int position, bool onlyWhenNeeded) {
      bool needed = content > page;
      if (needed || !onlyWhenNeeded) {
        SetScrollRange(hwnd, bar, 0, needed ? content - page : 0, FALSE);
        SetScrollPos(hwnd, bar, position, TRUE);
      }
      ShowScrollBar(hwnd, bar, needed || !onlyWhenNeeded);
    };
    bar(SB_VERT, picture_.ScaledHeight(zoom_), clientHeight_, scrollY_, settings_->ScrollBarV != 0);
    bar(SB_HORZ, picture_.ScaledWidth(zoom_), clientWidth_, scrollX_, settings_->ScrollBarH != 0);
    return;
  }
  uint32_t rows = mode_ == kBinary ? (size_ + 15) / 16 : index_.Count();
  uint32_t vScale = rows / 4095 + 1;
  // A windowed text keeps the bar while it is indexed: a bar that came and went with the rows
  // counted so far would change the width, and a new width starts the index again.
  bool vNeeded = rows > VisibleRows() || (windowed_ && mode_ != kBinary && Loading());
  if (vNeeded || !settings_->ScrollBarV) {
    // An empty range would hide the bar.
    const int range = rows > 1 ? int((rows - 1) / vScale) : 0;
    SetScrollRange(hwnd, SB_VERT, 0, vNeeded ? std::max(range, 1) : 0, FALSE);
    SetScrollPos(hwnd, SB_VERT, int((top_ - 1) / vScale), TRUE);
  }
  ShowScrollBar(hwnd, SB_VERT, vNeeded || !settings_->ScrollBarV);
  uint32_t widest = mode_ == kBinary ? hex_dump::kLineChars : uint32_t(std::max(widest_, 0));
  uint32_t hScale = widest / 4095 + 1;
  bool hNeeded = mode_ == kBinary ? int(widest + kHexLineCell) > clientWidth_ / cellWidth_
                                  : mode_ == kText && !autoRet_ && widest + 1 > TextColumns();
  if (hNeeded || !settings_->ScrollBarH) {
    SetScrollRange(hwnd, SB_HORZ, 0, hNeeded ? int(widest / hScale) : 0, FALSE);
    SetScrollPos(hwnd, SB_HORZ, int((firstColumn_ - 1) / hScale), TRUE);
  }
  ShowScrollBar(hwnd, SB_HORZ, hNeeded || !settings_->ScrollBarH);
}

namespace {

bool IsThumb(int code) { return code == SB_THUMBTRACK || code == SB_THUMBPOSITION; }

// The step of a scroll-bar arrow or page click; false for the other codes.
bool StepDelta(int code, int64_t line, int64_t page, int64_t* delta) {
  switch (code) {
    case SB_LINEUP: *delta = -line; return true;
    case SB_LINEDOWN: *delta = line; return true;
    case SB_PAGEUP: *delta = -page; return true;
    case SB_PAGEDOWN: *delta = page; return true;
    default: return false;
  }
}

}  // namespace

int TextView::OnScroll(int code, int barId, int position) {
  bool vertical = barId == -1;
  if (mode_ == kImage) {
    int64_t line = settings_->ScrollLine * (vertical ? cellHeight_ : cellWidth_);
    int64_t page = std::max(vertical ? clientHeight_ : clientWidth_, 1);
    int64_t delta = 0;
    if (IsThumb(code)) delta = position - (vertical ? scrollY_ : scrollX_);
    else if (!StepDelta(code, line, page, &delta)) return 1;
    vertical ? ScrollPicture(0, delta) : ScrollPicture(delta, 0);
    return 1;
  }
  uint32_t rows = mode_ == kBinary ? (size_ + 15) / 16 : index_.Count();
  int64_t scale = vertical ? rows / 4095 + 1 : (mode_ == kBinary ? 1 : std::max(widest_, 0) / 4095 + 1);
  int64_t line = settings_->ScrollLine;
  int64_t page = vertical ? VisibleRows() : TextColumns();
  int64_t delta = 0;
  if (IsThumb(code)) delta = int64_t(position) * scale + 1 - (vertical ? top_ : firstColumn_);
  else if (!StepDelta(code, line, page, &delta)) return 1;
  vertical ? ScrollRows(delta) : ScrollColumns(delta);
  return 1;
}

int TextView::OnSize(const RECT& clientRect, int) {
  bool widthChanged = clientRect.right != clientWidth_;
  clientWidth_ = clientRect.right;
  clientHeight_ = clientRect.bottom;
  // Rows follow a new width at once for a short text; a long one is wrapped again once the
  // window has settled, since a drag sends many sizes and each rebuild goes over the whole text.
  if (widthChanged && autoRet_ && mode_ == kText) {
    if (TextSize() <= kRewrapAtOnceBytes) RebuildIndex();
    else SetTimer(hwnd, kRewrapTimer, kRewrapDelay, nullptr);
  }
  if (mode_ == kImage) ScrollPicture(0, 0);  // keeps the position inside the new range
  UpdateScrollBars();
  InvalidateRect(hwnd, nullptr, TRUE);
  return 0;
}


// The text view: noticing that the file shown changed (grew, shrank, was rewritten or replaced),
// reading on what was appended, and follow mode, which keeps the view at the end of a growing
// file.
#include "viewer/text_view.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include "framework/w_exact.h"

namespace {

constexpr char kGrewNote[] = "  ■ ファイルに追加された分を読み込みました ■";
constexpr char kReloadedNote[] = "  ■ ファイルが変更されたので読み直しました ■";

}  // namespace

bool TextView::ReadStamp(const std::string& name, Stamp* stamp) {
  HANDLE file = ExactCreateFile(name.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info = {};
  const bool read = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  if (!read) return false;
  stamp->size = (uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  stamp->written = (uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
  stamp->identity = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  stamp->volume = info.dwVolumeSerialNumber;
  return true;
}

void TextView::StartWatching() {
  if (!ReadStamp(name_, &stamp_)) stamp_ = Stamp();
  // What loading reads ends at the size it was opened with; anything after that is growth.
  stamp_.size = size_;
  tail_.clear();
  SetTimer(hwnd, kWatchTimer, follow_ ? kFollowInterval : kWatchInterval, nullptr);
}

void TextView::StopWatching() {
  if (hwnd) KillTimer(hwnd, kWatchTimer);
  changeNote_ = nullptr;
  appending_ = false;
}

// Once loading has ended: the last bytes read are kept to tell growth from a rewrite; follow mode
// goes to the end.
void TextView::AfterLoading() {
  const uint32_t n = std::min(kTailBytes, size_);
  const uint8_t* last = n ? RawSpan(size_ - n, n) : nullptr;
  tail_.assign(last ? reinterpret_cast<const char*>(last) : "", last ? n : 0);
  appending_ = false;
  // A file held whole needs no second handle any more: others may delete it and make it anew.
  if (!windowed_) CloseWindowFile();
  if (follow_ && (mode_ == kText || mode_ == kBinary) && !copyMode_) SetTop(LastTop());
}

void TextView::CheckForChange() {
  if (name_.empty() || Loading() || !loadEnded_ || mode_ == kNoData) return;
  Stamp now;
  if (!ReadStamp(name_, &now) || now == stamp_) return;  // gone for a moment (replaced) or the same
  const bool sameFile = now.identity == stamp_.identity && now.volume == stamp_.volume;
  // Growth when the bytes before the old end are still those read.
  bool tailKept = tail_.size() == std::min<uint64_t>(kTailBytes, stamp_.size);
  if (sameFile && tailKept && !tail_.empty()) {
    std::string there(tail_.size(), '\0');
    HANDLE file = OpenForReading(name_);
    LARGE_INTEGER at;
    at.QuadPart = LONGLONG(stamp_.size - tail_.size());
    DWORD got = 0;
    tailKept = file != INVALID_HANDLE_VALUE && SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
               ReadFile(file, &there[0], DWORD(there.size()), &got, nullptr) && got == there.size() && there == tail_;
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  const bool grew = sameFile && tailKept && now.size > stamp_.size && now.size < kMaxFileBytes;
  if (grew && !showConverted_ && mode_ != kImage) AppendGrowth(now);
  else ReloadChanged();
}

// Loading goes on from where it ended; the index scans its last row again (the appended bytes
// may continue it) and goes on from there.
void TextView::AppendGrowth(const Stamp& now) {
  const uint32_t newSize = uint32_t(now.size);
  if (!windowed_ && !CommitHeld(newSize + 2)) return ReloadChanged();  // beyond what is held whole
  HANDLE file = OpenForReading(name_);
  if (file == INVALID_HANDLE_VALUE) return;
  const bool indexing = mode_ == kText && index_.Count() > 0;
  if (indexing) index_.TruncateTo(index_.Count() - 1);
  const uint32_t resume = windowed_ && indexing ? index_.ResumeOffset() : loaded_;
  LARGE_INTEGER at;
  at.QuadPart = resume;
  SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
  if (windowed_) {
    stream_->ResetAt(resume);
    AttachWindow(newSize);
  }
  file_ = file;
  loaded_ = resume;
  size_ = newSize;
  stamp_ = now;
  appending_ = true;
  loadEnded_ = false;
  readFailed_ = false;
  changeNote_ = kGrewNote;
  SetTimer(hwnd, kLoadTimer, kLoadInterval, nullptr);
  LoadStep();
}

// Read again from the start; the byte at the top of the window stays there when it still exists.
void TextView::ReloadChanged() {
  const std::string name = name_;
  const Mode mode = mode_;
  const uint32_t topOffset = mode == kText ? (index_.Count() >= top_ ? index_.At(top_).offset : 0) : (top_ - 1) * 16;
  if (!Open(name)) return;
  if (mode == kText && mode_ == kText) keepTopOffset_ = topOffset;
  changeNote_ = kReloadedNote;
  Notify(kCmdStatusChanged);
}

void TextView::SwitchFollow() {
  follow_ = !follow_;
  if (!name_.empty()) SetTimer(hwnd, kWatchTimer, follow_ ? kFollowInterval : kWatchInterval, nullptr);
  if (follow_) {
    CheckForChange();
    if (!Loading() && (mode_ == kText || mode_ == kBinary) && !copyMode_) SetTop(LastTop());
  }
  Notify(kCmdStatusChanged);
}

int TextView::OnSetFocus(W_Win*) {
  CheckForChange();
  return 0;
}

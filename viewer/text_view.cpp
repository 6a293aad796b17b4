// The text view: the file list, loading, mode, geometry and scrolling, switches, status and keys.
#include "viewer/text_view.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>

#include "core/bitmap_file.h"
#include "core/editor_command.h"
#include "core/hex_dump.h"
#include "core/sjis.h"
#include "core/text_sample.h"
#include "framework/w_msgbox.h"
#include "framework/w_exact.h"

namespace {

constexpr UINT_PTR kLoadedTimer = 2;
constexpr UINT kLoadedDelay = 10;
// The first chunk decides the mode; the reads after it are larger.
constexpr uint32_t kChunkBytes = 32768;
constexpr uint32_t kImageChunkBytes = 655360;
// A timer step reads for about this long: loading runs near the speed of the disk while the
// window still answers between steps.
constexpr double kStepBudgetSeconds = 0.016;
// A step goes on slice by slice at most this long while nothing waits for the window.
constexpr double kLongestStepSeconds = 0.1;
// How often the title and the scroll bars follow the loading.
constexpr double kStatusInterval = 0.1;
constexpr uint32_t kMinBufferBytes = 2184;
constexpr int kCmdOpenCurrent = 0x6101;
// Bytes of the last chunk a streamed file carries into the next for the row index.
constexpr uint32_t kStreamKeepBytes = 16;

bool Ctrl() { return GetKeyState(VK_CONTROL) < 0; }

// Whether input, drawing or a message waits for this thread.
bool WindowAwaited() {
  return HIWORD(GetQueueStatus(QS_INPUT | QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE)) != 0;
}

double Seconds() {
  LARGE_INTEGER frequency, count;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  return double(count.QuadPart) / double(frequency.QuadPart);
}

// Reads up to `bytes` bytes at `offset`; how many it read.
uint32_t ReadAt(HANDLE file, uint64_t offset, uint8_t* into, uint32_t bytes) {
  LARGE_INTEGER at;
  at.QuadPart = LONGLONG(offset);
  if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN)) return 0;
  uint32_t total = 0;
  DWORD got = 0;
  while (total < bytes && ReadFile(file, into + total, bytes - total, &got, nullptr) && got > 0) total += got;
  return total;
}

// The physical memory of the machine, for the size question.
uint64_t PhysicalMemory() {
  MEMORYSTATUSEX status = {};
  status.dwLength = sizeof status;
  return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
}

}  // namespace

HANDLE TextView::OpenForReading(const std::string& name) {
  // Other programs may go on writing, renaming or deleting the file while it is shown (a log
  // rotated by renaming); the view notices such changes (see CheckForChange).
  return ExactCreateFile(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

TextView::TextView(W_Win* parent, int id, const ViewerSettings* settings)
    : W_Win("TextBoxWindow", parent, id), settings_(settings) {
  W_CreateBlock.style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_CLIPSIBLINGS;
  W_CreateBlock.wc.hbrBackground = nullptr;
  W_CreateBlock.wc.style = CS_DBLCLKS;
  W_CreateBlock.left = W_CreateBlock.top = 0;
  W_CreateBlock.right = W_CreateBlock.bottom = 1;
  // The rows between the index's checkpoints are found again in the text shown.
  index_.SetSource([this](uint32_t offset, uint32_t wanted, uint32_t* got) -> const uint8_t* {
    const uint32_t size = TextSize();
    *got = offset < size ? std::min(wanted, size - offset) : 0;
    return *got ? TextSpan(offset, *got) : nullptr;
  });
}

TextView::~TextView() {
  CloseFile();
  CloseWindowFile();
  if (font_) DeleteObject(font_);
}

void TextView::ApplySettings() {
  tabWidth_ = uint32_t(std::max(settings_->TabSize1, 1));
  autoRet_ = settings_->AutoRet != 0;
  manuRet_ = settings_->ManuRet != 0 && !autoRet_;
  MakeFont();
  RebuildIndex();
  UpdateScrollBars();
  InvalidateRect(hwnd, nullptr, TRUE);
}

void TextView::MakeFont() {
  if (font_) DeleteObject(font_);
  font_ = CreateFontA(settings_->FontSize, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, settings_->FontName);
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, font_ ? font_ : GetStockObject(SYSTEM_FIXED_FONT));
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  cellWidth_ = std::max<int>(tm.tmAveCharWidth, 1);
  cellHeight_ = std::max<int>(tm.tmHeight, 1);
}

// --- The file list ---

void TextView::AddName(const std::string& name) {
  bool first = files_.Count() == 0;
  files_.Add(name);
  if (first && files_.Count() > 0) {
    files_.SetCurrent(1);
    PostMessageA(hwnd, WM_COMMAND, kCmdOpenCurrent, 0);
  }
  Notify(kCmdStatusChanged);
}

void TextView::ClearList() { files_.Clear(); }

bool TextView::OpenListEntry(size_t index, int direction) {
  for (; index >= 1 && index <= files_.Count(); index += direction) {
    if (Open(files_.Name(index))) {
      files_.SetCurrent(index);
      Notify(kCmdStatusChanged);
      return true;
    }
  }
  return false;
}

void TextView::StepFile(int direction) {
  size_t current = files_.Current();
  bool beyond = direction < 0 ? current <= 1 : current >= files_.Count();
  if (beyond || !OpenListEntry(current + direction, direction)) MessageBeep(0);
}

bool TextView::OpenName(const std::string& name) {
  bool opened = Open(name);
  Notify(kCmdStatusChanged);
  return opened;
}

// --- Opening and loading ---

bool TextView::Open(const std::string& name, kanji_code::Code forced) {
  WIN32_FILE_ATTRIBUTE_DATA info = {};
  if (ExactGetFileAttributesEx(name.c_str(), GetFileExInfoStandard, &info) &&
      !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    uint64_t size = (uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    uint64_t memory = PhysicalMemory();
    char text[1400];
    // Rows hold 32-bit offsets: a file beyond them cannot be shown at all.
    if (size >= kMaxFileBytes) {
      sjis::FormatBounded(text, sizeof text, "ファイルサイズが 4GB 以上のため開けません\n\n%s", name.c_str());
      W_MessageBox(hwnd, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    // Only a file held whole needs the memory.
    if (size < kWholeFileBytes && memory && size * 10 >= memory * 7) {
      sjis::FormatBounded(text, sizeof text, "ファイルサイズが大きすぎて開けません\n強制的に開きますか？\n\n%s",
                          name.c_str());
      if (W_MessageBox(hwnd, text, "Error!", MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONEXCLAMATION) != IDYES)
        return false;
    }
  }
  Reset();
  ConvertOnOpening(name, forced);
  HANDLE file = OpenForReading(name);
  if (file == INVALID_HANDLE_VALUE) {
    Sleep(300);  // another program may be closing it
    file = OpenForReading(name);
  }
  if (file == INVALID_HANDLE_VALUE) {
    char text[1400];
    sjis::FormatBounded(text, sizeof text, "TovView\n\nファイルが開けません\n\n<%s>", name.c_str());
    W_MessageBox(hwnd, text, nullptr, MB_OK | MB_ICONEXCLAMATION);
    InvalidateRect(hwnd, nullptr, TRUE);
    return false;
  }
  DWORD high = 0;
  DWORD low = GetFileSize(file, &high);
  uint32_t size = (high || low == INVALID_FILE_SIZE) ? 0 : low;
  // Every file is also read through the window: binary rows beyond what loading has read yet
  // come from there at once.
  if (!OpenWindow(name, size >= kWholeFileBytes)) {
    CloseHandle(file);
    W_MessageBox(hwnd, "メモリー不足です", nullptr, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  AttachWindow(size);
  if (!windowed_) {
    // Address space for the file to grow into; pages that arrive zero-filled and take memory
    // only once the data is read into them.
    data_.reset(static_cast<uint8_t*>(VirtualAlloc(nullptr, kHeldReserveBytes, MEM_RESERVE, PAGE_READWRITE)));
    if (data_ && !CommitHeld(std::max(size + 2, kMinBufferBytes))) data_.reset();
  }
  if (!HasData()) {
    CloseHandle(file);
    W_MessageBox(hwnd, "メモリー不足です", nullptr, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  file_ = file;
  name_ = name;
  size_ = size;
  // The bar a windowed file keeps while it is indexed is there before the first row is cut.
  if (windowed_) UpdateScrollBars();
  if (showConverted_) {
    mode_ = kText;
    ExtendIndex();
  }
  StartWatching();
  SetTimer(hwnd, kLoadTimer, kLoadInterval, nullptr);
  LoadStep();
  return true;
}

void TextView::AttachWindow(uint32_t size) {
  window_.Attach([handle = windowFile_](uint64_t offset, uint8_t* into,
                                        uint32_t bytes) { return ReadAt(handle, offset, into, bytes); },
                 size);
}

bool TextView::CommitHeld(uint32_t bytes) {
  if (bytes > kHeldReserveBytes) return false;
  if (bytes <= committed_) return true;
  if (!VirtualAlloc(data_.get(), bytes, MEM_COMMIT, PAGE_READWRITE)) return false;
  committed_ = bytes;
  return true;
}

// The second handle the window reads through, and for a streamed file the buffer loading
// streams through.
bool TextView::OpenWindow(const std::string& name, bool streamed) {
  windowFile_ = OpenForReading(name);
  if (windowFile_ == INVALID_HANDLE_VALUE) return false;
  if (!streamed) return true;
  if (!stream_) stream_.reset(new (std::nothrow) StreamBuffer(kStreamChunkBytes, kStreamKeepBytes));
  if (!stream_) return false;
  stream_->Reset();
  windowed_ = true;
  return true;
}

void TextView::CloseWindowFile() {
  window_.Clear();
  if (windowFile_ != INVALID_HANDLE_VALUE) CloseHandle(windowFile_);
  windowFile_ = INVALID_HANDLE_VALUE;
  windowed_ = false;
}

void TextView::CloseFile() {
  if (file_ == INVALID_HANDLE_VALUE) return;
  if (hwnd) KillTimer(hwnd, kLoadTimer);
  CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
}

void TextView::Reset() {
  picture_.Clear();  // it may point into the file data
  loadEnded_ = false;
  zoom_ = 1.0;
  scrollX_ = scrollY_ = 0;
  if (hwnd) KillTimer(hwnd, kLoadedTimer);
  CloseFile();
  data_.reset();
  CloseWindowFile();
  restreaming_ = false;
  keepTopOffset_ = -1;
  name_.clear();
  size_ = loaded_ = seen_ = committed_ = 0;
  StopWatching();
  readFailed_ = false;
  index_.Clear();
  widest_ = 0;
  top_ = firstColumn_ = 1;
  mode_ = kNoData;
  tabWidth_ = uint32_t(std::max(settings_->TabSize1, 1));
  converted_.Clear();
  convertedFrom_ = kanji_code::kUnknown;
  showConverted_ = false;
  markedRow_ = 0;
  copyMode_ = false;
  selAnchor_ = selEnd_ = 1;
}

bool TextView::ReadChunk() {
  const uint32_t chunk = ChunkBytes();
  const uint32_t want = std::min(chunk, size_ - loaded_);
  // A streamed file keeps only what the row index has yet to scan of the chunk before.
  const bool indexing = mode_ == kText && !showConverted_ && !index_.Full();
  uint8_t* into = windowed_ ? stream_->NextChunk(indexing ? index_.ResumeOffset() : loaded_) : data_.get() + loaded_;
  DWORD got = 0;
  if (want > 0 && !ReadFile(file_, into, want, &got, nullptr)) {
    got = 0;
    readFailed_ = true;
  }
  // A file that ended before its size (cut short meanwhile) is shown only in part as well.
  if (got < want) readFailed_ = true;
  loaded_ += got;
  seen_ = std::max(seen_, loaded_);
  if (windowed_) stream_->Filled(got);
  else data_.get()[loaded_] = data_.get()[loaded_ + 1] = 0;
  return got < chunk || loaded_ >= size_;
}

// The first step reads only the chunk that decides the mode and fills the first screen; later
// steps read for the time budget, and the index grows once per step over what came in.
void TextView::LoadStep() {
  if (file_ == INVALID_HANDLE_VALUE) return;
  const double began = Seconds();
  const bool first = loaded_ == 0;
  const uint32_t loadedBefore = loaded_;
  const uint32_t rowsBefore = index_.Count();
  bool finished = false;
  // Slices of the time budget; while nothing waits for the window (input, drawing, messages)
  // the step goes on with another slice instead of idling until the next timer message.
  do {
    const double sliceBegan = Seconds();
    do {
      finished = ReadChunk();
      if (loaded_ <= kChunkBytes && !showConverted_ && mode_ != kImage && !restreaming_ && !appending_) DecideMode();
      // A streamed chunk is gone with the next one: the index takes it in at once.
      if (windowed_ && mode_ == kText && !showConverted_ && !finished) ExtendIndex();
    } while (!finished && !first && Seconds() - sliceBegan < kStepBudgetSeconds);
    // Closed first: the index then takes the last row as complete.
    if (finished) {
      CloseFile();
      restreaming_ = false;
      SetTimer(hwnd, kLoadedTimer, kLoadedDelay, nullptr);
    }
    if (mode_ == kText && !showConverted_) ExtendIndex();
    RestoreTop();
  } while (!finished && !first && !WindowAwaited() && Seconds() - began < kLongestStepSeconds);
  // The window is drawn again while what it shows is still arriving; the scroll bars and the
  // title follow a few times a second, so that drawing does not take the time of loading.
  const bool windowFilling = mode_ == kText     ? rowsBefore < top_ + VisibleRows()
                             : mode_ == kBinary ? uint64_t(loadedBefore) < uint64_t(top_ + VisibleRows()) * 16
                                                : false;
  if (first || windowFilling) InvalidateRect(hwnd, nullptr, TRUE);
  const double now = Seconds();
  if (first || finished || now - lastStatusAt_ >= kStatusInterval) {
    lastStatusAt_ = now;
    UpdateScrollBars();
    Notify(kCmdStatusChanged);
  }
}

// Bytes loading has read come from the buffer of a file held whole; all others through the window.
const uint8_t* TextView::RawSpan(uint32_t offset, uint32_t length) {
  if (offset > RawBytes() || RawBytes() - offset < length) return nullptr;
  if (!windowed_ && data_ && offset <= seen_ && seen_ - offset >= length) return data_.get() + offset;
  return window_.Span(offset, length);
}

uint32_t TextView::RawBytes() const { return windowFile_ != INVALID_HANDLE_VALUE ? size_ : seen_; }

const uint8_t* TextView::TextSpan(uint32_t offset, uint32_t length) {
  if (!showConverted_) return RawSpan(offset, length);
  return offset <= converted_.Size() && converted_.Size() - offset >= length ? converted_.Data() + offset : nullptr;
}

const uint8_t* TextView::FirstChunk() const { return windowed_ ? stream_->Data() : data_.get(); }

// Reads the file again from its start, the mode staying as it is.
void TextView::Restream() {
  CloseFile();
  KillTimer(hwnd, kLoadedTimer);
  file_ = OpenForReading(name_);
  loaded_ = 0;
  stream_->Reset();
  if (file_ == INVALID_HANDLE_VALUE) {
    readFailed_ = true;
    return;
  }
  loadEnded_ = false;
  restreaming_ = true;
  SetTimer(hwnd, kLoadTimer, kLoadInterval, nullptr);
}

void TextView::IndexAgain(uint32_t topOffset) {
  index_.Clear();
  widest_ = 0;
  if (windowed_ && !showConverted_) {
    keepTopOffset_ = topOffset;
    Restream();
    top_ = 0;  // SetTop repaints even when the top stays
    SetTop(1);
    return;
  }
  ExtendIndex();
  top_ = 0;
  SetTop(index_.RowOf(topOffset));
}

void TextView::RestoreTop() {
  if (keepTopOffset_ < 0 || mode_ != kText || index_.Count() == 0) return;
  // Once the index holds the row and a window of rows below it, or has ended.
  const uint32_t row = index_.RowOf(uint32_t(keepTopOffset_));
  const bool beyondRow = index_.At(index_.Count()).offset > uint64_t(keepTopOffset_);
  if (Loading() && (!beyondRow || index_.Count() < row + VisibleRows())) return;
  keepTopOffset_ = -1;
  SetTop(row);
}

uint32_t TextView::TextSize() const { return showConverted_ ? uint32_t(converted_.Size()) : loaded_; }

// --- Geometry and scrolling ---

uint32_t TextView::VisibleRows() const { return uint32_t(std::max(clientHeight_ / cellHeight_, 1)); }

// Columns of text that fit right of the line numbers and the blank column before the text.
uint32_t TextView::TextColumns() const {
  int cells = clientWidth_ / cellWidth_ - (settings_->LineNum ? kLineNumberCells : 0) - 1;
  return uint32_t(std::max(cells, 1));
}

uint32_t TextView::LastTop() const {
  uint32_t rows = mode_ == kBinary ? (size_ + 15) / 16 : index_.Count();
  return rows > VisibleRows() ? rows - VisibleRows() + 1 : 1;
}

void TextView::SetTop(int64_t row) {
  top_ = uint32_t(std::clamp<int64_t>(row, 1, LastTop()));
  UpdateScrollBars();
  InvalidateRect(hwnd, nullptr, TRUE);
  Notify(kCmdStatusChanged);
}

void TextView::ScrollRows(int64_t delta) {
  if (mode_ == kImage) return ScrollPicture(0, delta * cellHeight_);
  if (copyMode_) return MoveSelectionTo(int64_t(selEnd_) + delta);
  SetTop(int64_t(top_) + delta);
}

void TextView::ScrollColumns(int64_t delta) {
  if (mode_ == kImage) return ScrollPicture(delta * cellWidth_, 0);
  int64_t widest = std::max<int64_t>(mode_ == kBinary ? int64_t(hex_dump::kLineChars) : widest_, 1);
  firstColumn_ = uint32_t(std::clamp<int64_t>(int64_t(firstColumn_) + delta, 1, widest));
  UpdateScrollBars();
  InvalidateRect(hwnd, nullptr, TRUE);
}

void TextView::ScrollPage(int direction) {
  if (mode_ == kImage) {
    int64_t page = settings_->ScrollHalf ? std::max(clientHeight_ / 2, 1) : std::max(clientHeight_, 1);
    return ScrollPicture(0, direction * page);
  }
  int64_t step = VisibleRows();
  if (settings_->ScrollHalf) step = std::max<int64_t>(step / 2, 1);
  ScrollRows(direction * step);
}

void TextView::ToFirstRow() {
  if (mode_ == kImage) return ScrollPicture(0, -int64_t(scrollY_));
  copyMode_ ? MoveSelectionTo(1) : SetTop(1);
}
void TextView::ToLastRow() {
  if (mode_ == kImage) return ScrollPicture(0, picture_.ScaledHeight(zoom_));
  copyMode_ ? MoveSelectionTo(DataRows()) : SetTop(LastTop());
}

uint32_t TextView::DataRows() const { return mode_ == kBinary ? (size_ + 15) / 16 : index_.Count(); }

uint32_t TextView::RowStart(uint32_t row) const {
  if (mode_ == kBinary) return std::min<uint64_t>(uint64_t(row - 1) * 16, RawBytes());
  return row >= 1 && row <= index_.Count() ? index_.At(row).offset : TextSize();
}

// --- Tab width, wrapping, mode ---

void TextView::SwitchTabWidth() {
  uint32_t first = uint32_t(std::max(settings_->TabSize1, 1));
  tabWidth_ = tabWidth_ == first ? uint32_t(std::max(settings_->TabSize2, 1)) : first;
  RebuildIndex();
}

void TextView::SwitchAutoRet() {
  autoRet_ = !autoRet_;
  if (autoRet_) manuRet_ = false;
  RebuildIndex();
}

void TextView::SwitchManuRet() {
  manuRet_ = !manuRet_;
  if (manuRet_) autoRet_ = false;
  RebuildIndex();
}

void TextView::SwitchMode(Mode mode) {
  if (!HasData() || mode == mode_ || mode == kNoData) return;
  if (mode == kImage) {
    if (!picture_.Valid()) {
      W_MessageBox(hwnd, "データは画像ファイルではありません", nullptr, MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    EnterImageMode();
    UpdateScrollBars();
    InvalidateRect(hwnd, nullptr, TRUE);
    Notify(kCmdStatusChanged);
    return;
  }
  if (mode_ == kImage) top_ = 1;
  if (mode == kBinary) {
    uint32_t offset = index_.Count() >= top_ ? index_.At(top_).offset : 0;
    mode_ = kBinary;
    index_.Clear();
    SetTop(offset / 16 + 1);
  } else {
    uint32_t offset = (top_ - 1) * 16;
    mode_ = kText;
    IndexAgain(offset);
  }
}

bool TextView::StartEditor() {
  const char* pattern = mode_ == kBinary  ? settings_->BinaryEditor
                        : mode_ == kImage ? settings_->GraphicEditor
                                          : settings_->TextEditor;
  if (mode_ == kNoData || !pattern[0]) return false;
  int32_t line = index_.Count() >= top_ ? int32_t(index_.At(top_).line) : 1;
  std::string command = editor_command::Expand(pattern, name_, line);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

// --- Status ---

std::string TextView::StatusText() const {
  char text[1400];
  if (mode_ == kNoData) {
    sjis::CopyBounded(text, sizeof text, "(no data)");
  } else if (mode_ == kText) {
    uint32_t current = copyMode_ ? selEnd_ : top_;
    sjis::FormatBounded(text, sizeof text, "%s [%6lu/%6lu]", name_.c_str(), static_cast<unsigned long>(current),
                        static_cast<unsigned long>(index_.Count()));
  } else if (mode_ == kBinary) {
    sjis::FormatBounded(text, sizeof text, "%s [%6lu/%6lu]", name_.c_str(), static_cast<unsigned long>(top_ - 1),
                        static_cast<unsigned long>((size_ + 15) / 16));
  } else {
    std::string status = Loading()             ? bitmap_file::LoadingStatus(name_, loaded_, size_)
                         : picture_.Valid() ? bitmap_file::PictureStatus(name_, picture_.Width(), picture_.Height(),
                                                                         picture_.BitCount(), picture_.Colours(),
                                                                         picture_.Format())
                                            : name_;
    sjis::CopyBounded(text, sizeof text, status);
  }
  if (mode_ == kText && showConverted_) {
    sjis::AppendBounded(text, sizeof text,
                        convertedFrom_ == kanji_code::kJis     ? "  ■ JIS-text converted by UNKANJ.DLL ■"
                        : convertedFrom_ == kanji_code::kEuc   ? "  ■ EUC-text converted by UNKANJ.DLL ■"
                        : convertedFrom_ == kanji_code::kUtf8  ? "  ■ UTF-8-text converted ■"
                                                               : "  ■ UTF-16-text converted ■");
  }
  if (searchPercent_ >= 0) {
    char searching[64];
    sjis::FormatBounded(searching, sizeof searching, "  検索中 %d%% (Esc で中止)", searchPercent_);
    sjis::AppendBounded(text, sizeof text, searching);
  }
  if (readFailed_) sjis::AppendBounded(text, sizeof text, "  ■ 読み込みエラー: ここまでしか読めません ■");
  if (changeNote_) sjis::AppendBounded(text, sizeof text, changeNote_);
  if (follow_) sjis::AppendBounded(text, sizeof text, "  ■ 末尾を追跡中 ■");
  if (files_.Count() >= 2) {
    char list[64];
    sjis::FormatBounded(list, sizeof list, "  ( # %d / %d files )", int(files_.Current()), int(files_.Count()));
    sjis::AppendBounded(text, sizeof text, list);
  }
  return text;
}

void TextView::Notify(int command) {
  HWND parent = hwnd ? GetParent(hwnd) : nullptr;
  if (parent) SendMessageA(parent, WM_COMMAND, command, 0);
}

// --- Keys and commands ---

int TextView::OnKey(W_Msg& m) {
  if (m.message != WM_KEYDOWN) return 0;
  bool ctrl = Ctrl(), shift = ShiftHeld();
  int64_t line = settings_->ScrollLine;
  switch (m.wParam) {
    case VK_UP:
      if (ctrl && shift) StepFile(-1);
      else if (ctrl) ScrollPage(-1);
      else ScrollRows(-line);
      return 1;
    case VK_DOWN:
      if (ctrl && shift) StepFile(1);
      else if (ctrl) ScrollPage(1);
      else ScrollRows(line);
      return 1;
    case VK_LEFT: ctrl ? ToFirstRow() : ScrollColumns(-line); return 1;
    case VK_RIGHT: ctrl ? ToLastRow() : ScrollColumns(line); return 1;
    case VK_PRIOR: ctrl ? StepFile(-1) : ScrollPage(-1); return 1;
    case VK_NEXT: ctrl ? StepFile(1) : ScrollPage(1); return 1;
    case VK_HOME: ToFirstRow(); return 1;
    case VK_END: ToLastRow(); return 1;
    case VK_SPACE: ScrollRows(line); return 1;
    case VK_RETURN:
      if (shift) {
        if (StartEditor() && settings_->CloseAndEdit) Notify(kCmdQuit);
      } else {
        Notify(kCmdQuit);
      }
      return 1;
    case VK_ESCAPE: Notify(kCmdQuit); return 1;
    case VK_F1: Notify(kCmdHelp); return 1;
    default: break;
  }
  if (ctrl) {
    switch (m.wParam) {
      case 'E': ScrollRows(-line); return 1;
      case 'X': ScrollRows(line); return 1;
      case 'S': ScrollColumns(-line); return 1;
      case 'D': ScrollColumns(line); return 1;
      case 'W': ScrollPage(-1); return 1;
      case 'Z': ScrollPage(1); return 1;
      case 'R': SwitchManuRet(); return 1;
      case 'T': SwitchMode(kText); return 1;
      case 'B': SwitchMode(kBinary); return 1;
      case 'G': SwitchMode(kImage); return 1;
      case 'C': CopySelection(); return 1;
      case 'K': SwitchKanji(); return 1;
      default: return 0;
    }
  }
  switch (m.wParam) {
    case 'T': ToFirstRow(); return 1;
    case 'B': ToLastRow(); return 1;
    case 'A': SwitchTabWidth(); return 1;
    case 'R': SwitchAutoRet(); return 1;
    case 'C': SwitchCopyMode(); return 1;
    case 'S': Notify(kCmdSelect); return 1;
    case 'N': Search(true); return 1;
    case 'P': Search(false); return 1;
    case 'F': Notify(kCmdFind); return 1;
    case 'J': Notify(kCmdJump); return 1;
    case 'L': SwitchFollow(); return 1;
    default: return 0;
  }
}

LRESULT TextView::WindowProc(W_Msg& m) {
  try {
    return W_Win::WindowProc(m);
  } catch (const std::exception&) {
    CloseFile();
    if (m.message == WM_PAINT) ValidateRect(hwnd, nullptr);
    W_MessageBox(hwnd, "メモリー不足です", nullptr, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
}

int TextView::OnCommand(int id, int, LRESULT*) {
  if (id != kCmdOpenCurrent) return 0;
  if (!OpenListEntry(files_.Current(), 1)) Notify(kCmdStatusChanged);
  return 1;
}

int TextView::OnTimer(UINT_PTR timerId) {
  if (timerId == kLoadedTimer) {
    KillTimer(hwnd, kLoadedTimer);
    FinishLoading();
    return 1;
  }
  if (timerId == kWatchTimer) {
    CheckForChange();
    return 1;
  }
  if (timerId == kRewrapTimer) {
    KillTimer(hwnd, kRewrapTimer);
    RebuildIndex();
    return 1;
  }
  if (timerId != kLoadTimer) return 0;
  LoadStep();
  return 1;
}

uint32_t TextView::ChunkBytes() const {
  if (mode_ == kImage) return kImageChunkBytes;
  return loaded_ == 0 ? kChunkBytes : kStreamChunkBytes;
}

int TextView::OnOtherMessage(W_Msg& m) {
  if (m.message == WM_GETTEXT || m.message == WM_GETTEXTLENGTH) {
    const std::string shown = ShownText();
    if (m.message == WM_GETTEXTLENGTH) {
      m.result = LRESULT(shown.size());
    } else {
      char* into = reinterpret_cast<char*>(m.lParam);
      m.result = LRESULT(into ? sjis::CopyBounded(into, size_t(m.wParam), shown) : 0);
    }
    return 1;
  }
  if (m.message == WM_DROPFILES) {
    HDROP drop = reinterpret_cast<HDROP>(m.wParam);
    bool first = true;
    for (const std::string& name : ExactDroppedNames(drop)) {
      if (name.empty()) continue;
      if (first) ClearList();
      first = false;
      AddName(name.c_str());
    }
    DragFinish(drop);
    HWND frame = GetParent(hwnd);
    if (frame && IsIconic(frame)) ShowWindow(frame, SW_RESTORE);
    m.result = 0;
    return 1;
  }
  return 0;
}

int TextView::OnMouse(UINT message, int, int, WPARAM keyFlags) {
  if (message != WM_MOUSEWHEEL) return 0;
  int64_t line = settings_->ScrollLine;
  ScrollRows(GET_WHEEL_DELTA_WPARAM(keyFlags) > 0 ? -line : line);
  return 1;
}

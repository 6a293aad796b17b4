// The viewer's view window (class "TextBoxWindow", child of the frame): the file list, the
// file buffer filled in timer steps (or, for a large file, the stream past the row index and
// the read window the rows are drawn from), the choice between text, binary and image display, the
// text display with its row index, line numbers, marks, scrolling, tab width and wrapping, the
// hex dump, and the picture with its zoom.
#pragma once
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "core/conversion_buffer.h"
#include "core/display_row.h"
#include "core/file_window.h"
#include "core/kanji_code.h"
#include "core/row_index.h"
#include "core/stream_buffer.h"
#include "core/viewer_settings.h"
#include "framework/w_win.h"
#include "viewer/file_list.h"
#include "viewer/picture.h"

class SpiManager;
class W_Unkanj;

class TextView : public W_Win {
 public:
  enum Mode { kNoData, kText, kBinary, kImage };
  // Commands the view sends its parent.
  static constexpr int kCmdStatusChanged = 0x6001;
  static constexpr int kCmdQuit = 0x6002;
  static constexpr int kCmdFind = 0x6003;
  static constexpr int kCmdJump = 0x6004;
  static constexpr int kCmdHelp = 0x6005;
  static constexpr int kCmdSelect = 0x6006;
  // Rows hold 32-bit offsets: a file from this size on cannot be shown.
  static constexpr uint64_t kMaxFileBytes = 0xFFFF0000u;

  TextView(W_Win* parent, int id, const ViewerSettings* settings);
  ~TextView() override;

  // Takes the flags, colours, font, tab width and wrap state of the settings.
  void ApplySettings();
  // The kanji conversion library (may be absent or unusable).
  void SetKanjiLibrary(W_Unkanj* library) { unkanj_ = library; }
  // The picture plug-ins (may be absent).
  void SetPictureLibrary(SpiManager* plugins) { spi_ = plugins; }

  // Adds the files a name stands for; the first file added to an empty list is opened once the
  // message loop runs.
  void AddName(const std::string& name);
  // Empties the list; the next name added is opened.
  void ClearList();
  // Opens the file of the list at index (from 1), going on in direction (+1 / -1) past files
  // that cannot be opened. False when none opened.
  bool OpenListEntry(size_t index, int direction);
  void StepFile(int direction);
  // Opens a file in place of the one shown; the list stays as it is.
  bool OpenName(const std::string& name);

  // Kanji codes: switches between the converted and the raw text, or converts with the code the
  // library detects; shows the file again without conversion (kShiftJis) or converted from a
  // given code (kJis, kEuc). All end in text mode; a conversion that fails is reported.
  void SwitchKanji();
  void ShowAs(kanji_code::Code code);
  // The code the text shown was converted from; kUnknown for raw text.
  kanji_code::Code ShownConversion() const { return showConverted_ ? convertedFrom_ : kanji_code::kUnknown; }

  // The status text ("(no data)", "name [  top/  rows]", ...).
  std::string StatusText() const;

  Mode mode() const { return mode_; }
  bool Loading() const { return file_ != INVALID_HANDLE_VALUE; }
  // Loading has ended and the picture, if any, is decoded.
  bool LoadEnded() const { return loadEnded_; }
  // A read failed while loading: only the bytes before it are shown.
  bool ReadFailed() const { return readFailed_; }
  uint32_t RowCount() const { return index_.Count(); }
  uint32_t TopRow() const { return top_; }
  uint32_t FirstColumn() const { return firstColumn_; }
  uint32_t TabWidth() const { return tabWidth_; }
  bool AutoRet() const { return autoRet_; }
  bool ManuRet() const { return manuRet_; }
  uint32_t VisibleRows() const;
  const RowIndex& Index() const { return index_; }
  const ViewerFileList& Files() const { return files_; }

  // The commands of keys and menu entries.
  void ScrollRows(int64_t delta);
  void ScrollColumns(int64_t delta);
  void ScrollPage(int direction);
  void ToFirstRow();
  void ToLastRow();
  void SwitchTabWidth();
  void SwitchAutoRet();
  void SwitchManuRet();
  void SwitchMode(Mode mode);
  // Looks whether the file shown grew, shrank or was replaced since it was read: growth is
  // read on from where loading ended, any other change reads the file again; the status says
  // which. Called on a timer, when the view gets the focus, and by the follow switch.
  void CheckForChange();
  // Follow mode: the view stays at the end of a growing file (off for each new viewer).
  void SwitchFollow();
  bool Following() const { return follow_; }
  // Starts the editor of the mode on the file shown; true when it started.
  bool StartEditor();

  // Image mode: the picture decoded for the file (valid once loading has finished), the zoom
  // factor (1.0 for each file opened), and the scroll position in pixels of the scaled picture.
  const Picture& CurrentPicture() const { return picture_; }
  double Zoom() const { return zoom_; }
  void SetZoom(double zoom);
  void ZoomIn();
  void ZoomOut();
  int PictureScrollX() const { return scrollX_; }
  int PictureScrollY() const { return scrollY_; }

  // Search for the text given last (at most 1020 bytes), down or up from the marked row or the
  // window; a hit becomes the marked row in the middle of the window. Beeps and returns false
  // when there is nothing to search or no hit. A long search shows its progress in the status
  // and stops at Esc.
  void SetFindText(const std::string& text, bool matchCase);
  const std::string& FindText() const { return findText_; }
  bool MatchCase() const { return matchCase_; }
  bool Search(bool down);
  // Marks the row (clamped to the rows there are) and scrolls it to the middle of the window.
  void JumpTo(uint32_t row);
  uint32_t MarkedRow() const { return markedRow_; }

  // The rows the window shows in text mode, one line each, from the first text column on (the
  // view's window text: WM_GETTEXT answers with it).
  std::string ShownText();

  // The hex dump line of binary row `row` (16 bytes a row, from 1); empty beyond the data.
  std::string HexLine(uint32_t row);
  // Whether the file is read through a window rather than held whole.
  bool Windowed() const { return windowed_; }

  // Copy mode: the selection is a range of rows, one end of which moves with the keys.
  void SwitchCopyMode();
  void SelectAll();
  bool CopyMode() const { return copyMode_; }
  uint32_t SelectionFirst() const { return std::min(selAnchor_, selEnd_); }
  uint32_t SelectionLast() const { return std::max(selAnchor_, selEnd_); }
  // Puts the selected rows on the clipboard as text, or in image mode the picture as a bitmap;
  // false (and a beep) without a selection.
  bool CopySelection();

  // A shortage of memory in any handler ends the loading and is reported, rather than ending
  // the program.
  LRESULT WindowProc(W_Msg& m) override;
  int OnPaint() override;
  int OnSetFocus(W_Win* previous) override;
  int OnKey(W_Msg& m) override;
  int OnSize(const RECT& clientRect, int sizeType) override;
  int OnTimer(UINT_PTR timerId) override;
  int OnScroll(int code, int barId, int position) override;
  int OnCommand(int id, int notifyCode, LRESULT* result) override;
  int OnOtherMessage(W_Msg& m) override;
  int OnMouse(UINT message, int x, int y, WPARAM keyFlags) override;

 private:
  // What the file was when it was read: size, time of the last write and identity.
  struct Stamp {
    uint64_t size = 0;
    uint64_t written = 0;
    uint64_t identity = 0;
    uint32_t volume = 0;
    bool operator==(const Stamp& o) const {
      return size == o.size && written == o.written && identity == o.identity && volume == o.volume;
    }
  };
  // Cells left of the text for the line numbers.
  static constexpr int kLineNumberCells = 7;
  // The hex dump's line starts after the offset label, at this many cells.
  static constexpr int kHexLineCell = 8;
  static bool ShiftHeld() { return GetKeyState(VK_SHIFT) < 0; }
  // The timer of the loading steps and their interval in ms.
  static constexpr UINT_PTR kLoadTimer = 1;
  static constexpr UINT kLoadInterval = 5;
  // The timer that wraps the rows again after the width changed, and its delay in ms.
  static constexpr UINT_PTR kRewrapTimer = 3;
  static constexpr UINT kRewrapDelay = 100;
  static constexpr uint32_t kRewrapAtOnceBytes = 4 << 20;
  // Files from this size on are not held whole: loading streams them past the row index, and
  // what is shown or searched is read through the window.
  static constexpr uint32_t kWholeFileBytes = 128u << 20;
  // The address space a file held whole may grow into before it is read again as a streamed one.
  static constexpr uint32_t kHeldReserveBytes = kWholeFileBytes + (1u << 20);
  // The timer that looks for changes of the file, and its intervals (in ms) without and with
  // follow mode.
  static constexpr UINT_PTR kWatchTimer = 4;
  static constexpr UINT kWatchInterval = 1000;
  static constexpr UINT kFollowInterval = 250;
  // Bytes before the end of what was read that must stay the same for a change to be growth.
  static constexpr uint32_t kTailBytes = 64;
  // Bytes a search scans between two looks at the progress and the Esc key.
  static constexpr uint32_t kSearchSliceBytes = 16 << 20;
  // The window: reads in granules, a span as large as a search slice, a few stretches held.
  static constexpr uint32_t kWindowGranule = 1 << 20;
  static constexpr uint32_t kWindowBytes = kSearchSliceBytes + 4096;
  static constexpr uint32_t kWindowStretches = 4;
  // Loading reads chunks of this size once the first chunk has decided the mode.
  static constexpr uint32_t kStreamChunkBytes = 1 << 20;

  // forced: kUnknown converts when the library detects JIS or EUC (with AutoKanji on);
  // kShiftJis never converts; kJis or kEuc convert from that code.
  bool Open(const std::string& name, kanji_code::Code forced = kanji_code::kUnknown);
  // Converts the file when the forced code or the library's detection asks for it.
  void ConvertOnOpening(const std::string& name, kanji_code::Code forced);
  bool SampleConverts(const std::string& name);
  // UTF-8 or UTF-16 text (told from a sample) converted to the display code page; false when the
  // file is not such text or does not fit the conversion buffer (text_view_unicode.cpp).
  bool ConvertUnicodeOnOpening(const std::string& name);
  bool ConvertUnicode(const std::string& name, int form, size_t markBytes);
  bool ConvertWhole(const std::string& name, kanji_code::Code from);
  void ReportConversionFailure();
  // The bytes [offset, offset + length) of the file as read so far (raw), or of the text of
  // text mode (the converted text when it is shown); nullptr when they cannot be had.
  const uint8_t* RawSpan(uint32_t offset, uint32_t length);
  const uint8_t* TextSpan(uint32_t offset, uint32_t length);
  uint32_t TextSize() const;
  bool HasData() const { return data_ || windowed_; }
  // The bytes of the first chunk, which decide the mode.
  const uint8_t* FirstChunk() const;
  // A windowed file is read again from its start to build a new index; the byte at the top of
  // the window comes back to the top once the index reaches it.
  void IndexAgain(uint32_t topOffset);
  void Restream();
  void RestoreTop();
  bool OpenWindow(const std::string& name, bool streamed);
  // Commits the pages of a file held whole up to `bytes`; false beyond its reserved space.
  bool CommitHeld(uint32_t bytes);
  // The raw bytes that can be had: the whole file through the window, or what loading has read.
  uint32_t RawBytes() const;
  // Changes of the file shown (text_view_watch.cpp).
  void StartWatching();
  void StopWatching();
  void AppendGrowth(const Stamp& now);
  static bool ReadStamp(const std::string& name, Stamp* stamp);
  // A handle that lets other programs go on writing, renaming and deleting the file.
  static HANDLE OpenForReading(const std::string& name);
  void ReloadChanged();
  void AfterLoading();
  // Lets the window read the file shown up to `size` bytes.
  void AttachWindow(uint32_t size);
  void CloseWindowFile();
  bool TextComplete() const { return showConverted_ || !Loading(); }
  void CloseFile();
  void Reset();
  void LoadStep();
  // Reads the next chunk; true when loading has come to its end (a short read or an error).
  bool ReadChunk();
  void DecideMode();
  // A picture the first chunk shows: a bitmap at offset 0 or 128, or with UseSpi 2 one a
  // plug-in reads.
  bool PictureRecognised();
  void EnterImageMode();
  // After the last chunk: decodes the picture, switches to image mode or out of it.
  void FinishLoading();
  uint32_t ChunkBytes() const;
  void ScrollPicture(int64_t dx, int64_t dy);
  void PaintBinary(HDC dc);
  void ExtendIndex();
  // How rows are cut now: the wrap switches, the window's width and the tab width.
  RowLayout CurrentLayout() const;
  void RebuildIndex();
  void SetTop(int64_t row);
  void UpdateScrollBars();
  void Notify(int command);
  void MakeFont();
  uint32_t TextColumns() const;
  uint32_t LastTop() const;
  void PaintText(HDC dc);
  bool BuildTextRow(uint32_t row, std::string* special, display_row::Row* built);
  uint32_t DataRows() const;
  // The first byte of a row (text: from the index, the end of the data after the last row;
  // binary: 16 bytes a row).
  uint32_t RowStart(uint32_t row) const;
  void MoveSelectionTo(int64_t row);
  void DrawRules(HDC dc, uint32_t row, int y);

  const ViewerSettings* settings_;
  ViewerFileList files_;
  Mode mode_ = kNoData;
  std::string name_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
  struct ReleasePages {
    void operator()(uint8_t* pages) const { VirtualFree(pages, 0, MEM_RELEASE); }
  };
  std::unique_ptr<uint8_t, ReleasePages> data_;
  uint32_t size_ = 0;
  uint32_t loaded_ = 0;
  uint32_t seen_ = 0;  // the most bytes loading has read (a windowed file may be read again)
  uint32_t committed_ = 0;  // pages committed of a file held whole
  bool appending_ = false;  // loading reads what was appended to the file
  bool follow_ = false;
  Stamp stamp_;
  std::string tail_;  // the last bytes read, kTailBytes at most
  const char* changeNote_ = nullptr;  // what the last change did, for the status
  bool windowed_ = false;
  bool restreaming_ = false;  // a windowed file is read again for its index
  int64_t keepTopOffset_ = -1;
  HANDLE windowFile_ = INVALID_HANDLE_VALUE;
  FileWindow window_{kWindowGranule, kWindowBytes, kWindowStretches};
  std::unique_ptr<StreamBuffer> stream_;
  bool readFailed_ = false;  // a read failed: what is shown ends early
  double lastStatusAt_ = 0;  // when loading last updated the title, in seconds
  RowIndex index_;
  RowLayout indexedLayout_;  // the layout the index began with
  int32_t widest_ = 0;
  uint32_t top_ = 1;
  uint32_t firstColumn_ = 1;
  uint32_t tabWidth_ = 8;
  bool autoRet_ = true;
  bool manuRet_ = false;
  HFONT font_ = nullptr;
  W_Unkanj* unkanj_ = nullptr;
  ConversionBuffer converted_;
  kanji_code::Code convertedFrom_ = kanji_code::kUnknown;
  bool showConverted_ = false;
  std::string findText_;
  int searchPercent_ = -1;  // how far a running search has come; -1 when none runs
  bool matchCase_ = false;
  uint32_t markedRow_ = 0;
  bool copyMode_ = false;
  uint32_t selAnchor_ = 1;
  uint32_t selEnd_ = 1;
  int cellWidth_ = 8;
  int cellHeight_ = 16;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  SpiManager* spi_ = nullptr;
  bool loadEnded_ = false;
  Picture picture_;
  double zoom_ = 1.0;
  int scrollX_ = 0;
  int scrollY_ = 0;
};

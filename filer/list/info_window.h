// The information window above the file list ("FileInfoWin"): the directory and wildcard, the
// volume label, the cursor entry, counts and sizes of files and marks, the disk's space with a
// usage gauge, and optionally a clock and memory and battery gauges. It draws from copies it
// is sent; a 200 ms timer keeps the clock.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/file_entry.h"
#include "core/settings_record.h"
#include "framework/w_win.h"

// What the main window tells the information window about the listing.
struct ListingSummary {
  std::string directory;
  std::string volumeLabel;
  unsigned fileCount = 0;
  double totalBytes = 0;
  unsigned markedCount = 0;
  double markedBytes = 0;
  double diskTotal = 0, diskFree = 0;
};

// What the memory and battery fields show.
struct SystemReadings {
  unsigned long long availableMemory = 0, totalMemory = 0;
  bool onMains = true;
  int batteryPercent = 255;  // above 100: not known
};
// The readings of this machine.
SystemReadings ReadSystem();

class FileInfoWin : public W_Win {
 public:
  FileInfoWin(W_Win* parent, int id, const Settings& settings);
  ~FileInfoWin() override;
  bool Create() override;

  void ApplySettings(const Settings& settings);
  // The height the main window gives it (0: hidden).
  int Height() const;
  void SetEntry(const FileEntry* entry);
  void SetDriveInfo(const ListingSummary& summary);
  void SetWildcard(const char* wildcard);

  int OnPaint() override;
  int OnTimer(UINT_PTR timerId) override;
  int OnMouse(UINT message, int x, int y, WPARAM keyFlags) override;

  // The fields as drawn: where each is, its text and what a double-click on it runs (0: none).
  struct Field {
    RECT rect;
    std::string text;
    COLORREF color;
    int command;
  };
  std::vector<Field> Fields() const;
  // The text selected with the mouse (empty when none).
  std::string SelectedText() const;
  // The bar gauges as drawn (used space; memory and battery with InfoMemBat): the frame, the
  // pixels filled inside it from the left, and the fill colour.
  struct Gauge {
    RECT frame;
    int filled;
    COLORREF color;
  };
  std::vector<Gauge> Gauges() const;
  // Where the memory and battery readings come from (ReadSystem unless replaced).
  void SetSystemReader(SystemReadings (*reader)()) { reader_ = reader ? reader : ReadSystem; }
  // The title symbol of the layout at the left edge (empty without one), and whether its
  // highlighted form shows (while the mouse button is held on it). A double-click on it asks
  // for the version information.
  RECT SymbolRect() const;
  bool SymbolHighlighted() const { return symbolPressed_; }
  // Where the analog clock face goes: below the date and time in the full layout, with both
  // clock switches on; empty otherwise.
  RECT ClockFaceRect() const;

 private:
  void MakeFont();
  void Tick(bool force);
  // The right end of the text fields and the character column where the clock starts.
  int TextRight() const;
  // The left end of the text fields: right of the symbol.
  int TextLeft() const;
  HBITMAP Symbol(bool highlighted) const;
  // The character columns of the counts and disk part, widened for long numbers.
  struct Columns {
    int bytesWidth, countWidth, disk, kilobyteWidth, used, system;
  };
  Columns ColumnsNow() const;
  static constexpr int kGaugeChars = 10, kSystemGaugeChars = 8;
  RECT GaugeRect(int column, int line, int chars) const;
  int ClockColumn() const;
  // The byte offset in the field's text under x, on a character boundary.
  size_t OffsetAt(const Field& field, int x) const;
  void CopySelection();

  Settings settings_;
  SystemReadings (*reader_)() = ReadSystem;
  FileEntry entry_;
  bool hasEntry_ = false;
  ListingSummary summary_;
  std::string wildcard_ = "*.*";
  HFONT font_ = nullptr;
  // "TovakSymbolS", "TovakSymbolS_Rev", "TovakSymbolT", "TovakSymbolT_Rev".
  HBITMAP symbols_[4] = {};
  bool symbolPressed_ = false;
  int lineHeight_ = 12, charWidth_ = 6;
  int lastSecond_ = -1, lastDay_ = -1, lastMemory_ = -1, lastBattery_ = -1;
  // The mouse selection: the field's index and the byte offsets of its two ends.
  int selField_ = -1;
  size_t selAnchor_ = 0, selEnd_ = 0;
  bool selecting_ = false;
};

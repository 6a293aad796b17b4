// Device-context wrappers: a W_Dc remembers what it selected into each of six slots, deletes
// the objects it owns and puts the DC's initial objects back when it is destroyed, so that
// drawing code cannot leak GDI objects or leave a DC changed.
#pragma once
#include <windows.h>

#include <cstddef>

class W_Dc {
 public:
  enum Slot { kPen = 0, kBrush = 1, kBitmap = 2, kFont = 3, kRegion = 4, kPalette = 5 };
  static constexpr int kSlotCount = 6;
  static constexpr int kMaxTabStops = 32;
  static constexpr size_t kPrintfBufferSize = 2048;

  virtual ~W_Dc();
  W_Dc(const W_Dc&) = delete;
  W_Dc& operator=(const W_Dc&) = delete;

  HDC Handle() const { return hdc_; }
  const TEXTMETRICA& Metrics() const { return metrics_; }
  bool SomethingSelected() const { return somethingSelected_; }
  // The object the wrapper selected into a slot (null when none).
  HGDIOBJ Selected(int slot) const { return slots_[slot].current; }

  // Selects an object into a slot. A handle below 32 is a stock-object index (GetStockObject)
  // and is never owned. An owned object is deleted when it is replaced or the DC is restored.
  // Returns 0 when the DC was changed behind the wrapper's back and the user chose not to exit;
  // the DC and the wrapper are then left as they were (an owned object is deleted, since the
  // wrapper had taken it over).
  int Select(int slot, HGDIOBJ object, bool owned);
  // Puts the initial objects back and deletes the owned ones.
  void Restore();

  // Selects a new font (height in twips; style bits 1 italic, 2 underline, 4 strike-out,
  // 8 bold) into the font slot as owned and reads the text metrics.
  bool SetFont(const char* faceName, int heightInTwips, int styleFlags);
  // Fills the box and draws its top and left edges light, its bottom and right edges dark.
  void Draw3dBox(int left, int top, int right, int bottom, COLORREF light, COLORREF fill,
                 COLORREF dark);
  // Tab stops used by TabbedPrintf (at most kMaxTabStops; none = every 8 average characters).
  void SetTabStops(int count, const int* stops, int origin);
  // Formats into a 2 KB buffer (a longer text is cut on a character boundary) and writes it
  // with TabbedTextOut. Returns the number of bytes written.
  size_t TabbedPrintf(int x, int y, const char* format, ...)
      __attribute__((format(printf, 4, 5)));
  // Copies the whole bitmap to (x, y) through a memory DC.
  bool BlitBitmap(int x, int y, HBITMAP bitmap, DWORD rasterOp);

 protected:
  explicit W_Dc(HDC dc);
  void ReadMetrics();
  int TwipsToLogicalHeight(int twips);

  HDC hdc_;

 private:
  struct SlotState {
    HGDIOBJ current;   // selected by the wrapper
    bool owned;
    HGDIOBJ initial;   // in the DC before the wrapper's first selection
    bool hasInitial;
  };
  HGDIOBJ SelectRaw(int slot, HGDIOBJ object);
  int SelectClipRegion(HGDIOBJ region, bool owned);
  void DeleteOwned(HGDIOBJ object);

  SlotState slots_[kSlotCount] = {};
  bool somethingSelected_ = false;
  TEXTMETRICA metrics_ = {};
  int tabCount_ = 0;
  int tabStops_[kMaxTabStops] = {};
  int tabOrigin_ = 0;
};

// The DC of a window (GetDC / ReleaseDC).
class W_WinDc : public W_Dc {
 public:
  explicit W_WinDc(HWND window);
  ~W_WinDc() override;

 private:
  HWND window_;
};

// The DC of a WM_PAINT (BeginPaint / EndPaint).
class W_PaintDc : public W_Dc {
 public:
  explicit W_PaintDc(HWND window);
  ~W_PaintDc() override;
  const PAINTSTRUCT& Paint() const { return paint_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_;
};

// A memory DC compatible with another DC (or the screen) with its mapping mode, optionally
// with a bitmap selected (not owned).
class W_MemDc : public W_Dc {
 public:
  explicit W_MemDc(HDC compatibleWith = nullptr, HBITMAP bitmap = nullptr);
  ~W_MemDc() override;
};

// The DC of an owner-drawn item; the DC belongs to the system and is not released.
class W_ItemDc : public W_Dc {
 public:
  explicit W_ItemDc(DRAWITEMSTRUCT* item);
  const RECT& Rect() const { return rect_; }
  UINT Action() const { return action_; }
  UINT State() const { return state_; }

 private:
  RECT rect_;
  UINT action_;
  UINT state_;
};

// A fixed-pitch Shift-JIS font of the face (cut to the face-name field), LOGFONT height and
// weight, as the list, tree and information windows draw with; the caller deletes it.
HFONT W_CreateFixedFont(const char* faceName, int height, bool bold, bool underline = false);

// The line height and average character width of a font on a window (the system's fixed font
// when font is null); the values are left as they are when the metrics cannot be read.
void W_FontMetrics(HWND window, HFONT font, int* lineHeight, int* charWidth);

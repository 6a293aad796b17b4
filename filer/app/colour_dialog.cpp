/*
 * Runs the colour settings dialog on a working copy of the colours: the constructor reads each
 * colour out of Settings through the member pointers of kColours, and RunColourDialog writes them
 * back only after OK. The position of an entry in kColours is also its slot in
 * ColourDialog::colours, and each list line stores that position as item data, so Selected maps a
 * line back to the table. Two owner-draw helpers paint the list swatches and the sample panel from
 * the working copy. SetColour invalidates both controls so they repaint. The system colour chooser
 * shares one process-wide array of custom colours.
 */
#include "filer/app/colour_dialog.h"

#include <windows.h>
#include <commdlg.h>

#include <cstring>

#include "core/settings_record.h"
#include "filer/app/colour_dialog_ids.h"
#include "framework/w_dlg.h"
#include "framework/w_gdi.h"
#include "framework/w_odraw.h"

namespace {

using ColourField = uint32_t Settings::*;

// Every colour the dialog edits, in list order, with its name and (for the file-list colours)
// the word of the sample.
struct ColourEntry {
  const char* name;
  ColourField field;
  const char* sample;
};

// Order matters here. An entry's index is its slot in colours[], and the entries that have a
// sample word appear in the sample panel in this order, three to a row.
const ColourEntry kColours[] = {
    {"情報一覧：通常の文字", &Settings::ColorInfoNormal, nullptr},
    {"情報一覧：見出し", &Settings::ColorInfoTitle, nullptr},
    {"情報一覧：ワイルドカード", &Settings::ColorInfoWild, nullptr},
    {"情報一覧：ボリュームラベル", &Settings::ColorInfoLabel, nullptr},
    {"情報一覧：ディレクトリ", &Settings::ColorInfoDirec, nullptr},
    {"情報一覧：時計", &Settings::ColorInfoWatch, nullptr},
    {"情報一覧：システム情報", &Settings::ColorInfoSysTx, nullptr},
    {"情報一覧：残量バー", &Settings::ColorInfoSysB1, nullptr},
    {"情報一覧：残量バー（残り少）", &Settings::ColorInfoSysB2, nullptr},
    {"ファイル一覧：通常ファイル", &Settings::ColorNormal, "通常"},
    {"ファイル一覧：書込禁止", &Settings::ColorRDOnly, "書込禁止"},
    {"ファイル一覧：隠しファイル", &Settings::ColorHidden, "隠し"},
    {"ファイル一覧：システム", &Settings::ColorSystem, "システム"},
    {"ファイル一覧：ディレクトリ", &Settings::ColorDirec, "ディレクトリ"},
    {"ファイル一覧：圧縮ファイル", &Settings::ColorPack, "圧縮"},
    {"ファイル一覧：リストファイル", &Settings::ColorLog, "リスト"},
    {"ファイル一覧：実行ファイル", &Settings::ColorExec, "実行"},
    {"ファイル一覧：ユーザー1", &Settings::ColorUser01, "ユーザー1"},
    {"ファイル一覧：ユーザー2", &Settings::ColorUser02, "ユーザー2"},
    {"ファイル一覧：ユーザー3", &Settings::ColorUser03, "ユーザー3"},
    {"ファイル一覧：ユーザー4", &Settings::ColorUser04, "ユーザー4"},
    {"ファイル一覧：ユーザー5", &Settings::ColorUser05, "ユーザー5"},
    {"ファイル一覧：ユーザー6", &Settings::ColorUser06, "ユーザー6"},
    {"ファイル一覧：ユーザー7", &Settings::ColorUser07, "ユーザー7"},
    {"ファイル一覧：ユーザー8", &Settings::ColorUser08, "ユーザー8"},
    {"ファイル一覧：ユーザー9", &Settings::ColorUser09, "ユーザー9"},
    {"ファイル一覧：ユーザー10", &Settings::ColorUser10, "ユーザー10"},
    {"ファイル一覧：ユーザー11", &Settings::ColorUser11, "ユーザー11"},
    {"ファイル一覧：ユーザー12", &Settings::ColorUser12, "ユーザー12"},
    {"ファイル一覧：マーク", &Settings::ColorMark, "＞マーク"},
    {"ファイル一覧：背景", &Settings::ColorBack, nullptr},
    {"ファイル一覧：背景（圧縮ファイル内）", &Settings::ColorPkBack, nullptr},
    {"ファイル一覧：背景（リストファイル）", &Settings::ColorLgBack, nullptr},
};
constexpr int kColourCount = static_cast<int>(sizeof kColours / sizeof kColours[0]);

// This is a linear search. A field that is not in the table yields entry 0 rather than -1, so the
// result can always be used as an index.
int IndexOf(ColourField field) {
  for (int i = 0; i < kColourCount; ++i)
    if (kColours[i].field == field) return i;
  return 0;
}

// Only the three file-list backgrounds qualify. The sample panel uses the selected entry as its
// background only when this is true.
bool IsBackground(int index) {
  const ColourField f = kColours[index].field;
  return f == &Settings::ColorBack || f == &Settings::ColorPkBack || f == &Settings::ColorLgBack;
}

// The lambda that initialises the static runs once, on the first call. Later calls read the
// default of any field straight from that filled Settings through the member pointer.
COLORREF DefaultColour(ColourField field) {
  static const Settings defaults = [] {
    Settings s;
    SetSettingsDefaults(&s, "", ScreenRect{});
    return s;
  }();
  return defaults.*field;
}

// The custom colours of the system dialog live as long as the process.
COLORREF* CustomColours() {
  // All 16 slots start white on the first call. The chooser edits this array in place, so custom
  // colours carry over from one chooser to the next.
  static COLORREF colours[16];
  static bool filled = false;
  if (!filled) {
    for (COLORREF& c : colours) c = RGB(255, 255, 255);
    filled = true;
  }
  return colours;
}

// The stock black pen outlines the box and a new solid brush of the colour fills it, both drawn by
// a single Rectangle call.
void FramedBox(W_Dc& dc, const RECT& r, COLORREF colour) {
  dc.Select(W_Dc::kPen, reinterpret_cast<HGDIOBJ>(BLACK_PEN), false);
  dc.Select(W_Dc::kBrush, CreateSolidBrush(colour), true);
  Rectangle(dc.Handle(), r.left, r.top, r.right, r.bottom);
}

class ColourDialog;

// A line of the colour list: a framed swatch and the name.
class ColourListItems : public W_OwnerDraw {
 public:
  ColourListItems(ColourDialog* dialog);
  int GetId() override { return IDC_COLOUR_LIST; }
  void Draw(W_ItemDc& dc, ULONG_PTR itemData) override;

 private:
  ColourDialog* dialog_;
};

// The file-list colours as the list shows them, on the selected background (or the normal one).
class ColourSample : public W_OwnerDraw {
 public:
  ColourSample(ColourDialog* dialog);
  int GetId() override { return IDC_COLOUR_SAMPLE; }
  void Draw(W_ItemDc& dc, ULONG_PTR itemData) override;

 private:
  ColourDialog* dialog_;
};

class ColourDialog : public W_ModalDlg {
 public:
  // The dialog edits only this copy, so Settings stays untouched when the dialog is cancelled.
  ColourDialog(W_Win* parent, const Settings& settings)
      : W_ModalDlg("DialogSetColor", parent), items_(this), sample_(this) {
    for (int i = 0; i < kColourCount; ++i) colours[i] = settings.*kColours[i].field;
  }

  // Names are added in table order and each line is tagged with its table index. Line height is
  // the font height plus 4 so that the swatch has 2-pixel margins; for example, a 12-pixel font
  // gives 16-pixel lines.
  void SetupDialog() override {
    HWND list = GetDlgItem(hwnd, IDC_COLOUR_LIST);
    for (int i = 0; i < kColourCount; ++i) {
      LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kColours[i].name));
      SendMessageA(list, LB_SETITEMDATA, at, i);
    }
    SendMessageA(list, LB_SETITEMHEIGHT, 0, LineHeight() + 4);
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    startFocusId = IDC_COLOUR_LIST;
  }

  // A selection change repaints only the sample, whose background may switch. A double-click or
  // the change button opens the chooser, and the default button resets the selected entry. Handled
  // ids return 1; any other id goes to the base dialog.
  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    switch (id) {
      case IDC_COLOUR_LIST:
        if (notifyCode == LBN_SELCHANGE) Redraw(false);
        if (notifyCode == LBN_DBLCLK) ChangeSelected();
        return 1;
      case IDC_COLOUR_CHANGE:
        ChangeSelected();
        return 1;
      case IDC_COLOUR_DEFAULT:
        if (int i = Selected(); i >= 0) SetColour(i, DefaultColour(kColours[i].field));
        return 1;
      default:
        return W_ModalDlg::OnCommand(id, notifyCode, result);
    }
  }

  // The entry of the selected line, or -1.
  int Selected() const {
    // LB_ERR means no line is selected. Otherwise the item data holds the table index.
    LRESULT line = SendDlgItemMessageA(hwnd, IDC_COLOUR_LIST, LB_GETCURSEL, 0, 0);
    return line == LB_ERR ? -1 : static_cast<int>(SendDlgItemMessageA(hwnd, IDC_COLOUR_LIST, LB_GETITEMDATA, line, 0));
  }

  // Selects the dialog's font into a window DC to read its height. It is used once, to size the
  // list lines.
  int LineHeight() const {
    W_WinDc dc(hwnd);
    dc.Select(W_Dc::kFont, reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd, WM_GETFONT, 0, 0)), false);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc.Handle(), &tm);
    return tm.tmHeight;
  }

  COLORREF colours[kColourCount];

 private:
  // CC_RGBINIT opens the chooser on the entry's current colour. If the chooser is cancelled, the
  // entry is left unchanged.
  void ChangeSelected() {
    const int i = Selected();
    if (i < 0) return;
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = hwnd;
    cc.rgbResult = colours[i];
    cc.lpCustColors = CustomColours();
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (ChooseColorA(&cc)) SetColour(i, cc.rgbResult);
  }

  // Every change repaints the list, for its swatch, and the sample.
  void SetColour(int index, COLORREF colour) {
    colours[index] = colour;
    Redraw(true);
  }

  // The list is erased before it repaints. The sample is not erased, because its Draw fills the
  // whole rectangle with FramedBox.
  void Redraw(bool list) {
    if (list) InvalidateRect(GetDlgItem(hwnd, IDC_COLOUR_LIST), nullptr, TRUE);
    InvalidateRect(GetDlgItem(hwnd, IDC_COLOUR_SAMPLE), nullptr, FALSE);
  }

  ColourListItems items_;
  ColourSample sample_;
};

ColourListItems::ColourListItems(ColourDialog* dialog) : W_OwnerDraw(dialog, ODT_LISTBOX), dialog_(dialog) {}

// Item data outside the table draws nothing. The swatch is twice the line height wide and inset 2
// pixels; for example, a 16-pixel line gives a 32-by-12 swatch, with the name starting 6 pixels to
// its right and centred vertically.
void ColourListItems::Draw(W_ItemDc& dc, ULONG_PTR itemData) {
  const RECT& r = dc.Rect();
  if (static_cast<int>(itemData) < 0 || static_cast<int>(itemData) >= kColourCount) return;
  const int index = static_cast<int>(itemData);
  const bool selected = (dc.State() & ODS_SELECTED) != 0;
  HDC h = dc.Handle();
  FillRect(h, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int height = r.bottom - r.top;
  const RECT swatch = {r.left + 2, r.top + 2, r.left + 2 + height * 2, r.bottom - 2};
  FramedBox(dc, swatch, dialog_->colours[index]);
  SetBkMode(h, TRANSPARENT);
  SetTextColor(h, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  TEXTMETRICA tm = {};
  GetTextMetricsA(h, &tm);
  const char* name = kColours[index].name;
  TextOutA(h, swatch.right + 6, r.top + (height - tm.tmHeight) / 2, name, static_cast<int>(strlen(name)));
  if (dc.State() & ODS_FOCUS) DrawFocusRect(h, &r);
}

ColourSample::ColourSample(ColourDialog* dialog) : W_OwnerDraw(dialog, ODT_STATIC), dialog_(dialog) {}

// The sample words flow across three columns of the inner width, which is the panel width less 8
// pixels of margin. For example, a 308-wide panel gives 100-pixel columns, and the fourth sample
// (n = 3) starts the second row at left + 4.
void ColourSample::Draw(W_ItemDc& dc, ULONG_PTR) {
  const int kColumns = 3;
  const int selected = dialog_->Selected();
  const int back = selected >= 0 && IsBackground(selected) ? selected : IndexOf(&Settings::ColorBack);

  const RECT& r = dc.Rect();
  HDC h = dc.Handle();
  FramedBox(dc, r, dialog_->colours[back]);
  SetBkMode(h, TRANSPARENT);
  TEXTMETRICA tm = {};
  GetTextMetricsA(h, &tm);
  const int columnWidth = (r.right - r.left - 8) / kColumns;
  int n = 0;
  for (int i = 0; i < kColourCount; ++i) {
    if (!kColours[i].sample) continue;
    const int x = r.left + 4 + (n % kColumns) * columnWidth;
    const int y = r.top + 4 + (n / kColumns) * (tm.tmHeight + 2);
    SetTextColor(h, dialog_->colours[i]);
    TextOutA(h, x, y, kColours[i].sample, static_cast<int>(strlen(kColours[i].sample)));
    ++n;
  }
}

}  // namespace

// Create runs the modal dialog. Only when it succeeds with IDOK is every mapped field overwritten;
// otherwise settings is left as it was.
bool RunColourDialog(W_Win* parent, Settings* settings) {
  ColourDialog dialog(parent, *settings);
  if (!dialog.Create() || dialog.result != IDOK) return false;
  for (int i = 0; i < kColourCount; ++i) settings->*kColours[i].field = dialog.colours[i];
  return true;
}

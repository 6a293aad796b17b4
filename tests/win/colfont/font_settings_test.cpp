// The font commands' dialog driven through the system font dialog: face, size and style
// picked in its combo boxes, the fixed-pitch question answered from a script.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>

#include "core/settings_record.h"
#include "filer/app/font_settings.h"
#include "tests/support/box_recorder.h"
#include "tests/support/modal_script.h"

namespace {

using test_support::BoxRecorder;
using test_support::FindDialog;
using test_support::ModalScript;

// The face, style and size combo boxes of the system font dialog.
constexpr int kFaceCombo = 0x470, kStyleCombo = 0x471, kSizeCombo = 0x472;

// The fixed-pitch and the proportional Gothic of the test fonts, by the names the font
// dialog may list them under.
const char* const kFixedFace[] = {"IPAGothic", "IPAゴシック"};
const char* const kProportionalFace[] = {"IPAPGothic", "IPA Pゴシック", "IPAPゴシック"};

Settings Defaults() {
  Settings s;
  SetSettingsDefaults(&s, "T:\\", ScreenRect{0, 0, 1024, 768});
  return s;
}

bool SameBytes(const Settings& a, const Settings& b) { return memcmp(&a, &b, sizeof a) == 0; }

int ScreenDpi() {
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return dpi;
}

// The LOGFONT height the font dialog gives for a point size.
int HeightOfPoints(int points) { return -MulDiv(points, ScreenDpi(), 72); }

void Notify(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Selects the first of the names the combo box lists; the name selected, or "".
template <size_t N>
std::string ChooseText(HWND dialog, int id, const char* const (&names)[N]) {
  for (const char* name : names) {
    LRESULT at = SendDlgItemMessageA(dialog, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    if (at == CB_ERR) continue;
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, at, 0);
    Notify(dialog, id);
    return name;
  }
  return "";
}

// The style line of the weight, upright.
bool ChooseWeight(HWND dialog, int weight) {
  const LRESULT count = SendDlgItemMessageA(dialog, kStyleCombo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT data = SendDlgItemMessageA(dialog, kStyleCombo, CB_GETITEMDATA, i, 0);
    if ((LOWORD(data) > FW_MEDIUM) == (weight > FW_MEDIUM) && HIWORD(data) == 0) {
      SendDlgItemMessageA(dialog, kStyleCombo, CB_SETCURSEL, i, 0);
      Notify(dialog, kStyleCombo);
      return true;
    }
  }
  return false;
}

struct Pick {
  bool fixed;
  int points;
  bool bold;
};

// One run of ChooseFontSetting with the font dialogs it opens answered in order by picks
// (a pick with points 0 cancels the dialog) and the question answered from `answers`.
struct FontRun {
  explicit FontRun(std::deque<int> answers = {}) : boxes(answers, IDCANCEL) {}

  // Picks in the next font dialog; face records the name picked.
  FontRun& Then(Pick pick) {
    script.Then([this] {
      HWND found = FindDialog();
      if (!found || found == last) return false;
      last = found;
      return true;
    });
    script.Then([this, pick] {
      if (pick.points == 0) return PostMessageA(last, WM_COMMAND, IDCANCEL, 0) != 0;
      std::string face = pick.fixed ? ChooseText(last, kFaceCombo, kFixedFace) : ChooseText(last, kFaceCombo, kProportionalFace);
      EXPECT_FALSE(face.empty()) << "the test font is not listed";
      faces.push_back(face);
      const std::string size = std::to_string(pick.points);
      const char* const sizes[] = {size.c_str()};
      EXPECT_EQ(size, ChooseText(last, kSizeCombo, sizes));
      EXPECT_TRUE(ChooseWeight(last, pick.bold ? FW_BOLD : FW_NORMAL));
      return PostMessageA(last, WM_COMMAND, IDOK, 0) != 0;
    });
    return *this;
  }
  // Reads what the next font dialog shows at start (and how many faces it lists for vertical
  // writing), then cancels it.
  FontRun& ReadAndCancel(std::string* face, std::string* size, int* verticalFaces) {
    script.Then([this, face, size, verticalFaces] {
      HWND found = FindDialog();
      if (!found) return false;
      char text[64] = {};
      const LRESULT count = SendDlgItemMessageA(found, kFaceCombo, CB_GETCOUNT, 0, 0);
      *verticalFaces = 0;
      for (LRESULT i = 0; i < count; ++i) {
        if (SendDlgItemMessageA(found, kFaceCombo, CB_GETLBTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof text)) continue;
        SendDlgItemMessageA(found, kFaceCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        if (text[0] == '@') ++*verticalFaces;
      }
      GetDlgItemTextA(found, kFaceCombo, text, sizeof text);
      *face = text;
      GetDlgItemTextA(found, kSizeCombo, text, sizeof text);
      *size = text;
      return PostMessageA(found, WM_COMMAND, IDCANCEL, 0) != 0;
    });
    return *this;
  }
  bool Run(FontSetting which) {
    return script.Run([this, which] { chosen = ChooseFontSetting(nullptr, which, &settings); }, 15000);
  }

  Settings before = Defaults();
  Settings settings = before;
  BoxRecorder boxes;
  ModalScript script;
  HWND last = nullptr;
  std::vector<std::string> faces;
  bool chosen = false;
};

TEST(FontSettings, AFixedPitchListFontIsStoredWithoutAQuestion) {
  FontRun run;
  run.settings.ListFontBold = run.before.ListFontBold = 1;
  run.Then({true, 12, false});
  ASSERT_TRUE(run.Run(FontSetting::List));
  EXPECT_TRUE(run.boxes.boxes.empty());
  ASSERT_TRUE(run.chosen);
  ASSERT_EQ(1u, run.faces.size());
  EXPECT_EQ(run.faces[0], run.settings.ListFontName);
  EXPECT_EQ(HeightOfPoints(12), run.settings.ListFontSize);
  EXPECT_EQ(0, run.settings.ListFontBold);
  Settings expected = run.before;
  memcpy(expected.ListFontName, run.settings.ListFontName, sizeof expected.ListFontName);
  expected.ListFontSize = run.settings.ListFontSize;
  expected.ListFontBold = 0;
  EXPECT_TRUE(SameBytes(expected, run.settings)) << "another setting changed";
}

TEST(FontSettings, AProportionalListFontAsksAndYesStoresIt) {
  FontRun run({IDYES});
  run.Then({false, 14, false});
  ASSERT_TRUE(run.Run(FontSetting::List));
  ASSERT_TRUE(run.chosen);
  ASSERT_EQ(1u, run.boxes.boxes.size());
  EXPECT_EQ(kFontQuestion, run.boxes.boxes[0].text);
  EXPECT_EQ("Tovak フォント設定", run.boxes.boxes[0].caption);
  EXPECT_EQ(UINT(MB_YESNOCANCEL | MB_ICONINFORMATION), run.boxes.boxes[0].flags);
  EXPECT_EQ(run.faces[0], run.settings.ListFontName);
  EXPECT_EQ(HeightOfPoints(14), run.settings.ListFontSize);
  EXPECT_EQ(0, run.settings.ListFontBold);
}

TEST(FontSettings, NoOpensTheFontDialogAgain) {
  FontRun run({IDNO});
  run.Then({false, 14, false}).Then({true, 10, false});
  ASSERT_TRUE(run.Run(FontSetting::List));
  ASSERT_TRUE(run.chosen);
  EXPECT_EQ(1u, run.boxes.boxes.size()) << "the fixed font of the second dialog is not asked about";
  ASSERT_EQ(2u, run.faces.size());
  EXPECT_EQ(run.faces[1], run.settings.ListFontName);
  EXPECT_EQ(HeightOfPoints(10), run.settings.ListFontSize);
}

TEST(FontSettings, CancelInTheQuestionOrTheDialogKeepsTheOldFont) {
  {
    FontRun run({IDCANCEL});
    run.Then({false, 14, true});
    ASSERT_TRUE(run.Run(FontSetting::List));
    EXPECT_FALSE(run.chosen);
    EXPECT_EQ(1u, run.boxes.boxes.size());
    EXPECT_TRUE(SameBytes(run.before, run.settings));
  }
  {
    FontRun run;
    run.Then({false, 0, false});
    ASSERT_TRUE(run.Run(FontSetting::List));
    EXPECT_FALSE(run.chosen);
    EXPECT_TRUE(SameBytes(run.before, run.settings));
  }
}

// The information and tree fonts take a proportional font without asking.
TEST(FontSettings, InfoAndTreeFontsNeverAsk) {
  struct Case {
    FontSetting which;
    char (Settings::*name)[32];
    int32_t Settings::*height;
    uint8_t Settings::*bold;
  };
  const Case cases[] = {
      {FontSetting::Info, &Settings::InfoFontName, &Settings::InfoFontSize, &Settings::InfoFontBold},
      {FontSetting::Tree, &Settings::TreeFontName, &Settings::TreeFontSize, &Settings::TreeFontBold},
  };
  for (const Case& c : cases) {
    FontRun run;
    run.Then({false, 11, true});
    ASSERT_TRUE(run.Run(c.which));
    ASSERT_TRUE(run.chosen);
    EXPECT_TRUE(run.boxes.boxes.empty());
    EXPECT_EQ(run.faces[0], run.settings.*c.name);
    EXPECT_EQ(HeightOfPoints(11), run.settings.*c.height);
    EXPECT_EQ(1, run.settings.*c.bold);
    EXPECT_EQ(std::string(run.before.ListFontName), run.settings.ListFontName);
  }
}

// The dialog starts on the stored face and height: the size box shows the point size of the
// height (the default -16 is 12 points on a 96-dpi screen). Faces for vertical writing are
// not offered.
TEST(FontSettings, TheDialogOpensOnTheStoredHeight) {
  const int dpi = ScreenDpi();
  const int points[] = {12, 16, 9};
  for (int p : points) {
    FontRun run;
    run.settings.ListFontSize = run.before.ListFontSize = -MulDiv(p, dpi, 72);
    std::string face, size;
    int verticalFaces = -1;
    run.ReadAndCancel(&face, &size, &verticalFaces);
    ASSERT_TRUE(run.Run(FontSetting::List));
    EXPECT_EQ(std::to_string(p), size) << "height " << run.settings.ListFontSize;
    EXPECT_EQ(run.before.ListFontName, face);
    EXPECT_EQ(0, verticalFaces);
    EXPECT_TRUE(SameBytes(run.before, run.settings));
  }
}

}  // namespace

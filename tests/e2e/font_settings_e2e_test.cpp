// The list font command in a running filer: the system font dialog, the fixed-pitch question
// as a real message box, and the settings file written only when a font is kept.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/tovak_processes.h"

namespace {

using namespace e2e;

constexpr int kFaceCombo = 0x470, kSizeCombo = 0x472;

// The value written after the key text of a settings line, or "" when the line is missing.
std::string SettingsValue(const std::string& iniPath, const std::string& key) {
  std::ifstream in(iniPath, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, key.size(), key) == 0) return line.substr(std::min(line.size(), key.size() + 1));
  }
  return "";
}

// Picks the face (the first of the names the dialog lists) and the size, then presses OK.
bool PickFont(HWND dialog, const char* const* faces, int count, const char* size) {
  for (int i = 0; i < count; ++i) {
    if (SendDlgItemMessageA(dialog, kFaceCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(faces[i])) == CB_ERR)
      continue;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kFaceCombo, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, kFaceCombo)));
    SendDlgItemMessageA(dialog, kSizeCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(size));
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kSizeCombo, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, kSizeCombo)));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
  }
  return false;
}

class FontSettingsE2e : public ::testing::Test {
 protected:
  void SetUp() override { EndAllInstances(); }
  void TearDown() override { EndAllInstances(); }
};

TEST_F(FontSettingsE2e, ProportionalListFontIsKeptOnlyAfterTheQuestion) {
  ProgramDir dir("fonts");
  dir.WriteSettings(dir.DefaultSettings());
  ASSERT_TRUE(dir.Start());
  ASSERT_TRUE(WaitForInstances(1)) << ScreenReport();
  HWND main = WindowOfInstance(0);
  const std::string ini = dir.Config("Tovak.ini");
  const std::string before = SettingsValue(ini, "ListFontName=");
  const char* const proportional[] = {"IPA Pゴシック", "IPAPGothic", "IPAPゴシック"};

  // The question answered Cancel: the old font stays and nothing is written.
  HWND fontDialog = nullptr, box = nullptr;
  PostMessageA(main, WM_COMMAND, 0xBC31, 0);
  ASSERT_TRUE(WaitFor([&] { return (fontDialog = ProcessDialog(main)) != nullptr; })) << ScreenReport();
  ASSERT_TRUE(PickFont(fontDialog, proportional, 3, "14")) << "no proportional test font";
  ASSERT_TRUE(WaitFor([&] { return (box = ProcessDialog(main, "Tovak フォント設定")) != nullptr; })) << ScreenReport();
  EXPECT_NE(std::string::npos, ChildTexts(box).find("固定幅フォントでない可能性があります"));
  PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(box) && !ProcessDialog(main); })) << ScreenReport();
  EXPECT_EQ(before, SettingsValue(ini, "ListFontName="));

  // Answered Yes: the face and its LOGFONT height are saved.
  PostMessageA(main, WM_COMMAND, 0xBC31, 0);
  ASSERT_TRUE(WaitFor([&] { return (fontDialog = ProcessDialog(main)) != nullptr; })) << ScreenReport();
  ASSERT_TRUE(PickFont(fontDialog, proportional, 3, "14"));
  ASSERT_TRUE(WaitFor([&] { return (box = ProcessDialog(main, "Tovak フォント設定")) != nullptr; })) << ScreenReport();
  PostMessageA(box, WM_COMMAND, IDYES, 0);
  ASSERT_TRUE(WaitFor([&] { return SettingsValue(ini, "ListFontName=") != before; })) << ScreenReport();
  const std::string face = SettingsValue(ini, "ListFontName=");
  EXPECT_TRUE(face == proportional[0] || face == proportional[1] || face == proportional[2]) << face;
  HDC screen = GetDC(nullptr);
  const int height = -MulDiv(14, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(std::to_string(height), SettingsValue(ini, "ListFontSize="));
}

}  // namespace

// "ワイルドカードの指定" and "ワイルドカードでマーク" in the main window's list, their prompt
// driven as a user works it: it offers the wildcard history, the filter is applied to the
// listing and shown in the information window, and every text goes into config\WildCard.ini.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/info_text.h"
#include "filer/list/file_list_window.h"
#include "filer/list/info_window.h"
#include "filer/list/wildcard_dialog_ids.h"
#include "main_window_fixture.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"

namespace {

using namespace test_support;
using mainwin_test::MainWindowInProcess;

constexpr int kFilterCommand = 0xB502, kMarkCommand = 0xB313, kReadCommand = 0xB100;
constexpr int kInfoWindowId = 515;

// What the prompt showed before the user typed into it.
struct PromptSeen {
  std::string title, text;
  std::vector<std::string> offered;  // the history in the drop-down list, in its order
};

class WildcardCommands : public MainWindowInProcess {
 protected:
  void SetUp() override {
    MainWindowInProcess::SetUp();
    listed_ = ScratchDir("mainwin", "wildcard");
    MakeDir(listed_, "sub");
    MakeFile(listed_, "keep.txt", 1);
    MakeFile(listed_, "KEEP2.TXT", 2);
    MakeFile(listed_, "drop.doc", 3);
  }

  // Runs the command; its prompt is read, typed into and confirmed with OK (or Cancel).
  bool Answer(int command, const std::string& typed, PromptSeen* seen, int button = IDOK) {
    return AnswerAfter([&] { SendMessageA(window_->fileList()->hwnd, WM_COMMAND, command, 0); }, typed, seen, button);
  }
  // The same for a prompt that what the user did (act) opens.
  bool AnswerAfter(const std::function<void()>& act, const std::string& typed, PromptSeen* seen, int button = IDOK) {
    ModalScript script;
    script.Then([&] {
      HWND dialog = DialogWith(IDC_WILDCARD_PATTERN);
      if (!dialog) return false;
      seen->title = WindowText(dialog);
      seen->text = ItemText(dialog, IDC_WILDCARD_PATTERN);
      const LRESULT count = SendDlgItemMessageA(dialog, IDC_WILDCARD_PATTERN, CB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < count; ++i) {
        char line[512] = {};
        SendDlgItemMessageA(dialog, IDC_WILDCARD_PATTERN, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(line));
        seen->offered.emplace_back(line);
      }
      SetDlgItemTextA(dialog, IDC_WILDCARD_PATTERN, typed.c_str());
      return PostMessageA(dialog, WM_COMMAND, button, 0) != 0;
    });
    return script.Run(act);
  }

  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (const FileEntry& e : window_->fileList()->Listing().Entries()) names.emplace_back(e.Name());
    std::sort(names.begin(), names.end());
    return names;
  }

  FileInfoWin* Info() const {
    return dynamic_cast<FileInfoWin*>(W_Win::GetWin(GetDlgItem(window_->hwnd, kInfoWindowId)));
  }
  // The wildcard field of the information window as drawn; false when there is none.
  bool WildcardField(FileInfoWin::Field* field) const {
    if (!Info()) return false;
    for (const FileInfoWin::Field& f : Info()->Fields()) {
      if (f.command != kFilterCommand) continue;
      *field = f;
      return true;
    }
    return false;
  }
  std::string InfoWildcard() const {
    FileInfoWin::Field f;
    return WildcardField(&f) ? f.text : "(no wildcard field)";
  }

  std::string listed_;
};

TEST_F(WildcardCommands, FilterShowsMatchingFilesAndEveryDirectoryAndJoinsTheHistory) {
  ASSERT_TRUE(WriteFileBytes(Config("WildCard.ini"), "*.c\r\n*.h\r\n"));
  ASSERT_NO_FATAL_FAILURE(Start("\"" + listed_ + "\""));
  const std::vector<std::string> all = {"..", "KEEP2.TXT", "drop.doc", "keep.txt", "sub"};
  ASSERT_EQ(all, Shown());

  PromptSeen seen;
  ASSERT_TRUE(Answer(kFilterCommand, "*.txt", &seen));
  EXPECT_EQ("ワイルドカードの指定", seen.title);
  EXPECT_EQ("*.*", seen.text) << "the filter in force";
  EXPECT_EQ((std::vector<std::string>{"*.h", "*.c"}), seen.offered) << "most recent first";
  EXPECT_EQ((std::vector<std::string>{"..", "KEEP2.TXT", "keep.txt", "sub"}), Shown());
  EXPECT_TRUE(WaitFor([&] { return InfoWildcard() == info_text::WildcardText("*.txt"); })) << InfoWildcard();
  EXPECT_EQ("*.c\r\n*.h\r\n*.txt\r\n", ReadFileBytes(Config("WildCard.ini")));

  // The filter stays for every later read, and the prompt starts from it.
  SendMessageA(window_->fileList()->hwnd, WM_COMMAND, kReadCommand, 0);
  EXPECT_EQ((std::vector<std::string>{"..", "KEEP2.TXT", "keep.txt", "sub"}), Shown());
  seen = PromptSeen();
  ASSERT_TRUE(Answer(kFilterCommand, "*.doc", &seen, IDCANCEL));
  EXPECT_EQ("*.txt", seen.text);
  EXPECT_EQ((std::vector<std::string>{"..", "KEEP2.TXT", "keep.txt", "sub"}), Shown()) << "Cancel keeps the filter";

  // Several patterns separated by ';'.
  seen = PromptSeen();
  ASSERT_TRUE(Answer(kFilterCommand, "*.doc;*.txt", &seen));
  EXPECT_EQ(all, Shown());
  EXPECT_EQ("*.c\r\n*.h\r\n*.txt\r\n*.doc;*.txt\r\n", ReadFileBytes(Config("WildCard.ini")));
}

TEST_F(WildcardCommands, MarkByWildcardSharesTheHistory) {
  ASSERT_TRUE(WriteFileBytes(Config("WildCard.ini"), "*.c\r\n"));
  ASSERT_NO_FATAL_FAILURE(Start("\"" + listed_ + "\""));
  PromptSeen seen;
  ASSERT_TRUE(Answer(kMarkCommand, "keep*", &seen));
  EXPECT_EQ("ワイルドカードマーク", seen.title);
  EXPECT_EQ("*.*", seen.text);
  EXPECT_EQ((std::vector<std::string>{"*.c"}), seen.offered);
  EXPECT_EQ(2u, window_->fileList()->Marks().markedCount) << "keep.txt and KEEP2.TXT";
  EXPECT_EQ("*.c\r\nkeep*\r\n", ReadFileBytes(Config("WildCard.ini")));
  // The filter prompt offers what was marked by.
  seen = PromptSeen();
  ASSERT_TRUE(Answer(kFilterCommand, "", &seen, IDCANCEL));
  EXPECT_EQ((std::vector<std::string>{"keep*", "*.c"}), seen.offered);
}

// A double-click on the wildcard of the information window opens the same prompt.
TEST_F(WildcardCommands, DoubleClickOnTheInformationWindowsWildcardOpensThePrompt) {
  ASSERT_NO_FATAL_FAILURE(Start("\"" + listed_ + "\""));
  FileInfoWin::Field field;
  ASSERT_TRUE(WildcardField(&field));
  const int x = (field.rect.left + field.rect.right) / 2, y = (field.rect.top + field.rect.bottom) / 2;
  PromptSeen seen;
  ASSERT_TRUE(AnswerAfter(
      [&] {
        SendMessageA(Info()->hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
        WaitFor([&] { return Shown().size() == 3; });  // the prompt comes and goes meanwhile
      },
      "*.doc", &seen));
  EXPECT_EQ("ワイルドカードの指定", seen.title);
  EXPECT_EQ((std::vector<std::string>{"..", "drop.doc", "sub"}), Shown());
}

// A history line longer than the field is cut on a character boundary when chosen: "表" is
// two bytes, so 151 of them (302 bytes) are what fits in the 303 a wildcard holds.
TEST_F(WildcardCommands, ALongHistoryLineIsCutOnACharacterBoundary) {
  std::string line;
  for (int i = 0; i < 200; ++i) line += "表";
  ASSERT_TRUE(WriteFileBytes(Config("WildCard.ini"), line + "\r\n"));
  ASSERT_NO_FATAL_FAILURE(Start("\"" + listed_ + "\""));
  ModalScript script;
  script.Then([&] {
    HWND dialog = DialogWith(IDC_WILDCARD_PATTERN);
    if (!dialog) return false;
    ChooseComboItem(dialog, IDC_WILDCARD_PATTERN, 0);
    return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
  });
  ASSERT_TRUE(script.Run([&] { SendMessageA(window_->fileList()->hwnd, WM_COMMAND, kFilterCommand, 0); }));
  EXPECT_EQ(line.substr(0, 302), window_->fileList()->Navigator().Wildcard());
  EXPECT_EQ((std::vector<std::string>{"..", "sub"}), Shown());
}

}  // namespace

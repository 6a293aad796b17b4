// A command that arrives while another command of the list runs (through the message loop of
// its dialog or progress window) is refused: no second dialog opens over the first, no file is
// touched, and a dropped file is not taken.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <functional>
#include <string>

#include "filelist_support.h"
#include "tests/support/modal_script.h"

namespace {

using namespace filelist_test;
using test_support::FindDialog;
using test_support::IsFile;
using test_support::ModalScript;

constexpr int kMarkByWildcard = 0xB313;  // a command whose dialog keeps the list busy

// Builds a WM_DROPFILES block for one path. The 2 extra bytes hold the path's terminator and the
// zero that ends the file list; GHND zero-fills the block, so that final zero is already there.
HGLOBAL DropOf(const std::string& path) {
  HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + path.size() + 2);
  auto* files = static_cast<DROPFILES*>(GlobalLock(block));
  // pFiles is the offset from the block start to the first name. fWide stays zero from the zero
  // fill, so the name is read as ANSI.
  files->pFiles = sizeof(DROPFILES);
  std::memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), path.c_str(), path.size() + 1);
  GlobalUnlock(block);
  return block;
}

// For each case the wildcard-mark dialog is opened, and while it is up the case's command or drop
// is posted to the list. The next step looks for any second dialog, then closes both.
TEST(BusyList, CommandsArrivingWhileOneRunsAreRefused) {
  const std::string dropSource = ScratchDir("filelist", "busy_drop_source");
  MakeFile(dropSource, "dropped.txt", 3);
  const std::string dropped = dropSource + "\\dropped.txt";
  struct Case {
    const char* name;
    std::function<void(HWND list)> arrive;
  };
  const Case cases[] = {
      {"delete", [](HWND l) { PostMessageA(l, WM_COMMAND, 0xB406, 0); }},
      {"move", [](HWND l) { PostMessageA(l, WM_COMMAND, 0xB405, 0); }},
      {"copy", [](HWND l) { PostMessageA(l, WM_COMMAND, 0xB400, 0); }},
      {"rename", [](HWND l) { PostMessageA(l, WM_COMMAND, 0xB480, 0); }},
      {"change_directory", [](HWND l) { PostMessageA(l, WM_COMMAND, 0xB601, 0); }},
      {"drop", [&dropped](HWND l) { PostMessageA(l, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(dropped)), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = ScratchDir("filelist", std::string("busy_") + c.name);
    MakeFile(dir, "a.txt", 5);
    MakeFile(dir, "b.txt", 6);
    ListHost host(640, 400);
    FileListControl* list = host.Open(dir);
    test_support::Mark(list, "a.txt");
    // Any box would be answered OK so the run cannot stall on one, but the test expects none.
    BoxRecorder boxes({IDOK}, IDOK);
    HWND running = nullptr;
    std::string second;
    ModalScript script;
    script.Then([&] {
            // Returns false while no dialog has been found yet, so the step is not counted as
            // done.
            if (!(running = FindDialog())) return false;
            c.arrive(list->hwnd);
            return true;
          })
        .Then([&] {
          // Posted messages come before the timer that runs this step: a command that was
          // taken has opened its dialog by now.
          if (HWND other = FindDialog(running)) {
            char title[256] = {};
            GetWindowTextA(other, title, sizeof title);
            // A dialog with an empty title is recorded as "(untitled)" so that the check on second
            // still fails.
            second = title[0] ? title : "(untitled)";
            PostMessageA(other, WM_COMMAND, IDCANCEL, 0);
          }
          // Cancelling the running dialog lets the SendMessageA inside script.Run return.
          PostMessageA(running, WM_COMMAND, IDCANCEL, 0);
          return true;
        });
    EXPECT_TRUE(script.Run([&] { SendMessageA(list->hwnd, WM_COMMAND, kMarkByWildcard, 0); }));
    EXPECT_EQ("", second) << "a dialog opened over the running command";
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
    EXPECT_TRUE(IsFile(dir + "\\a.txt"));
    EXPECT_TRUE(IsFile(dir + "\\b.txt"));
    EXPECT_TRUE(IsFile(dropped));
    // The dropped file stays in its source folder, and no copy reaches the listed folder.
    EXPECT_FALSE(IsFile(dir + "\\dropped.txt"));
  }
}

// A refresh posted while the dialog runs must not reread the list then, and must not be lost
// either: the count holds until the dialog ends and grows by the new file afterwards.
TEST(BusyList, ARefreshAskedForWhileBusyComesAfterwards) {
  const std::string dir = ScratchDir("filelist", "busy_refresh");
  MakeFile(dir, "a.txt", 5);
  ListHost host(640, 400);
  FileListControl* list = host.Open(dir);
  const int before = list->Count();
  HWND running = nullptr;
  ModalScript script;
  script.Then([&] {
          if (!(running = FindDialog())) return false;
          MakeFile(dir, "new.txt", 1);
          // new.txt exists before the refresh is posted, so a reread at any point would count it.
          PostMessageA(list->hwnd, WM_COMMAND, 0xB100, 0);
          return true;
        })
      .Then([&] {
        EXPECT_EQ(before, list->Count()) << "the listing changed under the running command";
        PostMessageA(running, WM_COMMAND, IDCANCEL, 0);
        return true;
      });
  EXPECT_TRUE(script.Run([&] { SendMessageA(list->hwnd, WM_COMMAND, kMarkByWildcard, 0); }));
  // The refresh may arrive after script.Run returns, so the count is polled instead of read once.
  EXPECT_TRUE(WaitFor([&] { return list->Count() == before + 1; })) << "the refresh was lost";
}

}  // namespace

// The stand-ins' progress window: shown when asked for, with the member name and a stop
// button that ends the operation before anything half-done replaces a file; never shown when
// the command suppresses it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/archiver_support.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"
#include "tests/win/archlib/standin_library.h"

namespace {

using archiver_test::EnvSwitch;
using archlib_test::StandInLibrary;
using test_support::ReadFileBytes;
using test_support::WaitFor;

constexpr int kStoppedByUser = 0x8022;
constexpr char kWindowClass[] = "TovakArchiverProgress";

// A library command run on a thread of its own, so that the test can reach its window.
class CommandThread {
 public:
  // Members are declared as library_, line_, result_, thread_, so the thread is created last,
  // after the command line is stored and result_ is -1, since Run may read them at once.
  CommandThread(StandInLibrary& library, std::string commandLine)
      : library_(library), line_(std::move(commandLine)),
        thread_(CreateThread(nullptr, 0, &CommandThread::Run, this, 0, nullptr)) {}
  // Waits up to 30 seconds for the command before closing the handle, because Run still writes
  // into this object.
  ~CommandThread() {
    Finish();
    CloseHandle(thread_);
  }
  // A zero timeout only polls: WAIT_TIMEOUT means the thread has not ended yet.
  bool Running() const { return WaitForSingleObject(thread_, 0) == WAIT_TIMEOUT; }
  // After at most 30 seconds, returns whatever result_ holds, which stays -1 until Run has stored
  // the library's result.
  int Finish() {
    WaitForSingleObject(thread_, 30000);
    return result_;
  }

 private:
  // Thread entry point: self is the CommandThread given to CreateThread; the command's result goes
  // to result_, and the thread's own exit code is always 0.
  static DWORD WINAPI Run(void* self) {
    auto* t = static_cast<CommandThread*>(self);
    t->result_ = t->library_.Run(t->line_);
    return 0;
  }
  StandInLibrary& library_;
  std::string line_;
  int result_ = -1;
  HANDLE thread_;
};

// Names of the plain files directly in dir, sorted; folders, including . and .., are skipped, and
// a folder that cannot be searched gives an empty list.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}

class ProgressWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = test_support::ScratchDir("archlib", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    src_ = work_ + "\\src";
    CreateDirectoryA(src_.c_str(), nullptr);
    // Six sources, a.txt to f.txt, each 100 copies of its own letter; for example, c.txt is 100
    // 'c' bytes.
    for (char c = 'a'; c <= 'f'; ++c) test_support::WriteFileBytes(src_ + "\\" + c + ".txt", std::string(100, c));
    out_ = work_ + "\\out";
    CreateDirectoryA(out_.c_str(), nullptr);
    // out already holds an a.txt with other content, so every extraction meets a file it could
    // replace.
    test_support::WriteFileBytes(out_ + "\\a.txt", "kept");
  }
  // Waits for the window, checks it names a member, presses stop; the command's result.
  int StopWhileRunning(CommandThread& command) {
    HWND window = nullptr;
    // The lambda stores each handle it looks up, so window holds the found window once the wait of
    // up to 10 seconds succeeds.
    EXPECT_TRUE(WaitFor([&] { return (window = FindWindowA(kWindowClass, nullptr)) != nullptr; }, 10000));
    // Without a window there is nothing to press, so the command is only waited for.
    if (!window) return command.Finish();
    char member[MAX_PATH] = {};
    // The first STATIC child must show non-empty text, the member being worked on, before stop is
    // pressed.
    EXPECT_TRUE(WaitFor([&] {
      HWND label = FindWindowExA(window, nullptr, "STATIC", nullptr);
      return label && GetWindowTextA(label, member, sizeof member) > 0;
    }));
    // Clicks the child with ID 100, the stop button; the timeout keeps the test from hanging if
    // the window stops answering.
    SendMessageTimeoutA(GetDlgItem(window, 100), BM_CLICK, 0, 0, SMTO_NORMAL, 10000, nullptr);
    return command.Finish();
  }
  std::string work_, src_, out_;
  // As fixture members, both switches are in place before every test body; the archives made
  // beforehand set the step back to 0 in a block of their own.
  EnvSwitch delay_{"TOVAK_PROGRESS_DELAY_MS", "0"};
  EnvSwitch step_{"TOVAK_PROGRESS_STEP_MS", "150"};
};

TEST_F(ProgressWindowTest, StopEndsEveryOperationCleanly) {
  StandInLibrary zip("ZIP32J.DLL", "Zip"), unzip("UNZIP32.DLL", "UnZip"), tar("TAR32.DLL", "Tar"),
      cab("CAB32.DLL", "Cab");
  ASSERT_TRUE(zip.Loaded() && unzip.Loaded() && tar.Loaded() && cab.Loaded());
  // Archives made beforehand, without pauses, to extract from.
  const std::string files = " a.txt b.txt c.txt d.txt e.txt f.txt";
  {
    EnvSwitch quick("TOVAK_PROGRESS_STEP_MS", "0");
    ASSERT_EQ(zip.Run("-r -q " + work_ + "\\x.zip " + src_ + "\\" + files), 0);
    // tar and cab are given bare member names, so they run with src as the current folder, and
    // afterwards it goes back to C:\.
    SetCurrentDirectoryA(src_.c_str());
    ASSERT_EQ(tar.Run("c --display-dialog=0 -f " + work_ + "\\x.tar" + files), 0);
    ASSERT_EQ(cab.Run("-a -r -mz -i " + work_ + "\\x.cab " + files), 0);
    SetCurrentDirectoryA("C:\\");
  }
  // created is empty for the extractions, which make no new archive to look for.
  const struct {
    const char* what;
    StandInLibrary* library;
    std::string line;
    bool inSource;  // run with the source folder current
    std::string created;  // a new archive that must not appear
  } cases[] = {
      {"zip pack", &zip, "-r " + work_ + "\\new.zip " + src_ + "\\" + files, false, work_ + "\\new.zip"},
      {"zip extract", &unzip, "-x -i " + work_ + "\\x.zip " + out_ + "\\", false, ""},
      {"tar pack", &tar, "c --display-dialog=1 -f " + work_ + "\\new.tar" + files, true, work_ + "\\new.tar"},
      {"tar extract", &tar, "xv --display-dialog=1 -f " + work_ + "\\x.tar -o " + out_ + "\\", false, ""},
      {"cab pack", &cab, "-a -r -mz " + work_ + "\\new.cab " + files, true, work_ + "\\new.cab"},
      {"cab extract", &cab, "-x -o " + work_ + "\\x.cab " + out_ + "\\", false, ""},
  };
  for (const auto& c : cases) {
    if (c.inSource) SetCurrentDirectoryA(src_.c_str());
    CommandThread command(*c.library, c.line);
    // Every case must end with kStoppedByUser rather than run to completion.
    EXPECT_EQ(StopWhileRunning(command), kStoppedByUser) << c.what;
    SetCurrentDirectoryA("C:\\");
    if (!c.created.empty()) {
      EXPECT_FALSE(test_support::IsFile(c.created)) << c.what;
    }
    // The file already there is whole, and no temporary file is left beside it.
    const std::vector<std::string> left = FilesIn(out_);
    // Only five-character names such as a.txt may remain, so a leftover temporary file whose name
    // has another length fails the case.
    for (const std::string& name : left) EXPECT_EQ(name.size(), 5u) << c.what << ": " << name;
    const std::string a = ReadFileBytes(out_ + "\\a.txt");
    // a.txt is either the untouched "kept" or the whole 100-byte member, never part of it.
    EXPECT_TRUE(a == "kept" || a == std::string(100, 'a')) << c.what;
  }
}

TEST_F(ProgressWindowTest, SuppressedWindowNeverShows) {
  StandInLibrary unzip("UNZIP32.DLL", "UnZip"), zip("ZIP32J.DLL", "Zip");
  ASSERT_TRUE(unzip.Loaded() && zip.Loaded());
  // -q is the switch under test: packing with it must not open the window.
  CommandThread pack(zip, "-r -q " + work_ + "\\q.zip " + src_ + "\\ a.txt b.txt c.txt");
  // seen stays true once set; the busy loops poll for the window class for as long as each command
  // runs.
  bool seen = false;
  while (pack.Running()) seen = seen || FindWindowA(kWindowClass, nullptr) != nullptr;
  EXPECT_EQ(pack.Finish(), 0);
  CommandThread extract(unzip, "-x --i " + work_ + "\\q.zip " + out_ + "\\");
  while (extract.Running()) seen = seen || FindWindowA(kWindowClass, nullptr) != nullptr;
  EXPECT_EQ(extract.Finish(), 0);
  EXPECT_FALSE(seen);
  // A complete c.txt shows that the quiet extraction ran to the end.
  EXPECT_EQ(ReadFileBytes(out_ + "\\c.txt"), std::string(100, 'c'));
}

}  // namespace

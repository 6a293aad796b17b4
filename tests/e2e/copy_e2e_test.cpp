// Copying with a real Tovak.exe: two marked files, the copy command, the target typed into the
// prompt of the other process, the files in the target and the answer in the path history.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "filer/ops/copy_dialog_ids.h"
#include "filer/ops/delete_dialog_ids.h"

#include "tests/support/fault_drive.h"
#include "tovak_processes.h"

namespace {

using namespace e2e;

constexpr int kPromptPath = 5351;
constexpr int kPromptRunning = 5240;

std::string TestRoot() {
  const char* drive = std::getenv("TOVAK_TEST_DRIVE");
  const std::string root = std::string(drive && *drive ? drive : "T") + ":\\copy_e2e";
  CreateDirectoryA(root.c_str(), nullptr);
  return root;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, f) << path;
  DWORD n = 0;
  WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  CloseHandle(f);
}

std::string ReadBytes(const std::string& path) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return std::string();
  std::string bytes(GetFileSize(f, nullptr), '\0');
  DWORD n = 0;
  if (!bytes.empty()) ReadFile(f, &bytes[0], static_cast<DWORD>(bytes.size()), &n, nullptr);
  CloseHandle(f);
  bytes.resize(n);
  return bytes;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A fresh directory below the test root holding the named files with their contents.
std::string FreshDir(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files) {
  CreateDirectoryA(path.c_str(), nullptr);
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((path + "\\*").c_str(), &data);
  for (BOOL more = find != INVALID_HANDLE_VALUE; more; more = FindNextFileA(find, &data))
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((path + "\\" + data.cFileName).c_str());
  if (find != INVALID_HANDLE_VALUE) FindClose(find);
  for (const auto& f : files) WriteBytes(path + "\\" + f.first, f.second);
  return path;
}

class CopyE2e : public ::testing::Test {
 protected:
  void TearDown() override { EndAllInstances(); }

  // Starts the program on dir and waits until it shows it (main and list then set).
  void Start(const ProgramDir& program, const std::string& dir) {
    ASSERT_TRUE(program.Start("\"" + dir + "\"") && WaitForInstances(1)) << ScreenReport();
    main = MainWindows()[0];
    list = FindWindowExA(main, nullptr, "FileListControl", nullptr);
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + dir; })) << Caption(main);
  }

  // Types the target into the prompt and confirms it.
  void Answer(HWND prompt, const std::string& target) {
    const HWND edit = FindWindowExA(GetDlgItem(prompt, kPromptPath), nullptr, "Edit", nullptr);
    ASSERT_NE(nullptr, edit);
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(target.c_str()));
    PostMessageA(prompt, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(prompt); })) << ScreenReport();
  }

  HWND main = nullptr, list = nullptr;
};

TEST_F(CopyE2e, MarkedFilesArriveInTheTypedTarget) {
  struct Case {
    int command;
    const char* title;
    bool move;
  };
  const Case cases[] = {{0xB400, "ﾌｧｲﾙ ｺﾋﾟｰ", false}, {0xB405, "ﾌｧｲﾙ 移動", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string root = TestRoot();
    const std::string source = root + "\\source";
    const std::string target = root + "\\目標";  // trail byte '\'
    for (const std::string& dir : {source, target}) {
      CreateDirectoryA(dir.c_str(), nullptr);
      for (const char* name : {"\\alpha.txt", "\\bravo.txt", "\\charlie.txt"}) DeleteFileA((dir + name).c_str());
    }
    WriteBytes(source + "\\alpha.txt", "alpha data");
    WriteBytes(source + "\\bravo.txt", std::string(20000, 'b'));
    WriteBytes(source + "\\charlie.txt", "not marked");

    ProgramDir program("copy_e2e");
    DeleteFileA(program.Config("PathHist.ini").c_str());
    ASSERT_NO_FATAL_FAILURE(Start(program, source));

    // Parent, alpha, bravo, charlie: the first two files are marked.
    for (int command : {0xB210, 0xB201, 0xB301, 0xB301}) PostMessageA(list, WM_COMMAND, command, 0);
    PostMessageA(main, WM_COMMAND, c.command, 0);
    HWND prompt = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (prompt = ProcessDialog(main, c.title)) != nullptr; })) << ScreenReport();
    EXPECT_NE(std::string::npos, ChildTexts(prompt).find("対象ﾌｧｲﾙ： ﾏｰｸ ﾌｧｲﾙ")) << ChildTexts(prompt);
    // The only filer window running is this one: its directory is the one line of the list.
    const HWND running = GetDlgItem(prompt, kPromptRunning);
    ASSERT_EQ(1, SendMessageA(running, LB_GETCOUNT, 0, 0));
    // Across processes the list's text comes back whole only as UTF-16.
    wchar_t wide[512] = {};
    SendMessageW(running, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(wide));
    char line[1024] = {};
    WideCharToMultiByte(932, 0, wide, -1, line, sizeof line, nullptr, nullptr);
    EXPECT_EQ(source, std::string(line));
    ASSERT_NO_FATAL_FAILURE(Answer(prompt, target));

    // The answer is kept in the path history file at once.
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(program.Config("PathHist.ini")).find(target) != std::string::npos; }))
        << ReadBytes(program.Config("PathHist.ini"));
    // A copy in flight already shows the target name: wait for the whole content.
    EXPECT_TRUE(WaitFor([&] {
      return ReadBytes(target + "\\alpha.txt") == "alpha data" &&
             ReadBytes(target + "\\bravo.txt") == std::string(20000, 'b') &&
             Exists(source + "\\alpha.txt") != c.move && Exists(source + "\\bravo.txt") != c.move;
    })) << "the marked files did not arrive; " << ScreenReport();
    EXPECT_EQ("alpha data", ReadBytes(target + "\\alpha.txt"));
    EXPECT_EQ(std::string(20000, 'b'), ReadBytes(target + "\\bravo.txt"));
    EXPECT_FALSE(Exists(target + "\\charlie.txt"));
    EXPECT_TRUE(Exists(source + "\\charlie.txt"));
    EndAllInstances();
  }
}

// A move from one drive letter to a second letter of the same folder, with "always
// overwrite" and no question, names the file itself as its target: the only copy stays,
// whatever the user answers.
TEST_F(CopyE2e, MoveOntoASecondNameOfTheSameFolderKeepsTheOnlyCopy) {
  const std::string source = TestRoot() + "\\two names";
  CreateDirectoryA(source.c_str(), nullptr);
  const std::string file = source + "\\only.txt";
  WriteBytes(file, "the only copy");
  const std::string target = "U" + source.substr(1);
  const DWORD targetAttributes = GetFileAttributesA(target.c_str());
  if (targetAttributes == INVALID_FILE_ATTRIBUTES || !(targetAttributes & FILE_ATTRIBUTE_DIRECTORY))
    GTEST_SKIP() << "no second drive letter";

  ProgramDir program("copy_e2e_two");
  Settings settings = program.DefaultSettings();
  settings.OW_Check = 0;
  settings.OW_Method = 6;
  program.WriteSettings(settings);
  ASSERT_NO_FATAL_FAILURE(Start(program, source));
  for (int command : {0xB210, 0xB201}) PostMessageA(list, WM_COMMAND, command, 0);  // onto only.txt
  PostMessageA(main, WM_COMMAND, 0xB405, 0);
  HWND prompt = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (prompt = ProcessDialog(main, "ﾌｧｲﾙ 移動")) != nullptr; })) << ScreenReport();
  EXPECT_NE(std::string::npos, ChildTexts(prompt).find("対象ﾌｧｲﾙ： only.txt")) << ChildTexts(prompt);
  ASSERT_NO_FATAL_FAILURE(Answer(prompt, target));

  // What the move shows next: the refusal, or (were the file taken for another) the question
  // whether to delete the source, answered Yes as a user in a hurry would.
  HWND box = nullptr;
  bool refused = false;
  ASSERT_TRUE(WaitFor([&] {
    refused = (box = ProcessDialog(main, "Error!")) != nullptr;
    return refused || (box = ProcessDialog(main, "移動確認")) != nullptr;
  })) << ScreenReport();
  const std::string shown = ChildTexts(box);
  PostMessageA(box, WM_COMMAND, refused ? IDOK : IDYES, 0);
  EXPECT_TRUE(WaitFor([&] { return ProcessDialog(main) == nullptr; })) << ScreenReport();
  EXPECT_NE(std::string::npos, shown.find("移動元と移動先のディレクトリが同じで処理できません")) << shown;
  EXPECT_EQ("the only copy", ReadBytes(file));
  EndAllInstances();
}

// A command that reaches the window while its copy runs (a button of the bar, a menu item) is
// refused: the delete question does not open over the copy, no source is lost, and the copy
// ends with every file. The copy is held at its overwrite question for the third file, so the
// command surely comes while "コピー中" shows.
TEST_F(CopyE2e, DeleteDuringACopyIsRefusedAndTheCopyCompletes) {
  const std::string root = TestRoot();
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 1; i <= 6; ++i) files.emplace_back("f" + std::to_string(i) + ".dat", std::string(20000 + i, char('0' + i)));
  const std::string source = FreshDir(root + "\\busy_source", files);
  const std::string target = FreshDir(root + "\\busy_target", {{"f3.dat", "older"}});

  ProgramDir program("copy_busy_e2e");
  ASSERT_NO_FATAL_FAILURE(Start(program, source));
  // Parent, f1 ... f6: all six are marked.
  for (int command : {0xB210, 0xB201, 0xB301, 0xB301, 0xB301, 0xB301, 0xB301, 0xB301})
    PostMessageA(list, WM_COMMAND, command, 0);
  PostMessageA(main, WM_COMMAND, 0xB400, 0);
  HWND prompt = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (prompt = ProcessDialog(main, "ﾌｧｲﾙ ｺﾋﾟｰ")) != nullptr; })) << ScreenReport();
  ASSERT_NO_FATAL_FAILURE(Answer(prompt, target));

  HWND overwrite = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (overwrite = ProcessDialog(main, "上書き確認")) != nullptr; })) << ScreenReport();
  ASSERT_NE(nullptr, ProcessDialog(main, "コピー中")) << ScreenReport();
  PostMessageA(main, WM_COMMAND, 0xB406, 0);  // what the delete button of the bar sends
  // Posted after the command, so taken after it: replace the older f3 and go on.
  SendMessageA(GetDlgItem(overwrite, IDC_CPYOW_METHOD + 6), BM_CLICK, 0, 0);
  PostMessageA(overwrite, WM_COMMAND, IDOK, 0);

  bool deleteAsked = false;
  const bool copied = WaitFor([&] {
    if (HWND question = ProcessDialog(main, "ﾌｧｲﾙ削除確認")) {
      deleteAsked = true;
      PostMessageA(question, WM_COMMAND, IDC_DELCF_DELETE, 0);  // the answer a user gave
    }
    if (ProcessDialog(main, "コピー中")) return false;
    for (const auto& f : files)
      if (ReadBytes(target + "\\" + f.first) != f.second) return false;
    return true;
  });
  EXPECT_FALSE(deleteAsked) << "the delete question opened over the running copy";
  EXPECT_TRUE(copied) << ScreenReport();
  for (const auto& f : files) {
    EXPECT_TRUE(ReadBytes(source + "\\" + f.first) == f.second) << "source " << f.first << " lost or changed";
    EXPECT_TRUE(ReadBytes(target + "\\" + f.first) == f.second) << "target " << f.first << " incomplete";
  }
}

// Whether dir holds a file (one with data in it, when withData).
bool HoldsAFile(const std::string& dir, bool withData) {
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((dir + "\\*.*").c_str(), &found);
  bool held = false;
  for (BOOL more = h != INVALID_HANDLE_VALUE; more && !held; more = FindNextFileA(h, &found))
    held = !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (!withData || found.nFileSizeLow > 0);
  if (h != INVALID_HANDLE_VALUE) FindClose(h);
  return held;
}

// On a slow medium (1 MB/s), read from or written to, the stop button of a running copy is
// answered at once: the question comes within a short time of the press, and after Yes the
// job ends, with no part of the copy left at the target and the source as it was. The figures
// are printed.
TEST_F(CopyE2e, StopOnASlowMediumEndsTheCopyAtOnce) {
  REQUIRE_FAULT_DRIVE();
  for (const bool slowSource : {true, false}) {
    SCOPED_TRACE(slowSource ? "reading a slow medium" : "writing a slow medium");
    const std::string slowDir = test_support::FaultDriveDir("stop_e2e");
    const std::string source = slowSource ? slowDir : FreshDir(TestRoot() + "\\stop_source", {});
    const std::string target = slowSource ? FreshDir(TestRoot() + "\\stop_target", {}) : slowDir;
    std::string data(4 << 20, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = char('a' + (i / 4099) % 26);
    WriteBytes(source + "\\slow.dat", data);
    {
      test_support::FaultRules slow({"delay " + test_support::FaultPattern(slowDir, "\\*") + " 1048576"});
      ASSERT_TRUE(slow.Armed());

      ProgramDir program("copy_stop_e2e");
      ASSERT_NO_FATAL_FAILURE(Start(program, source));
      for (int command : {0xB210, 0xB201, 0xB301}) PostMessageA(list, WM_COMMAND, command, 0);  // mark slow.dat
      PostMessageA(main, WM_COMMAND, 0xB400, 0);
      HWND prompt = nullptr;
      ASSERT_TRUE(WaitFor([&] { return (prompt = ProcessDialog(main, "ﾌｧｲﾙ ｺﾋﾟｰ")) != nullptr; })) << ScreenReport();
      ASSERT_NO_FATAL_FAILURE(Answer(prompt, target));
      // The copy is under way once its data shows at the target.
      HWND status = nullptr;
      ASSERT_TRUE(WaitFor([&] { return HoldsAFile(target, true) && (status = ProcessDialog(main, "コピー中")) != nullptr; }))
          << ScreenReport();

      LARGE_INTEGER frequency, pressed, asked, answered, ended;
      QueryPerformanceFrequency(&frequency);
      const auto ms = [&](const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
        return double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
      };
      QueryPerformanceCounter(&pressed);
      PostMessageA(GetDlgItem(status, IDCANCEL), BM_CLICK, 0, 0);
      HWND question = nullptr;
      ASSERT_TRUE(WaitFor([&] { return (question = ProcessDialog(main, "コピー")) != nullptr; }, 5000)) << ScreenReport();
      QueryPerformanceCounter(&asked);
      EXPECT_NE(std::string::npos, ChildTexts(question).find("コピーを中止します")) << ChildTexts(question);
      QueryPerformanceCounter(&answered);
      PostMessageA(question, WM_COMMAND, IDYES, 0);
      ASSERT_TRUE(WaitFor([&] { return ProcessDialog(main, "コピー中") == nullptr; }, 5000)) << ScreenReport();
      QueryPerformanceCounter(&ended);
      printf("stop %s at 1 MB/s: question %.0f ms after the press, job ended %.0f ms after Yes\n",
             slowSource ? "reading" : "writing", ms(pressed, asked), ms(answered, ended));
      EXPECT_LT(ms(pressed, asked), 1000.0) << "the stop button was not answered at once";
      EXPECT_LT(ms(answered, ended), 1000.0) << "the job did not end at once";
      EndAllInstances();
    }  // the medium is quick again for the checks
    EXPECT_FALSE(HoldsAFile(target, false)) << "a part of the copy was left at the target";
    EXPECT_TRUE(ReadBytes(source + "\\slow.dat") == data) << "the source changed";
  }
}

}  // namespace

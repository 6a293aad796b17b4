/*
 * Each test gets a folder named after its suite and test on the drive named by TOVAK_TEST_DRIVE,
 * or T when that variable is unset or empty, and At builds every path below it. SetUp also swaps
 * the message box function for Record, which stores each box in g_boxes and answers with g_answer,
 * so tests read Boxes() and script replies with AnswerWith; TearDown puts the previous function
 * back. The other helpers create entries, set their times and attributes and remove them, failing
 * the test through gtest assertions when the file system refuses.
 */
#include "listing_fixture.h"

#include <cstdlib>

#include "framework/w_msgbox.h"

namespace {

// Shared by every test through the static Boxes(); SetUp clears it so each test sees only the
// boxes it caused.
std::vector<RecordedBox> g_boxes;
int g_answer = IDOK;

// Takes the place of the message box, so nothing is shown and a test never waits on a dialog.
int Record(HWND, const char* text, const char* caption, UINT flags) {
  g_boxes.push_back({text, caption, flags});
  return g_answer;
}

W_MessageBoxFn g_previous = nullptr;

}  // namespace

void ListingFixture::SetUp() {
  const char* drive = getenv("TOVAK_TEST_DRIVE");
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  // For example, with TOVAK_TEST_DRIVE unset and the test Navigation.BackAndForward, the root is
  // "T:\\Navigation_BackAndForward".
  root_ = std::string(drive && *drive ? drive : "T") + ":\\" + info->test_suite_name() + "_" + info->name();
  // An existing folder is accepted, so a folder already there from a run before does not fail the
  // test.
  ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) << root_;
  g_boxes.clear();
  g_answer = IDOK;
  // The function in place before is kept so TearDown can restore it.
  g_previous = W_SetMessageBoxFn(Record);
}

void ListingFixture::TearDown() {
  W_SetMessageBoxFn(g_previous);
  SetCurrentDirectoryA("C:\\");
}

std::string ListingFixture::At(const std::string& relative) const {
  return relative.empty() ? root_ : root_ + "\\" + relative;
}

void ListingFixture::MakeDir(const std::string& relative) {
  ASSERT_TRUE(CreateDirectoryA(At(relative).c_str(), nullptr)) << relative;
}

void ListingFixture::MakeFile(const std::string& relative, const std::string& bytes) {
  // CREATE_ALWAYS truncates an existing file, so making the same file again replaces its contents.
  HANDLE f = CreateFileA(At(relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, f) << relative;
  DWORD written = 0;
  WriteFile(f, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  CloseHandle(f);
  // The byte count is checked only after the handle is closed, so a failing check leaves no open
  // handle behind.
  ASSERT_EQ(bytes.size(), written);
}

bool ListingFixture::SetAttr(const std::string& relative, DWORD attributes) {
  const std::string path = At(relative);
  if (!SetFileAttributesA(path.c_str(), attributes)) return false;
  // The call succeeding is not enough: the result is also false when the attributes read back lack
  // any requested bit.
  return (GetFileAttributesA(path.c_str()) & attributes) == attributes;
}

void ListingFixture::SetWriteTime(const std::string& relative, WORD year, WORD month, WORD day) {
  SYSTEMTIME st{};
  st.wYear = year;
  st.wMonth = month;
  st.wDay = day;
  st.wHour = 12;
  FILETIME ft;
  ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
  const std::string path = At(relative);
  // FILE_FLAG_BACKUP_SEMANTICS lets CreateFileA open a directory as well; only the write time is
  // set, since creation and access times are passed as null.
  HANDLE f = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, f) << relative;
  EXPECT_TRUE(SetFileTime(f, nullptr, nullptr, &ft));
  CloseHandle(f);
}

void ListingFixture::Remove(const std::string& relative) {
  const std::string path = At(relative);
  // Leaves the folder first, because Windows refuses to remove a directory that is the process's
  // current directory.
  SetCurrentDirectoryA("C:\\");
  if (GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
    ASSERT_TRUE(RemoveDirectoryA(path.c_str())) << relative;
  } else {
    ASSERT_TRUE(DeleteFileA(path.c_str())) << relative;
  }
}

std::vector<std::string> ListingFixture::NamesOf(const FileEntryList& list) {
  std::vector<std::string> names;
  for (const FileEntry& e : list.Entries()) names.push_back(e.name);
  return names;
}

std::vector<RecordedBox>& ListingFixture::Boxes() { return g_boxes; }
void ListingFixture::AnswerWith(int answer) { g_answer = answer; }

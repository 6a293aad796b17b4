// Several instances share one configuration folder: while one of them reads a settings or
// history file, another one saves it. The reader must not stand in the way: its handle lets
// the file be renamed or deleted, and a save that meets the file open still lands.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "core/keymap_file.h"
#include "filer/app/config_file_store.h"
#include "filer/app/keymap.h"
#include "framework/w_file.h"
#include "tests/support/scratch.h"

namespace {

using test_support::ScratchDir;
using test_support::WriteFileBytes;

struct Reader {
  const char* name;
  size_t fileSize;  // large enough that a read takes a while
  std::function<void(const std::string& path)> read;
};

const Reader kReaders[] = {
    {"settings store", 1 << 20,
     [](const std::string& path) {
       ConfigFileStore store;
       std::string bytes;
       store.ReadAll(path, &bytes);
     }},
    {"whole-file read (launchers, jumps, list files)", 1 << 20,
     [](const std::string& path) {
       std::string bytes;
       ReadWholeFile(path.c_str(), &bytes);
     }},
    {"key map", kKeyMapSize,
     [](const std::string& path) {
       KeyMap map;
       LoadKeyMap(&map, path.c_str(), false);
     }},
};

void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.name; }

// Runs read over and over in a thread of its own, as another instance would, until stopped.
class ReadingInstance {
 public:
  ReadingInstance(const Reader& reader, const std::string& path)
      : thread_([this, &reader, path] {
          while (!stop_) {
            reader.read(path);
            ++reads_;
          }
        }) {}
  ~ReadingInstance() {
    stop_ = true;
    thread_.join();
  }
  int Reads() const { return reads_; }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<int> reads_{0};
  std::thread thread_;
};

// Calls attempt until the reader has read `reads` more times (at most 20 s); returns how often
// attempt failed.
int FailuresWhileReading(const ReadingInstance& instance, int reads, const std::function<bool()>& attempt) {
  const int until = instance.Reads() + reads;
  const DWORD start = GetTickCount();
  int failures = 0;
  while (instance.Reads() < until && GetTickCount() - start < 20000)
    if (!attempt()) ++failures;
  return failures;
}

class SharedReads : public ::testing::TestWithParam<Reader> {};

TEST_P(SharedReads, AReadingInstanceLetsTheFileBeRenamedOrDeleted) {
  const Reader& reader = GetParam();
  const std::string path = ScratchDir("shared_reads", "open") + "\\file.ini";
  ASSERT_TRUE(WriteFileBytes(path, std::string(reader.fileSize, 'a')));
  ReadingInstance instance(reader, path);
  // What MoveFileEx and DeleteFile ask for first: the file opened for deletion.
  const int refused = FailuresWhileReading(instance, 50, [&] {
    HANDLE h = CreateFileA(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return GetLastError() != ERROR_SHARING_VIOLATION;
    CloseHandle(h);
    return true;
  });
  EXPECT_EQ(refused, 0) << reader.name;
  EXPECT_GE(instance.Reads(), 50) << reader.name;
}

TEST_P(SharedReads, ASaveLandsWhileAnotherInstanceReads) {
  const Reader& reader = GetParam();
  const std::string path = ScratchDir("shared_reads", "save") + "\\file.ini";
  ASSERT_TRUE(WriteFileBytes(path, std::string(reader.fileSize, 'a')));
  ReadingInstance instance(reader, path);
  ConfigFileStore store;
  char fill = 'b';
  const int unsaved = FailuresWhileReading(instance, 20, [&] {
    fill = fill == 'z' ? 'b' : char(fill + 1);
    return store.WriteAll(path, std::string(reader.fileSize, fill));
  });
  EXPECT_EQ(unsaved, 0) << reader.name;
  EXPECT_TRUE(test_support::ReadFileBytes(path) == std::string(reader.fileSize, fill)) << reader.name << ": the last save";
}

INSTANTIATE_TEST_SUITE_P(Readers, SharedReads, ::testing::ValuesIn(kReaders));

}  // namespace

// Every file the programs write for the user, written the one safe way: a write that fails (a
// full volume, a read-only file) leaves the old file byte for byte and no temporary file; a write
// that works gives the bytes of the file's format; a file of the user's bearing the temporary
// name is never touched.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/association_file.h"
#include "core/config_paths.h"
#include "core/dir_path.h"
#include "core/fpp_config.h"
#include "core/key_layout.h"
#include "core/jump_file.h"
#include "core/launcher_file.h"
#include "core/net_res.h"
#include "core/settings_table.h"
#include "core/sjis.h"
#include "core/status_file.h"
#include "core/viewer_settings.h"
#include "filer/app/config_file_store.h"
#include "filer/app/jump_list.h"
#include "filer/app/keymap.h"
#include "filer/app/launch.h"
#include "filer/app/launcher.h"
#include "filer/app/process_state.h"
#include "filer/app/settings_io.h"
#include "filer/fpp/fpp_host.h"
#include "framework/w_file_replace.h"
#include "tests/support/availability.h"
#include "tests/support/box_recorder.h"
#include "tests/support/fault_drive.h"
#include "tests/support/full_volume.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

const char kOldBytes[] = "[old]\r\nkept = 1\r\n";
const char kUnsaved[] = "環境ﾌｧｲﾙ が保存できません";

// ---- the writers: what each one writes, and how the program makes it write

struct Writer {
  std::string file;  // below the program directory
  // The bytes of the file's format for what write() saves.
  std::function<std::string(const std::string& programDir)> expected;
  // Saves through the program's own call; false when it reports a failure.
  std::function<bool(const std::string& programDir)> write;
  const char* failureBox;  // what the writer says when the file cannot be written; null: nothing
};

// Enough text for several blocks of the volume: a write in place would run out midway.
std::string Long(const char* what, int n) {
  std::string text = std::string(what) + " 表ソ能 " + std::to_string(n) + " ";
  while (text.size() < 180) text += 'x';
  return text;
}

Settings SomeSettings(const std::string& programDir) {
  Settings s;
  settings_io::FillSettingsDefaults(&s, programDir.c_str());
  s.SortType = 4;
  strcpy(s.ListFontName, "ＭＳ 明朝");
  return s;
}

HistoryList SomeHistory(const std::string& programDir, settings_io::History kind) {
  HistoryList h = settings_io::MakeHistory(programDir.c_str(), kind);
  for (size_t i = 0; i < HistoryList::kMaxEntries; ++i) h.Add(Long("C:\\history", int(i)));
  return h;
}

StatusRecord SomeStatus() {
  StatusRecord r{};
  strcpy(r.DirName, "T:\\表\\");
  r.WindowsPosL = 10;
  r.WindowsPosR = 500;
  r.WindowsPosB = 400;
  return r;
}

std::vector<launcher_file::Entry> SomeLaunchers(size_t count) {
  std::vector<launcher_file::Entry> entries(count);
  for (size_t i = 0; i < count; ++i) {
    entries[i].name = Long("launcher", int(i));
    entries[i].program = "C:\\tools\\ソフト" + std::to_string(i) + ".exe";
  }
  return entries;
}

std::vector<jump_file::Item> SomeJumps() {
  std::vector<jump_file::Item> items(40);
  for (size_t i = 0; i < items.size(); ++i) items[i].text = Long("C:\\jump", int(i));
  return items;
}

std::string Numbered(std::vector<jump_file::Item> items) {
  jump_file::Renumber(&items);
  return jump_file::Format(items);
}

std::vector<association_file::Group> SomeAssociations() {
  std::vector<association_file::Group> groups(30);
  for (size_t i = 0; i < groups.size(); ++i) {
    groups[i].extensions = "TXT;DOC;X" + std::to_string(i);
    association_file::Program p;
    p.name = Long("viewer", int(i));
    p.program = "C:\\表示\\view.exe";
    groups[i].programs.push_back(p);
    groups[i].viewer = 0;
  }
  return groups;
}

net_res::List SomeNetwork() {
  net_res::List list;
  for (int i = 0; i < 40; ++i) {
    net_res::Node node;
    node.type = net_res::kTypeDisk;
    node.remoteName = "\\\\server\\ポ" + std::to_string(i);
    node.comment = Long("share", i);
    list.Append(node);
  }
  return list;
}

FppSlotTable SomeSlots() {
  FppSlotTable slots;
  slots.slots[3] = FppSlot{"fpp\\Probe.fpp", "x|y"};
  return slots;
}

KeyMap SomeKeyMap() {
  KeyMap map = DefaultKeyMap();
  map.Bind(SlotOfKey('C', kPlaneCtrl), 0xB406);
  return map;
}

std::string Image(const KeyMap& map) { return std::string(reinterpret_cast<const char*>(map.image), kKeyMapSize); }

ViewerSettings SomeViewerSettings() {
  ViewerSettings v;
  SetViewerDefaults(&v, ScreenRect{0, 0, 800, 600});
  return v;
}

// The configuration folder as the filer holds it, for the writers that take it from there.
class ConfigDirFor {
 public:
  explicit ConfigDirFor(const std::string& programDir) : saved_(g_process) {
    sjis::CopyBounded(g_process.configDir, sizeof g_process.configDir, programDir + "\\config");
  }
  ~ConfigDirFor() { g_process = saved_; }

 private:
  ProcessState saved_;
};

std::string InConfig(const std::string& programDir) { return programDir + "\\config"; }

const std::vector<Writer>& Writers() {
  static const std::vector<Writer> writers = [] {
    std::vector<Writer> w = {
        {"config\\Tovak.ini",
         [](const std::string& dir) {
           Settings s = SomeSettings(dir);
           return WriteSettingsText(SettingsKeyTable(), &s);
         },
         [](const std::string& dir) {
           ConfigFileStore store;
           Settings s = SomeSettings(dir);
           SettingsFile file = settings_io::OpenSettingsFile(dir.c_str(), &s, store);
           return settings_io::SaveSettings(file, nullptr);
         },
         kUnsaved},
        {"config\\tov_00a.pos",
         [](const std::string&) {
           StatusRecord r = SomeStatus();
           return WriteSettingsText(StatusKeyTable(), &r);
         },
         [](const std::string& dir) {
           ConfigFileStore store;
           return WriteStatus(SomeStatus(), config_paths::ConfigFile(dir, "tov_00a.pos"), store);
         },
         nullptr},
        {"config\\Launch.ini",
         [](const std::string&) { return launcher_file::FormatLauncher(SomeLaunchers(40)); },
         [](const std::string& dir) { return Launcher(InConfig(dir)).ReplaceEntries(SomeLaunchers(40)); }, nullptr},
        {"config\\NumLaunc.ini",
         [](const std::string&) { return launcher_file::FormatNumbered(SomeLaunchers(9)); },
         [](const std::string& dir) {
           Launcher launcher(InConfig(dir));
           // Known as loaded, so that no Launch.ini is looked for; its own write may fail.
           launcher.ReplaceEntries({});
           launcher.Numbered(nullptr) = SomeLaunchers(9);
           return launcher.SaveNumbered();
         },
         nullptr},
        {"config\\Jump.ini", [](const std::string&) { return Numbered(SomeJumps()); },
         [](const std::string& dir) {
           JumpList jumps(InConfig(dir));
           jumps.Items() = SomeJumps();
           return jumps.Save();
         },
         nullptr},
        {"config\\AutoExt.ini",
         [](const std::string&) { return association_file::Format(SomeAssociations()); },
         [](const std::string& dir) {
           ConfigDirFor config(dir);
           return launch::SaveAssociations(SomeAssociations());
         },
         nullptr},
        // The network dialog writes its tree through the configuration store when it closes.
        {"config\\NetRes.ini", [](const std::string&) { return net_res::Format(SomeNetwork()); },
         [](const std::string& dir) {
           return ConfigFileStore().WriteAll(InConfig(dir) + "\\NetRes.ini", net_res::Format(SomeNetwork()));
         },
         nullptr},
        // The viewer's settings go the same way (ViewerFrame::SaveSettings).
        {"Config\\TovView.ini",
         [](const std::string&) {
           ViewerSettings v = SomeViewerSettings();
           return WriteSettingsText(ViewerKeyTable(), &v);
         },
         [](const std::string& dir) {
           ViewerSettings v = SomeViewerSettings();
           return ConfigFileStore().WriteAll(ViewerSettingsPath(dir), WriteSettingsText(ViewerKeyTable(), &v));
         },
         nullptr},
        {"fpp\\FPP.ini", [](const std::string&) { return FormatFppConfig(SomeSlots()); },
         [](const std::string& dir) {
           FppHost host(dir, FilerFppServices());
           host.Slots() = SomeSlots();
           return host.WriteConfig();
         },
         nullptr},
        {"mykeys.key", [](const std::string&) { return Image(SomeKeyMap()); },
         [](const std::string& dir) { return SaveKeyMap(SomeKeyMap(), (dir + "\\mykeys.key").c_str(), nullptr); },
         "キーマップファイルが開けません"},
    };
    for (int k = 0; k < settings_io::kHistoryCount; ++k) {
      const auto kind = static_cast<settings_io::History>(k);
      w.push_back(Writer{std::string("config\\") + settings_io::HistoryFileName(kind),
                         [kind](const std::string& dir) { return SomeHistory(dir, kind).FormatFile(); },
                         [kind](const std::string& dir) {
                           ConfigFileStore store;
                           return settings_io::SaveHistory(SomeHistory(dir, kind), kind, store, nullptr);
                         },
                         settings_io::HistorySaveFailureText(kind)});
    }
    return w;
  }();
  return writers;
}

// A program directory with the folders the writers write into.
std::string MakeProgramDir(const std::string& dir) {
  for (const char* sub : {"", "\\config", "\\fpp"}) CreateDirectoryA((dir + sub).c_str(), nullptr);
  return dir;
}

// Temporary files left in the folder of path (any name that starts with the file's and has a
// '$' after it), apart from the one named keep.
std::vector<std::string> LeftOvers(const std::string& path, const std::string& keep = std::string()) {
  std::vector<std::string> found;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((path + ".*$*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return found;
  const std::string folder = dirpath::WithSeparator(dirpath::ParentOf(path));
  do {
    if (folder + data.cFileName != keep) found.push_back(data.cFileName);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return found;
}

// The writer said what it says when a file cannot be written, or nothing where it is silent.
void ExpectFailureSaid(const Writer& w, const BoxRecorder& boxes) {
  std::vector<std::string> texts;
  for (const test_support::RecordedBox& b : boxes.boxes) texts.push_back(b.text);
  EXPECT_EQ(w.failureBox ? std::vector<std::string>{w.failureBox} : std::vector<std::string>{}, texts);
}

class SafeWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = MakeProgramDir(test_support::ScratchDir("safewrites", name));
  }
  std::string dir_;
};

TEST_F(SafeWrites, ANormalWriteGivesTheFormatsBytesAndLeavesNoTemporaryFile) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.file);
    const std::string path = dir_ + "\\" + w.file;
    ASSERT_TRUE(WriteFileBytes(path, kOldBytes));
    BoxRecorder boxes;
    EXPECT_TRUE(w.write(dir_));
    EXPECT_EQ(w.expected(dir_), ReadFileBytes(path));
    EXPECT_TRUE(LeftOvers(path).empty());
    EXPECT_TRUE(boxes.boxes.empty());
  }
}

TEST_F(SafeWrites, AUsersFileBearingTheTemporaryNameIsLeftAlone) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.file);
    const std::string path = dir_ + "\\" + w.file;
    ASSERT_TRUE(WriteFileBytes(path, kOldBytes));
    ASSERT_TRUE(WriteFileBytes(path + ".$$$", "the user's own"));
    BoxRecorder boxes;
    EXPECT_TRUE(w.write(dir_));
    EXPECT_EQ(w.expected(dir_), ReadFileBytes(path));
    EXPECT_EQ("the user's own", ReadFileBytes(path + ".$$$"));
    EXPECT_TRUE(LeftOvers(path, path + ".$$$").empty());
  }
}

// A target that cannot be replaced (read-only, or held open by another program without sharing)
// is kept as it is, and a writer the user asked says so.
TEST_F(SafeWrites, AReadOnlyOrLockedFileIsKeptAndTheFailureSaid) {
  struct Hold {
    const char* what;
    std::function<HANDLE(const std::string& path)> take;  // a handle to close afterwards, or null
  } holds[] = {
      {"read-only",
       [](const std::string& path) {
         EXPECT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
         return HANDLE(nullptr);
       }},
      {"locked",
       [](const std::string& path) {
         HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
         EXPECT_NE(INVALID_HANDLE_VALUE, h);
         return h == INVALID_HANDLE_VALUE ? nullptr : h;
       }},
  };
  for (const Hold& hold : holds) {
    for (const Writer& w : Writers()) {
      SCOPED_TRACE(std::string(hold.what) + " " + w.file);
      const std::string path = dir_ + "\\" + w.file;
      ASSERT_TRUE(WriteFileBytes(path, kOldBytes));
      HANDLE held = hold.take(path);
      BoxRecorder boxes;
      EXPECT_FALSE(w.write(dir_));
      if (held) CloseHandle(held);
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      EXPECT_EQ(kOldBytes, ReadFileBytes(path));
      EXPECT_TRUE(LeftOvers(path).empty());
      ExpectFailureSaid(w, boxes);
    }
  }
}

// A full volume: the new content cannot be written beside the old file, so the old one stays,
// whole, even where writing in place would have fitted or would have stopped halfway.
TEST_F(SafeWrites, OnAFullVolumeTheOldFileIsKeptByteForByte) {
  const std::string small = test_support::SmallDriveDir("safewrites");
  SKIP_OR_FAIL_UNLESS_AVAILABLE(!small.empty(), "no small volume in this run");
  const std::string program = MakeProgramDir(small + "\\program");
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.file);
    const std::string path = program + "\\" + w.file;
    ASSERT_TRUE(WriteFileBytes(path, kOldBytes));
    {
      test_support::FullVolume full(small + "\\filler");
      ASSERT_TRUE(full.Full());
      BoxRecorder boxes;
      EXPECT_FALSE(w.write(program));
      EXPECT_EQ(kOldBytes, ReadFileBytes(path));
      EXPECT_TRUE(LeftOvers(path).empty());
      ExpectFailureSaid(w, boxes);
    }
    // With room again the same call writes the whole file.
    BoxRecorder boxes;
    EXPECT_TRUE(w.write(program));
    EXPECT_EQ(w.expected(program), ReadFileBytes(path));
  }
  test_support::RemoveTree(small);
}

// A medium that fails under the write: the data, the flush, the close or the rename that
// replaces the old file fails. The old file stays byte for byte, or the new one stands whole;
// no temporary is left, and a writer the user asked says so when the old one stays.
TEST_F(SafeWrites, OnAFailingMediumTheOldFileOrTheWholeNewOneStands) {
  REQUIRE_FAULT_DRIVE();
  struct Fault {
    const char* rule;  // %s: the pattern of everything below the program directory
    bool fails;        // the write reports a failure (else the new file must stand whole)
  } faults[] = {
      {"write %s 40 EIO", true},
      {"write %s 40 ENOSPC", true},
      {"fsync %s EIO", true},
      {"rename %s EIO", true},
      {"flush %s EIO", false},  // the data was synced before the close: nothing is lost
  };
  const std::string program = MakeProgramDir(test_support::FaultDriveDir("safewrites"));
  for (const Fault& fault : faults) {
    for (const Writer& w : Writers()) {
      SCOPED_TRACE(std::string(fault.rule) + " " + w.file);
      const std::string path = program + "\\" + w.file;
      ASSERT_TRUE(WriteFileBytes(path, kOldBytes));
      char rule[300];
      snprintf(rule, sizeof rule, fault.rule, test_support::FaultPattern(program, "\\*").c_str());
      BoxRecorder boxes;
      bool written;
      {
        test_support::FaultRules rules({rule});
        ASSERT_TRUE(rules.Armed());
        written = w.write(program);
      }
      EXPECT_EQ(!fault.fails, written);
      EXPECT_EQ(written ? w.expected(program) : std::string(kOldBytes), ReadFileBytes(path));
      EXPECT_TRUE(LeftOvers(path).empty());
      if (!written) ExpectFailureSaid(w, boxes);
    }
  }
}

// The shared routine itself: a directory in the way, a missing folder, an empty content, and a
// run of user files on every temporary name.
TEST_F(SafeWrites, TheSharedRoutineRefusesWhatItCannotReplaceAndNeverTakesAUsersFile) {
  const std::string path = dir_ + "\\a.ini";
  ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
  EXPECT_FALSE(ReplaceFileContent(path.c_str(), "x"));
  EXPECT_TRUE(test_support::IsDirectory(path));
  EXPECT_TRUE(LeftOvers(path).empty());
  EXPECT_FALSE(ReplaceFileContent((dir_ + "\\missing\\a.ini").c_str(), "x"));

  const std::string file = dir_ + "\\b.ini";
  ASSERT_TRUE(WriteFileBytes(file, kOldBytes));
  ASSERT_TRUE(ReplaceFileContent(file.c_str(), ""));
  bool exists = false;
  EXPECT_EQ("", ReadFileBytes(file, &exists));
  EXPECT_TRUE(exists);

  // Every temporary name taken by a file of the user's: nothing is written, nothing is lost.
  std::vector<std::string> taken = {file + ".$$$"};
  for (int n = 1; n < 100; ++n) {
    char suffix[8];
    snprintf(suffix, sizeof suffix, ".$%02d", n);
    taken.push_back(file + suffix);
  }
  for (const std::string& t : taken) ASSERT_TRUE(WriteFileBytes(t, t));
  EXPECT_FALSE(ReplaceFileContent(file.c_str(), "new"));
  EXPECT_EQ("", ReadFileBytes(file));
  for (const std::string& t : taken) EXPECT_EQ(t, ReadFileBytes(t));
}

}  // namespace

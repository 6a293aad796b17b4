// The stand-in UNLHA32.DLL through its published entry points: packing with each method,
// listing, the checks, extracting under each overwrite rule, deleting, and what it must never
// do (write outside the destination, or replace a file with a member that did not decode).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/archive_command_line.h"
#include "core/archive_entry_record.h"
#include "core/byte_stream.h"
#include "core/crc16.h"
#include "core/lha_member_writer.h"
#include "core/lha_rename.h"
#include "core/sfx_mark.h"
#include "tests/support/availability.h"
#include "tests/support/scratch.h"
#include "tests/support/unix_tools.h"

namespace {

using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

class Library {
 public:
  Library() : module_(LoadLibraryA(test_support::BuildOutput("standins\\UNLHA32.DLL").c_str())) {}
  ~Library() {
    if (module_) FreeLibrary(module_);
  }
  bool Loaded() const { return module_ != nullptr; }

  // Output written by the library is copied out only when a string is supplied, and it is cut to
  // the 4096-byte buffer.
  int Command(const std::string& line, std::string* output = nullptr) {
    char buffer[4096] = {};
    const int result = Proc<int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD)>("Unlha")(nullptr, line.c_str(), buffer, sizeof buffer);
    if (output) *output = buffer;
    return result;
  }
  bool Check(const std::string& archive, int mode) {
    return Proc<BOOL(WINAPI*)(LPCSTR, int)>("UnlhaCheckArchive")(archive.c_str(), mode) != FALSE;
  }
  WORD Version() { return Proc<WORD(WINAPI*)()>("UnlhaGetVersion")(); }

  // Every record of the archive, in order (empty when it does not open).
  std::vector<ArchiveEntryRecord> List(const std::string& archive, const char* pattern = "*.*") {
    std::vector<ArchiveEntryRecord> records;
    // The handle is null when the file does not open as an archive, which gives the empty result.
    HANDLE h = Proc<HANDLE(WINAPI*)(HWND, LPCSTR, DWORD)>("UnlhaOpenArchive")(nullptr, archive.c_str(), 0x800202);
    if (!h) return records;
    ArchiveEntryRecord r;
    // A find call returns 0 while it filled a record, so the loop stops at the first nonzero
    // result from FindFirst or FindNext.
    for (int found = Proc<int(WINAPI*)(HANDLE, LPCSTR, ArchiveEntryRecord*)>("UnlhaFindFirst")(h, pattern, &r);
         found == 0; found = Proc<int(WINAPI*)(HANDLE, ArchiveEntryRecord*)>("UnlhaFindNext")(h, &r))
      records.push_back(r);
    Proc<int(WINAPI*)(HANDLE)>("UnlhaCloseArchive")(h);
    return records;
  }

 private:
  template <typename Fn>
  Fn Proc(const char* name) {
    // The FARPROC goes through void* to reach the requested function pointer type.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }
  HMODULE module_;
};

// "表" and "ソ" end in the byte 0x5C, the directory separator.
const char* const kJapaneseDir = "表示";
// Both names are chosen so that directory and file names carry Shift JIS trail bytes equal to the
// separator.
const char* const kJapaneseFile = "ソフト能力.txt";

// Builds deterministic text by repeating numbered lines (numbers 0 to 96) and cutting the result
// to exactly the requested size, so a later extraction can be compared with Text(40000) without
// reading the source.
std::string Text(size_t size) {
  std::string s;
  for (unsigned i = 0; s.size() < size; ++i) s += "line " + std::to_string(i % 97) + " of the member text\r\n";
  s.resize(size);
  return s;
}

// base\表示\ソフト能力.txt, base\plain.bin and base\表示\empty.txt
std::string MakeSources(const std::string& name) {
  const std::string base = test_support::ScratchDir("unlha32", name);
  CreateDirectoryA((base + "\\" + kJapaneseDir).c_str(), nullptr);
  EXPECT_TRUE(WriteFileBytes(base + "\\" + kJapaneseDir + "\\" + kJapaneseFile, Text(40000)));
  std::string binary;
  // A 5000-byte pattern where byte i is i*7 mod 256, so every extracted copy can be compared byte
  // for byte with the source.
  for (int i = 0; i < 5000; ++i) binary += char(i * 7 % 256);
  EXPECT_TRUE(WriteFileBytes(base + "\\plain.bin", binary));
  // An empty member checks that a zero-length file is packed and extracted.
  EXPECT_TRUE(WriteFileBytes(base + "\\" + kJapaneseDir + "\\empty.txt", ""));
  return base;
}

// Packs with "always replace" and no extra flags, records a failure with the command line itself,
// and returns that line.
std::string Pack(Library& lib, const std::string& archive, const std::string& base, int method,
                 const std::vector<std::string>& files) {
  const std::string line = archive_cmd::LhaPack(archive, base, files, archive_cmd::kAlwaysReplace, method, 0, "");
  EXPECT_EQ(lib.Command(line), 0) << line;
  return line;
}

// Returns the library's result rather than checking it, so tests can expect failures too.
int Extract(Library& lib, const std::string& archive, const std::string& dest, int overwrite,
            const std::vector<std::string>& files = {}) {
  return lib.Command(archive_cmd::LhaExtract(archive, dest, files, overwrite, 0, ""));
}

TEST(Unlha32, PacksListsChecksAndExtractsWithEveryMethod) {
  Library lib;
  ASSERT_TRUE(lib.Loaded());
  EXPECT_GE(lib.Version(), 129);
  const std::string base = MakeSources("methods");
  for (int method : {5, 6, 7}) {
    SCOPED_TRACE(method);
    const std::string archive = base + "\\out" + std::to_string(method) + ".lzh";
    Pack(lib, archive, base, method, {kJapaneseDir, "plain.bin"});
    EXPECT_TRUE(lib.Check(archive, 0));
    EXPECT_TRUE(lib.Check(archive, 1));
    EXPECT_TRUE(lib.Check(archive, 2));

    const std::vector<ArchiveEntryRecord> records = lib.List(archive);
    std::vector<std::string> names;
    for (const auto& r : records) names.push_back(r.fileName);
    const std::string dirName = std::string(kJapaneseDir) + "\\";
    const std::string fileName = dirName + kJapaneseFile;
    ASSERT_NE(std::find(names.begin(), names.end(), dirName), names.end());
    const auto file = std::find(names.begin(), names.end(), fileName);
    ASSERT_NE(file, names.end());
    const ArchiveEntryRecord& r = records[size_t(file - names.begin())];
    EXPECT_STREQ(r.method, ("-lh" + std::to_string(method) + "-").c_str());
    EXPECT_EQ(r.originalSize, 40000u);
    EXPECT_LT(r.compressedSize, 10000u);
    EXPECT_NE(r.dosDate, 0);

    const std::string dest = test_support::ScratchDir("unlha32", "dest" + std::to_string(method));
    ASSERT_EQ(Extract(lib, archive, dest, archive_cmd::kAlwaysReplace), 0);
    for (const std::string& rel : {std::string(kJapaneseDir) + "\\" + kJapaneseFile, std::string("plain.bin"),
                                  std::string(kJapaneseDir) + "\\empty.txt"}) {
      bool exists = false;
      EXPECT_EQ(ReadFileBytes(dest + "\\" + rel, &exists), ReadFileBytes(base + "\\" + rel)) << rel;
      EXPECT_TRUE(exists) << rel;
    }
  }
}

TEST(Unlha32, ExtractsChosenMembersOnly) {
  Library lib;
  const std::string base = MakeSources("chosen");
  const std::string archive = base + "\\a.lzh";
  Pack(lib, archive, base, 5, {kJapaneseDir, "plain.bin"});
  const std::string dest = test_support::ScratchDir("unlha32", "chosen_dest");
  ASSERT_EQ(Extract(lib, archive, dest, archive_cmd::kAlwaysReplace, {"plain.bin"}), 0);
  EXPECT_TRUE(test_support::IsFile(dest + "\\plain.bin"));
  EXPECT_FALSE(test_support::IsDirectory(dest + "\\" + kJapaneseDir));
}

// Sets a file's last write time n days before now.
void Age(const std::string& path, int days) {
  HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  SYSTEMTIME st;
  GetSystemTime(&st);
  FILETIME ft;
  SystemTimeToFileTime(&st, &ft);
  ULARGE_INTEGER t{{ft.dwLowDateTime, ft.dwHighDateTime}};
  // FILETIME counts 100-nanosecond units, so one day is 86400 * 10^7 units; 10 days moves the time
  // back by 8.64 * 10^12.
  t.QuadPart -= ULONGLONG(days) * 24 * 3600 * 10000000ULL;
  ft = FILETIME{t.LowPart, t.HighPart};
  SetFileTime(h, nullptr, nullptr, &ft);
  CloseHandle(h);
}

// The source is 10 days old when packed, so the member is newer than a destination file aged 20
// days and older than one aged 0 days.
TEST(Unlha32, OverwriteRules) {
  Library lib;
  const std::string base = MakeSources("overwrite");
  Age(base + "\\plain.bin", 10);
  const std::string archive = base + "\\a.lzh";
  Pack(lib, archive, base, 5, {"plain.bin"});
  const std::string packed = ReadFileBytes(base + "\\plain.bin");
  struct {
    int overwrite;
    int existingAgeDays;  // the file already at the destination
    bool replaced;
  } const kCases[] = {
      {archive_cmd::kAlwaysReplace, 0, true},    {archive_cmd::kAlwaysReplace, 20, true},
      {archive_cmd::kReplaceWhenNewer, 0, false}, {archive_cmd::kReplaceWhenNewer, 20, true},
      {archive_cmd::kKeepExisting, 20, false},
  };
  int n = 0;
  for (const auto& k : kCases) {
    // Each case gets a fresh destination, so the outcome of one case cannot affect the next.
    const std::string dest = test_support::ScratchDir("unlha32", "overwrite" + std::to_string(n++));
    ASSERT_TRUE(WriteFileBytes(dest + "\\plain.bin", "old"));
    Age(dest + "\\plain.bin", k.existingAgeDays);
    EXPECT_EQ(Extract(lib, archive, dest, k.overwrite), 0);
    EXPECT_EQ(ReadFileBytes(dest + "\\plain.bin"), k.replaced ? packed : "old")
        << "rule " << k.overwrite << ", existing " << k.existingAgeDays << " days old";
  }
}

TEST(Unlha32, DamagedMemberLeavesTheExistingFile) {
  Library lib;
  const std::string base = MakeSources("damaged");
  const std::string archive = base + "\\a.lzh";
  Pack(lib, archive, base, 6, {"plain.bin"});
  std::string image = ReadFileBytes(archive);
  // Flipping bit 0x40 of the byte 20 from the end lands in the compressed data of the only member,
  // not in its header.
  image[image.size() - 20] = char(image[image.size() - 20] ^ 0x40);  // inside the data
  ASSERT_TRUE(WriteFileBytes(archive, image));
  // Modes 0 and 1 still accept the archive; only mode 2 rejects the damaged data.
  EXPECT_TRUE(lib.Check(archive, 0));
  EXPECT_TRUE(lib.Check(archive, 1));
  EXPECT_FALSE(lib.Check(archive, 2));
  const std::string dest = test_support::ScratchDir("unlha32", "damaged_dest");
  ASSERT_TRUE(WriteFileBytes(dest + "\\plain.bin", "old"));
  EXPECT_NE(Extract(lib, archive, dest, archive_cmd::kAlwaysReplace), 0);
  EXPECT_EQ(ReadFileBytes(dest + "\\plain.bin"), "old");
  // Nothing else is left behind (no half-written temporary file).
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dest + "\\*").c_str(), &fd);
  int count = 0;
  // Counts everything except "." and ".."; the only entry allowed is the original plain.bin.
  do {
    if (strcmp(fd.cFileName, ".") && strcmp(fd.cFileName, "..")) ++count;
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  EXPECT_EQ(count, 1);
}

TEST(Unlha32, NotArchivesAreRefused) {
  Library lib;
  const std::string dir = test_support::ScratchDir("unlha32", "refused");
  ASSERT_TRUE(WriteFileBytes(dir + "\\text.lzh", "this is only text, not an archive at all"));
  for (int mode : {0, 1, 2}) EXPECT_FALSE(lib.Check(dir + "\\text.lzh", mode)) << mode;
  EXPECT_FALSE(lib.Check(dir + "\\missing.lzh", 0));
  EXPECT_TRUE(lib.List(dir + "\\text.lzh").empty());
  // A command line that the library must reject.
  EXPECT_NE(lib.Command("q nothing"), 0);
}

// The archive is written by hand because one member is named "../escaped.txt", which would land
// one level above the destination.
TEST(Unlha32, NamesLeavingTheDestinationAreNotWritten) {
  Library lib;
  const std::string dir = test_support::ScratchDir("unlha32", "escape");
  std::string image;
  bytes::StringSink out(&image);
  for (const char* name : {"../escaped.txt", "inside.txt"}) {
    lha::Header h;
    h.name = name;
    bytes::ViewSource data("member data member data member data");
    ASSERT_TRUE(lha::WriteMember(h, &data, out));
  }
  ASSERT_TRUE(lha::WriteEndMark(out));
  ASSERT_TRUE(WriteFileBytes(dir + "\\evil.lzh", image));
  CreateDirectoryA((dir + "\\dest").c_str(), nullptr);
  // Extraction as a whole reports a failure, yet the legitimate member after the bad one is still
  // written inside the destination.
  EXPECT_NE(Extract(lib, dir + "\\evil.lzh", dir + "\\dest", archive_cmd::kAlwaysReplace), 0);
  EXPECT_FALSE(test_support::IsFile(dir + "\\escaped.txt"));
  EXPECT_TRUE(test_support::IsFile(dir + "\\dest\\inside.txt"));
}

TEST(Unlha32, DeletesMembersAndRemovesAnEmptiedArchive) {
  Library lib;
  const std::string base = MakeSources("delete");
  const std::string archive = base + "\\a.lzh";
  Pack(lib, archive, base, 7, {kJapaneseDir, "plain.bin"});
  // Deleting the directory removes its entry and both files below it, leaving only plain.bin.
  ASSERT_EQ(lib.Command(archive_cmd::LhaDelete(archive, {kJapaneseDir})), 0);
  const auto left = lib.List(archive);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_STREQ(left[0].fileName, "plain.bin");
  EXPECT_TRUE(lib.Check(archive, 2));
  // Removing the last member deletes the archive file instead of leaving an empty archive.
  ASSERT_EQ(lib.Command(archive_cmd::LhaDelete(archive, {"plain.bin"})), 0);
  EXPECT_FALSE(test_support::IsFile(archive));
}

TEST(Unlha32, UpdatingKeepsNewerMembersAndMovingRemovesSources) {
  Library lib;
  const std::string base = MakeSources("update");
  const std::string archive = base + "\\a.lzh";
  Pack(lib, archive, base, 5, {"plain.bin"});
  // An older file of the same name does not replace the member under "replace when newer".
  ASSERT_TRUE(WriteFileBytes(base + "\\plain.bin", "older"));
  // Thirty days old, this file is older than the member packed a moment ago, so "replace when
  // newer" keeps the member.
  Age(base + "\\plain.bin", 30);
  const std::string line = archive_cmd::LhaPack(archive, base, {"plain.bin", kJapaneseDir},
                                                archive_cmd::kReplaceWhenNewer, 5, archive_cmd::kMoveIntoArchive, "");
  ASSERT_EQ(lib.Command(line), 0) << line;
  // Four members: plain.bin, the directory entry, and the two files below it.
  EXPECT_EQ(lib.List(archive).size(), 4u);
  EXPECT_TRUE(test_support::IsFile(base + "\\plain.bin"));  // stayed: the archive kept its own
  // Moving into the archive deletes the sources that were packed; plain.bin was not packed and
  // stays.
  EXPECT_FALSE(test_support::IsDirectory(base + "\\" + kJapaneseDir));
  const std::string dest = test_support::ScratchDir("unlha32", "update_dest");
  ASSERT_EQ(Extract(lib, archive, dest, archive_cmd::kAlwaysReplace), 0);
  // 5000 bytes is the original plain.bin, not the 5-byte "older" file.
  EXPECT_EQ(ReadFileBytes(dest + "\\plain.bin").size(), 5000u);
  EXPECT_EQ(ReadFileBytes(dest + "\\" + kJapaneseDir + "\\" + kJapaneseFile), Text(40000));
}

}  // namespace

namespace {

TEST(Unlha32, SelfExtractingProgramsAreReadAndTurnedBackIntoArchives) {
  Library lib;
  const std::string base = MakeSources("sfx");
  const std::string archive = base + "\\a.lzh";
  Pack(lib, archive, base, 5, {kJapaneseDir, "plain.bin"});
  // A program's bytes (with a method name in them that is no header), then the archive.
  const std::string code = "MZ" + std::string(2000, '\x90') + "-lh5- text of the program" + std::string(500, '\0');
  const std::string program = base + "\\a.exe";
  ASSERT_TRUE(WriteFileBytes(program, code + ReadFileBytes(archive)));
  EXPECT_TRUE(lib.Check(program, 0));
  EXPECT_TRUE(lib.Check(program, 2));
  EXPECT_EQ(lib.List(program).size(), lib.List(archive).size());

  const std::string dest = test_support::ScratchDir("unlha32", "sfx_dest");
  ASSERT_EQ(Extract(lib, program, dest, archive_cmd::kAlwaysReplace), 0);
  EXPECT_EQ(ReadFileBytes(dest + "\\plain.bin"), ReadFileBytes(base + "\\plain.bin"));

  const std::string plain = base + "\\back.lzh";
  ASSERT_EQ(lib.Command(archive_cmd::LhaUnpackSelfExtracting(plain, program)), 0);
  // Turning the program back into a plain archive gives the original archive bytes exactly.
  EXPECT_EQ(ReadFileBytes(plain), ReadFileBytes(archive));

  // Deleting from the program keeps its code in front.
  ASSERT_EQ(lib.Command(archive_cmd::LhaDelete(program, {"plain.bin"})), 0);
  // The bytes in front of the archive are left exactly as they were.
  EXPECT_EQ(ReadFileBytes(program).substr(0, code.size()), code);
  EXPECT_EQ(lib.List(program).size(), lib.List(archive).size() - 1);
}

}  // namespace

namespace {

// Counts directory entries whose names do not begin with '.', which skips "." and ".."; a folder
// that cannot be searched counts as 0.
int EntriesIn(const std::string& dir) {
  int entries = 0;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    do entries += found.cFileName[0] != '.';
    while (FindNextFileA(h, &found));
    FindClose(h);
  }
  return entries;
}

// A member that decodes to more than the small volume holds (its archive is a few bytes).
TEST(Unlha32, ExtractionOntoAFullDiskKeepsTheExistingFile) {
  // An empty path means no small volume is available in this run, and the test is skipped or
  // failed depending on the run's settings.
  const std::string out = test_support::SmallDriveDir("unlha32_full");
  SKIP_OR_FAIL_UNLESS_AVAILABLE(!out.empty(), "no small volume in this run");
  Library lib;
  const std::string dir = test_support::ScratchDir("unlha32", "full_src");
  // Three MiB of one repeated byte packs into a tiny archive but decodes to more than the small
  // volume can hold.
  ASSERT_TRUE(WriteFileBytes(dir + "\\big.bin", std::string(3 << 20, 'b')));
  const std::string archive = dir + "\\big.lzh";
  Pack(lib, archive, dir, 7, {"big.bin"});
  ASSERT_TRUE(WriteFileBytes(out + "\\big.bin", "the user's data"));
  // The same return code is expected by both other full-volume tests.
  EXPECT_EQ(Extract(lib, archive, out, archive_cmd::kAlwaysReplace), 0x8005);
  EXPECT_EQ(ReadFileBytes(out + "\\big.bin"), "the user's data");
  // Exactly one entry: the user's file, with no partial output beside it.
  EXPECT_EQ(EntriesIn(out), 1) << "nothing but the user's file";
  // The small volume is emptied so later tests start with its full space.
  test_support::RemoveTree(out);
}

// Packing more than the small volume holds leaves the archive there as it was.
TEST(Unlha32, PackingOntoAFullDiskKeepsTheOldArchive) {
  const std::string out = test_support::SmallDriveDir("unlha32_full_pack");
  SKIP_OR_FAIL_UNLESS_AVAILABLE(!out.empty(), "no small volume in this run");
  Library lib;
  const std::string dir = test_support::ScratchDir("unlha32", "full_pack_src");
  // 5 << 19 is 2,621,440 bytes.
  std::string noise(5 << 19, '\0');  // 2.5 MiB that does not compress
  uint32_t x = 12345;
  // The top byte of each step of a linear congruential generator fills the buffer with bytes that
  // do not compress.
  for (char& c : noise) c = char((x = x * 1103515245u + 12345u) >> 24);
  ASSERT_TRUE(WriteFileBytes(dir + "\\noise.bin", noise));
  ASSERT_TRUE(WriteFileBytes(dir + "\\small.txt", "small"));
  const std::string archive = out + "\\a.lzh";
  // The first archive is small and fits, so a readable archive is already on the volume before the
  // failing pack.
  Pack(lib, archive, dir, 5, {"small.txt"});
  const std::string before = ReadFileBytes(archive);
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(lib.Command(archive_cmd::LhaPack(archive, dir, {"noise.bin"}, archive_cmd::kAlwaysReplace, 5, 0, "")),
            0x8005);
  // The failed pack leaves the earlier archive byte for byte as it was.
  EXPECT_EQ(ReadFileBytes(archive), before);
  EXPECT_EQ(EntriesIn(out), 1) << "no partial archive beside it";
  test_support::RemoveTree(out);
}

}  // namespace

namespace {

// Runs a program with its argument and waits for its exit code (-1 when it did not end in time).
int RunProgram(const std::string& program, const std::string& argument) {
  // Both the program and its argument are quoted because scratch paths and the destination may
  // contain spaces.
  std::string line = "\"" + program + "\" \"" + argument + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // CreateProcessA may write into its command line, so it gets a writable buffer; -2 means the
  // program could not be started.
  if (!CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -2;
  DWORD code = DWORD(-1);
  // The exit code stays -1 unless the process ends within 30 seconds.
  if (WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return int(code);
}

TEST(Unlha32, MadeSelfExtractingProgramsExtractThemselves) {
  Library lib;
  const std::string base = MakeSources("make_sfx");
  const std::string archive = base + "\\a.lzh";
  Pack(lib, archive, base, 6, {kJapaneseDir, "plain.bin"});
  ASSERT_EQ(lib.Command(archive_cmd::LhaSelfExtracting(archive, 2)), 0);
  const std::string program = base + "\\a.exe";
  // The program is written next to the archive under the same base name with an .exe extension.
  ASSERT_TRUE(test_support::IsFile(program));
  EXPECT_TRUE(lib.Check(program, 2));
  EXPECT_EQ(lib.List(program).size(), lib.List(archive).size());
  // The filer knows the program by the mark near its start, and the program still runs.
  EXPECT_TRUE(sfx_mark::HasLhaSfxMark(ReadFileBytes(program).substr(0, sfx_mark::kProbeSize)));

  const std::string dest = test_support::ScratchDir("unlha32", "make_sfx_dest");
  // The destination is passed with a trailing backslash, and exit code 0 is the only result
  // accepted.
  ASSERT_EQ(RunProgram(program, dest + "\\"), 0);
  EXPECT_EQ(ReadFileBytes(dest + "\\plain.bin"), ReadFileBytes(base + "\\plain.bin"));
  EXPECT_EQ(ReadFileBytes(dest + "\\" + kJapaneseDir + "\\" + kJapaneseFile), Text(40000));
}

}  // namespace

namespace {

TEST(Unlha32, ExtractsWithoutPathsOnlyForX0AndKeepsFoldersForTheFilersFlag) {
  Library lib;
  const std::string base = MakeSources("no_paths");
  const std::string archive = base + "\\a.lzh";
  Pack(lib, archive, base, 5, {kJapaneseDir});
  struct Case {
    const char* label;
    std::string command;
    bool folders;
  };
  const std::string flat = test_support::ScratchDir("unlha32", "no_paths_flat");
  const std::string kept = test_support::ScratchDir("unlha32", "no_paths_kept");
  // The raw "-x0" line extracts flat into one folder, and the binding's kNoPaths flag, built by
  // LhaExtract, extracts into another folder that keeps its subfolders.
  const Case cases[] = {
      {"-x0", "x -c1 -a2r2x0 " + archive + " " + flat + "\\", false},
      {"flag 0x4 (-jf0)",
       archive_cmd::LhaExtract(archive, kept, {}, archive_cmd::kAlwaysReplace, archive_cmd::kNoPaths, ""), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string dest = c.folders ? kept : flat;
    ASSERT_EQ(lib.Command(c.command), 0);
    // Flat extraction puts the file directly in the destination; otherwise it is under the
    // Japanese directory.
    const std::string file = c.folders ? dest + "\\" + kJapaneseDir + "\\" + kJapaneseFile : dest + "\\" + kJapaneseFile;
    EXPECT_EQ(ReadFileBytes(file), Text(40000));
    EXPECT_EQ(test_support::IsDirectory(dest + "\\" + kJapaneseDir), c.folders);
  }
}

}  // namespace

namespace {

// Combines the two halves of the last write time into one count of 100-nanosecond units; a file
// that cannot be read gives 0.
ULONGLONG WriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
  return (ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

TEST(Unlha32, ExtractedFilesKeepTheirTimesAndAttributes) {
  Library lib;
  const std::string base = MakeSources("times");
  Age(base + "\\plain.bin", 40);
  SetFileAttributesA((base + "\\plain.bin").c_str(), FILE_ATTRIBUTE_HIDDEN);
  const std::string archive = base + "\\a.lzh";
  Pack(lib, archive, base, 7, {"plain.bin"});
  const auto records = lib.List(archive);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].attribute[0], '-');  // not read-only
  EXPECT_EQ(records[0].attribute[1], 'H');
  const std::string dest = test_support::ScratchDir("unlha32", "times_dest");
  ASSERT_EQ(Extract(lib, archive, dest, archive_cmd::kAlwaysReplace), 0);
  const ULONGLONG source = WriteTime(base + "\\plain.bin"), extracted = WriteTime(dest + "\\plain.bin");
  // The difference is unsigned, so an extracted time later than the source wraps to a huge number
  // and fails; the extracted time may be up to one second (10^7 units) earlier.
  EXPECT_LE(source - extracted, 10000000ULL) << "whole seconds are kept";
  // The hidden attribute set on the source before packing must come back on the extracted file.
  EXPECT_EQ(GetFileAttributesA((dest + "\\plain.bin").c_str()) & FILE_ATTRIBUTE_HIDDEN, DWORD(FILE_ATTRIBUTE_HIDDEN));
}

}  // namespace

namespace {

TEST(Unlha32, ListsAndTestsThroughTheCommandFunction) {
  Library lib;
  const std::string base = MakeSources("list");
  const std::string archive = base + "\\a.lzh";
  Pack(lib, archive, base, 6, {kJapaneseDir, "plain.bin"});
  std::string output;
  // "l" writes the listing into the output buffer, where each name ends its own line.
  ASSERT_EQ(lib.Command("l \"" + archive + "\"", &output), 0);
  EXPECT_NE(output.find(std::string(kJapaneseDir) + "\\" + kJapaneseFile + "\n"), std::string::npos) << output;
  EXPECT_NE(output.find("-lh6-"), std::string::npos) << output;
  // The summary line counts four members: the directory, its two files and plain.bin.
  EXPECT_NE(output.find("  4 files\n"), std::string::npos) << output;
  // "t" tests the archive and must report success.
  EXPECT_EQ(lib.Command("t \"" + archive + "\""), 0);
}

}  // namespace

namespace {

std::vector<std::string> MemberNames(Library& lib, const std::string& archive) {
  std::vector<std::string> names;
  for (const ArchiveEntryRecord& r : lib.List(archive)) names.push_back(r.fileName);
  return names;
}

// RenameArgument builds the rename argument from the old and new names and whether they name a
// directory, and LhaRename wraps it in a command line.
std::string RenameLine(const std::string& archive, const char* from, const char* to, bool directory) {
  return archive_cmd::LhaRename(archive, lha::RenameArgument(from, to, directory));
}

// A member and then a directory with what lies below it get new names; the data stays the
// same bytes, and a name the archive already holds is refused with the archive untouched.
TEST(Unlha32, RenamesMembersAndDirectoriesAndRefusesTakenNames) {
  Library lib;
  const std::string base = MakeSources("rename");
  const std::string archive = base + "\\a.lzh";
  Pack(lib, archive, base, 5, {kJapaneseDir, "plain.bin"});
  const std::string line = RenameLine(archive, "plain.bin", "ソフト.bin", false);
  ASSERT_EQ(lib.Command(line), 0) << line;
  // Renaming the directory also renames the two members below it, as the expected names show.
  ASSERT_EQ(lib.Command(RenameLine(archive, kJapaneseDir, "表", true)), 0);
  std::vector<std::string> names = MemberNames(lib, archive);
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {"表\\", "表\\ソフト能力.txt", "表\\empty.txt", "ソフト.bin"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(lib.Check(archive, 2));

  const std::string before = ReadFileBytes(archive);
  // The first rename targets a name the archive already holds, and the second names a member that
  // does not exist; both must fail.
  for (const auto& taken : {std::make_pair("ソフト.bin", "表\\empty.txt"), std::make_pair("missing.txt", "new.txt")})
    EXPECT_NE(lib.Command(RenameLine(archive, taken.first, taken.second, false)), 0) << taken.first;
  // The failed renames leave every byte of the archive as it was.
  EXPECT_EQ(ReadFileBytes(archive), before);

  const std::string dest = test_support::ScratchDir("unlha32", "rename_dest");
  ASSERT_EQ(Extract(lib, archive, dest, archive_cmd::kAlwaysReplace), 0);
  EXPECT_EQ(ReadFileBytes(dest + "\\表\\" + kJapaneseFile), Text(40000));
  EXPECT_EQ(ReadFileBytes(dest + "\\ソフト.bin"), ReadFileBytes(base + "\\plain.bin"));
}

// The renamed copy does not fit beside the archive: the archive stays as it was, and no
// partial copy is left.
TEST(Unlha32, RenameOnAFullDiskKeepsTheArchive) {
  const std::string out = test_support::SmallDriveDir("unlha32_full_rename");
  SKIP_OR_FAIL_UNLESS_AVAILABLE(!out.empty(), "no small volume in this run");
  Library lib;
  const std::string dir = test_support::ScratchDir("unlha32", "full_rename_src");
  // 5 << 18 is 1,310,720 bytes; one copy fits on the small volume but a second beside it does not.
  std::string noise(5 << 18, '\0');  // 1.25 MiB that does not compress: two do not fit
  uint32_t x = 777;
  for (char& c : noise) c = char((x = x * 1103515245u + 12345u) >> 24);
  ASSERT_TRUE(WriteFileBytes(dir + "\\noise.bin", noise));
  const std::string archive = out + "\\a.lzh";
  // Both pattern bytes are taken from the same generator as the packing test, with a different
  // seed.
  Pack(lib, archive, dir, 5, {"noise.bin"});
  const std::string before = ReadFileBytes(archive);
  ASSERT_FALSE(before.empty());
  // The renamed copy fails for lack of space and returns the same code as the other full-volume
  // tests.
  EXPECT_EQ(lib.Command(RenameLine(archive, "noise.bin", "表示.bin", false)), 0x8005);
  EXPECT_EQ(ReadFileBytes(archive), before);
  EXPECT_EQ(EntriesIn(out), 1) << "no partial archive beside it";
  test_support::RemoveTree(out);
}

// Renaming inside a self-extracting program keeps the program's code in front.
TEST(Unlha32, RenamingInsideASelfExtractingProgramKeepsItsCode) {
  Library lib;
  const std::string base = MakeSources("rename_sfx");
  const std::string archive = base + "\\a.lzh";
  Pack(lib, archive, base, 5, {"plain.bin"});
  // The program bytes hold no method name, so the first header the library finds is the archive's
  // own.
  const std::string code = "MZ" + std::string(1000, '\x90') + std::string(200, '\0');
  const std::string program = base + "\\a.exe";
  ASSERT_TRUE(WriteFileBytes(program, code + ReadFileBytes(archive)));
  ASSERT_EQ(lib.Command(RenameLine(program, "plain.bin", "表示.bin", false)), 0);
  EXPECT_EQ(ReadFileBytes(program).substr(0, code.size()), code);
  // Exactly one member remains, under its new name.
  EXPECT_EQ(MemberNames(lib, program), std::vector<std::string>{"表示.bin"});
  EXPECT_TRUE(lib.Check(program, 2));
}

}  // namespace


namespace {

// Appends the low n bytes of v, least significant first.
void PutLe(std::string* b, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) *b += char(v >> (8 * i));
}

// A level-2 header as Unix LHA writes it: name and Unix mode in extended headers, then data.
// Extended headers after the name: (type, bytes).
std::string Level2Member(const char* method, const std::string& name, const std::string& data, uint16_t mode,
                         const std::vector<std::pair<char, std::string>>& more = {}) {
  // Type 0x01 carries the file name and type 0x50 the Unix mode, followed by any extra headers
  // from the caller.
  std::vector<std::string> exts = {std::string(1, '\x01') + name};
  std::string m;
  PutLe(&m, mode, 2);
  exts.push_back(std::string(1, '\x50') + m);
  for (const auto& e : more) exts.push_back(std::string(1, e.first) + e.second);
  std::string chain;
  for (size_t i = 0; i < exts.size(); ++i) {
    chain += exts[i];
    // Each extended header is followed by the size of the next one (its bytes plus 2 for the size
    // field itself), and the last one by 0, which ends the chain.
    PutLe(&chain, i + 1 < exts.size() ? exts[i + 1].size() + 2 : 0, 2);
  }
  std::string h;
  // The fixed part is 26 bytes: size 2, method 5, two 4-byte sizes, 4-byte time, attribute, level,
  // CRC 2, OS byte and the first extended header size 2.
  PutLe(&h, 26 + chain.size(), 2);
  h += method;
  PutLe(&h, data.size(), 4);
  PutLe(&h, data.size(), 4);
  // The time field of a level-2 header is a Unix time; a fixed value keeps the output the same on
  // every run.
  PutLe(&h, 1700000000, 4);
  h += '\x20';
  h += '\x02';
  // The CRC-16 covers the member data only, starting from 0.
  PutLe(&h, crc16::Update(0, data.data(), data.size()), 2);
  h += 'U';
  // The first extended header size follows the OS byte 'U' in the fixed part.
  PutLe(&h, exts[0].size() + 2, 2);
  return h + chain + data;
}

// Both checks of an archive, on a thread of their own so that a check that never ends is seen.
struct CheckProbe {
  Library* lib;
  std::string path;
  // Stays -1 unless the thread gets through both checks; otherwise it holds how many of the two
  // checks accepted the archive.
  int checks = -1;
};
DWORD WINAPI RunProbe(LPVOID p) {
  auto* probe = static_cast<CheckProbe*>(p);
  // Each bool adds 0 or 1, so 0 means both checks refused the file.
  probe->checks = probe->lib->Check(probe->path, 0) + probe->lib->Check(probe->path, 1);
  return 0;
}

// A header whose 64-bit sizes (extended header 0x42) read as a negative count once took the
// library back to the same header again and again, until memory ran out: 60 bytes suffice.
TEST(Unlha32, SixtyBytesWithAHugeSixtyFourBitSizeAreRefusedAtOnce) {
  Library lib;
  // Read as a signed step, the compressed size leads back to the header's own start.
  std::string sizes;
  // The chain is 8 + 5 + 19 = 32 bytes, so the header is 26 + 32 = 58 bytes; a compressed size of
  // -58 read as a signed step from the header's end leads back to its start.
  PutLe(&sizes, uint64_t(0) - 58, 8);
  PutLe(&sizes, 16, 8);
  std::string bytes = Level2Member("-lh0-", "a.bin", "", 0100644, {{'\x42', sizes}});
  // With no data the member is 58 bytes, so two zero bytes are added to reach 60.
  bytes.resize(60, '\0');
  ASSERT_EQ(bytes.size(), 60u);
  const std::string dir = test_support::ScratchDir("unlha32", "huge_size");
  const std::string path = dir + "\\huge.lzh";
  ASSERT_TRUE(WriteFileBytes(path, bytes));
  CheckProbe probe{&lib, path};
  HANDLE thread = CreateThread(nullptr, 0, RunProbe, &probe, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  const bool ended = WaitForSingleObject(thread, 20000) == WAIT_OBJECT_0;
  // The thread is ended by force after 20 seconds so it cannot go on using memory during later
  // tests.
  if (!ended) TerminateThread(thread, 1);  // before it takes all memory
  CloseHandle(thread);
  ASSERT_TRUE(ended) << "the check did not end";
  EXPECT_EQ(probe.checks, 0);
  // Extraction of the same bytes must also fail rather than hang.
  EXPECT_NE(lib.Command("x -c1 " + path + " " + dir + "\\out\\"), 0);
}

// Unix LHA keeps a symbolic link as a directory entry "link|target" (lhasa shows it as a
// link): it is passed over, and every other member is extracted.
TEST(Unlha32, ASymbolicLinkEntryIsPassedOverAndTheRestExtracted) {
  Library lib;
  const std::string dir = test_support::ScratchDir("unlha32", "symlink");
  const std::string archive = dir + "\\sym.lzh";
  // The link entry has Unix mode 0120777, a symbolic link, and the file has 0100644; the last zero
  // byte ends the archive.
  ASSERT_TRUE(WriteFileBytes(archive, Level2Member("-lhd-", "link|real.txt", "", 0120777) +
                                          Level2Member("-lh0-", "real.txt", "real\n", 0100644) + std::string(1, '\0')));
  // lhasa is run in the same folder to confirm that the archive does hold a symbolic link entry.
  ASSERT_EQ(test_support::RunUnix(dir, "lhasa -l sym.lzh"), 0);
  EXPECT_NE(ReadFileBytes(dir + "\\.unix_output").find("link -> real.txt"), std::string::npos)
      << ReadFileBytes(dir + "\\.unix_output");
  const std::string out = dir + "\\out";
  // Extraction succeeds overall even though the link entry is not written.
  EXPECT_EQ(lib.Command("x -c1 " + archive + " " + out + "\\"), 0);
  EXPECT_EQ(ReadFileBytes(out + "\\real.txt"), "real\n");
  // The link entry must not turn into a folder whose name contains the '|' character.
  EXPECT_FALSE(test_support::IsDirectory(out + "\\link|real.txt"));
}

}  // namespace

// Names the code page cannot hold, made the way a Unicode program makes them (wide, through
// the system) beside the names the ANSI functions would take them for. Every listing shows
// each file under a name of its own, and every file function reaches the exact file, never
// its look-alike.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/dir_path.h"
#include "filer/fpp/fpp_host.h"
#include "filer/list/listing_read.h"
#include "filer/ops/copy_engine.h"
#include "filer/ops/delete_engine.h"
#include "framework/w_exact.h"
#include "framework/w_file.h"
#include "framework/w_identity.h"
#include "tests/support/scratch.h"
#include "tests/support/wide_files.h"

namespace {

using test_support::LookAlike;
using test_support::LookAlikes;
using test_support::Wide;

std::string FreshDir(const char* name) {
  const std::string dir = test_support::ScratchPath("names\\") + name;
  test_support::MakeDirWide(Wide(test_support::ScratchPath("names")));
  test_support::RemoveTreeWide(Wide(dir));
  return dir;
}

std::string Written(const std::wstring& wide) { return ExactFromWide(wide); }

// The directory listing of dir as the file list reads it; false when it cannot be read.
bool ReadListing(const std::string& dir, FileEntryList* list) {
  ReadRequest request;
  request.path = dir.c_str();
  request.reportErrors = false;
  return ReadDirectory(*list, request);
}

TEST(ExactNames, ANameComesBackOnlyWhenTheCodePageHoldsItExactly) {
  // Plain names, double-byte ones with a trail byte 0x5C and half-width kana among them, keep
  // their code page text byte for byte.
  const struct {
    const wchar_t* wide;
    const char* written;
  } plain[] = {{L"readme.txt", "readme.txt"},
               {L"\u8868\u30BD\u80FD.txt", "表ソ能.txt"},
               {L"\uFF76\uFF80\uFF76\uFF85", "ｶﾀｶﾅ"},
               {L"\uFF5E\u2116.txt", "～№.txt"}};
  for (const auto& c : plain) EXPECT_EQ(Written(c.wide), c.written);
  // Each look-alike's exact name is written so that it is no other file's name, and comes
  // back to the very name it was.
  std::set<std::string> seen;
  for (const LookAlike& pair : LookAlikes()) {
    const std::string written = Written(pair.exact);
    SCOPED_TRACE(written);
    if (pair.written) EXPECT_EQ(written, pair.written);
    EXPECT_EQ(WideFromExact(written), pair.exact);
    EXPECT_NE(written, Written(pair.lookAlike));
    EXPECT_TRUE(seen.insert(written).second);
    for (char c : std::string("\\/:*?\"|")) EXPECT_EQ(std::string::npos, written.find(c)) << c;
  }
  // Characters beyond the basic plane and a lone surrogate, which a volume may hold.
  EXPECT_EQ(Written(L"\U0001F600.jpg"), "<U+1F600>.jpg");
  EXPECT_EQ(WideFromExact("<U+1F600>.jpg"), std::wstring(L"\U0001F600.jpg"));
  const wchar_t lone[] = {L'a', 0xD800, L'b', 0};
  EXPECT_EQ(Written(lone), "a<U+D800>b");
  EXPECT_EQ(WideFromExact("a<U+D800>b"), std::wstring(lone));
}

TEST(ExactNames, FileFunctionsReachTheExactFileAndNeverItsLookAlike) {
  const std::string dir = FreshDir("functions");
  ASSERT_TRUE(test_support::MakeLookAlikes(Wide(dir)));
  // A listing names every file once, each under its own name.
  std::multiset<std::string> listed;
  WIN32_FIND_DATAA data;
  HANDLE find = ExactFindFirstFile((dir + "\\*").c_str(), &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, find);
  do listed.insert(data.cFileName);
  while (ExactFindNextFile(find, &data));
  FindClose(find);
  for (const LookAlike& pair : LookAlikes()) {
    const std::string written = Written(pair.exact);
    SCOPED_TRACE(written);
    EXPECT_EQ(1u, listed.count(written));
    const std::string path = dir + "\\" + written;
    // Attributes, reading and the found data all come from the exact file.
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ExactGetFileAttributes(path.c_str()));
    HANDLE f = ExactCreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    char buffer[64] = {};
    DWORD got = 0;
    ReadFile(f, buffer, sizeof buffer, &got, nullptr);
    CloseHandle(f);
    EXPECT_EQ(std::string(buffer, got), test_support::ExactContent(pair));
    // Renaming and deleting it leave the look-alike as it was.
    const std::string renamed = path + ".moved";
    ASSERT_TRUE(ExactMoveFile(path.c_str(), renamed.c_str()));
    EXPECT_EQ(test_support::ReadWide(Wide(dir) + L"\\" + pair.exact + L".moved"), test_support::ExactContent(pair));
    ASSERT_TRUE(ExactDeleteFile(renamed.c_str()));
    EXPECT_FALSE(test_support::ExistsWide(Wide(dir) + L"\\" + pair.exact + L".moved"));
    EXPECT_EQ(test_support::ReadWide(Wide(dir) + L"\\" + pair.lookAlike), test_support::LookAlikeContent(pair));
  }
}

TEST(ExactNames, TheListingShowsEveryFileUnderANameOfItsOwn) {
  const std::string dir = FreshDir("listing");
  ASSERT_TRUE(test_support::MakeLookAlikes(Wide(dir)));
  FileEntryList list;
  ASSERT_TRUE(ReadListing(dir, &list));
  std::multiset<std::string> names;
  for (const FileEntry& e : list.Entries()) names.insert(e.name);
  for (const std::string& name : names) EXPECT_EQ(1u, names.count(name)) << name;
  for (const LookAlike& pair : LookAlikes()) {
    EXPECT_EQ(1u, names.count(Written(pair.exact))) << Written(pair.exact);
    if (pair.lookAlike.find(L'\\') == std::wstring::npos) EXPECT_EQ(1u, names.count(Written(pair.lookAlike)));
  }
  // The directory a and the entry for a¥b.txt are two entries: the file is no "b.txt".
  EXPECT_EQ(0u, names.count("b.txt"));
  EXPECT_EQ(1u, names.count("a"));
}

TEST(ExactNames, CodePageInterfacesGetTheShortNameOrNothing) {
  const std::string dir = FreshDir("short");
  ASSERT_TRUE(test_support::MakeLookAlikes(Wide(dir)));
  std::string reachable;
  ASSERT_TRUE(CodePagePath(dir + "\\cafe.txt", &reachable));
  EXPECT_EQ(reachable, dir + "\\cafe.txt");
  for (const LookAlike& pair : LookAlikes()) {
    const std::string written = dir + "\\" + Written(pair.exact);
    if (!HasInexactName(written)) continue;
    SCOPED_TRACE(written);
    if (!CodePagePath(written, &reachable)) continue;  // refused: nothing reaches the look-alike
    // A short name is plain code page text and opens the exact file.
    EXPECT_FALSE(HasInexactName(reachable));
    EXPECT_TRUE(IsSameFile(reachable.c_str(), written.c_str())) << reachable;
    EXPECT_EQ(test_support::ReadFileBytes(reachable), test_support::ExactContent(pair)) << reachable;
  }
}

TEST(ExactNames, DeletingAndCopyingTakeTheExactFiles) {
  const std::string dir = FreshDir("operations");
  const std::string source = dir + "\\source", target = dir + "\\target";
  ASSERT_TRUE(test_support::MakeDirWide(Wide(dir)));
  ASSERT_TRUE(test_support::MakeLookAlikes(Wide(source)));
  ASSERT_TRUE(test_support::MakeDirWide(Wide(target)));
  FileEntryList list;
  ASSERT_TRUE(ReadListing(source, &list));

  // A copy of every entry arrives under the very names the source has.
  FileEntryList chosen;
  for (const FileEntry& e : list.Entries())
    if (!e.IsParent()) chosen.Append(e);
  ASSERT_EQ(1, CopyMarkedFiles(nullptr, chosen, source.c_str(), target.c_str(), kCopyDescend, 1));
  EXPECT_EQ(test_support::WideNamesIn(Wide(target)), test_support::WideNamesIn(Wide(source)));
  for (const LookAlike& pair : LookAlikes()) {
    EXPECT_EQ(test_support::ReadWide(Wide(target) + L"\\" + pair.exact), test_support::ExactContent(pair));
    EXPECT_EQ(test_support::ReadWide(Wide(target) + L"\\" + pair.lookAlike), test_support::LookAlikeContent(pair));
  }

  // Deleting the exact names leaves every look-alike byte for byte.
  DeleteList items;
  for (const LookAlike& pair : LookAlikes()) items.push_back({source + "\\" + Written(pair.exact), FILE_ATTRIBUTE_ARCHIVE});
  DeleteOptions options;
  options.checkDirectories = options.checkProtected = false;
  ASSERT_EQ(1, DeleteEntries(nullptr, items, source.c_str(), options, true, true));
  for (const LookAlike& pair : LookAlikes()) {
    EXPECT_FALSE(test_support::ExistsWide(Wide(source) + L"\\" + pair.exact));
    EXPECT_EQ(test_support::ReadWide(Wide(source) + L"\\" + pair.lookAlike), test_support::LookAlikeContent(pair));
  }
}

TEST(ExactNames, TreesDeeperThanThePathLimitAreCopiedAndDeleted) {
  const std::string dir = FreshDir("deep");
  std::string deep = dir + "\\source";
  ASSERT_TRUE(ExactCreateDirectory(dir.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(ExactCreateDirectory(deep.c_str(), nullptr));
  while (deep.size() < 320) {
    deep += "\\" + std::string(40, 'd');
    ASSERT_TRUE(ExactCreateDirectory(deep.c_str(), nullptr)) << deep.size();
  }
  const std::string file = deep + "\\caf" + "<U+00E9>.txt";
  HANDLE f = ExactCreateFile(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, f);
  DWORD written = 0;
  WriteFile(f, "deep", 4, &written, nullptr);
  CloseHandle(f);

  FileEntryList chosen;
  FileEntry top;
  top.SetName("source");
  top.attributes = FILE_ATTRIBUTE_DIRECTORY;
  chosen.Append(top);
  const std::string target = dir + "\\target";
  ASSERT_TRUE(ExactCreateDirectory(target.c_str(), nullptr));
  ASSERT_EQ(1, CopyMarkedFiles(nullptr, chosen, dir.c_str(), target.c_str(), kCopyDescend, 1));
  const std::string copied = target + file.substr(dir.size());
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, ExactGetFileAttributes(copied.c_str())) << copied.size();

  EXPECT_TRUE(RemoveTree(nullptr, (dir + "\\source").c_str(), true, false, false));
  EXPECT_TRUE(RemoveTree(nullptr, target.c_str(), true, false, false));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ExactGetFileAttributes((dir + "\\source").c_str()));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ExactGetFileAttributes(target.c_str()));
}

}  // namespace

namespace {

TEST(ExactNames, TheRecycleBinTakesTheExactFile) {
  const std::string dir = FreshDir("recycle");
  ASSERT_TRUE(test_support::MakeLookAlikes(Wide(dir)));
  for (const LookAlike& pair : LookAlikes()) {
    SCOPED_TRACE(Written(pair.exact));
    EXPECT_TRUE(RemoveFile((dir + "\\" + Written(pair.exact)).c_str(), true));
    EXPECT_FALSE(test_support::ExistsWide(Wide(dir) + L"\\" + pair.exact));
    EXPECT_EQ(test_support::ReadWide(Wide(dir) + L"\\" + pair.lookAlike), test_support::LookAlikeContent(pair));
  }
}

TEST(ExactNames, ProgramsAndLibrariesNeverGetAWrittenName) {
  // Another program would take the name for a file that is not there, and a command
  // interpreter its '<' and '>' for redirections.
  SetLastError(0);
  EXPECT_FALSE(StartProcess("cmd /c del caf<U+00E9>.txt", nullptr));
  EXPECT_EQ(DWORD(ERROR_INVALID_NAME), GetLastError());
  const struct {
    const char* line;
    const char* named;
  } lines[] = {
      {"-x \"C:\\a b\\caf<U+00E9>.zip\" C:\\out\\", "C:\\a b\\caf<U+00E9>.zip"},
      {"-a C:\\x.lzh C:\\d\\<U+D55C>.txt plain.txt", "C:\\d\\<U+D55C>.txt"},
      {"-a C:\\x.lzh \"C:\\表\\ソ.txt\" <U+00E9", ""},
  };
  for (const auto& c : lines) EXPECT_EQ(InexactNameIn(c.line), c.named) << c.line;
}

}  // namespace

namespace {

TEST(ExactNames, APlugInGetsShortNamesOrNothing) {
  const std::string dir = FreshDir("plugin");
  ASSERT_TRUE(test_support::MakeLookAlikes(Wide(dir)));
  FileEntryList list;
  ASSERT_TRUE(ReadListing(dir, &list));
  std::vector<const FileEntry*> marked;
  const FileEntry* cursor = nullptr;
  for (const FileEntry& e : list.Entries()) {
    if (e.IsParent()) continue;
    marked.push_back(&e);
    if (std::string(e.name) == "caf<U+00E9>.txt") cursor = &e;
  }
  ASSERT_NE(nullptr, cursor);
  FppRunTarget target;
  std::string refused;
  if (!FppTargetFor(dir, cursor, marked, &target, &refused)) {
    // Only a name without a short form is refused, and nothing else is handed on.
    EXPECT_TRUE(HasInexactName(refused)) << refused;
    return;
  }
  // Every name the plug-in gets is plain code page text that opens the very file listed.
  ASSERT_EQ(marked.size(), target.markedNames.size());
  for (size_t i = 0; i < marked.size(); ++i) {
    const std::string& given = target.markedNames[i];
    EXPECT_FALSE(HasInexactName(given)) << given;
    EXPECT_TRUE(IsSameFile((target.directory + "\\" + given).c_str(), (dir + "\\" + marked[i]->name).c_str()))
        << given << " for " << marked[i]->name;
  }
  EXPECT_TRUE(IsSameFile((target.directory + "\\" + target.cursorName).c_str(), (dir + "\\caf<U+00E9>.txt").c_str()));
}

}  // namespace

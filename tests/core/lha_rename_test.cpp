// Renaming LHA members: the rename argument both ways, which members a rule renames,
// the refusals, and renamed archives checked by an independent LHA program.
#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "core/archive_command_line.h"
#include "core/lha_command_line.h"
#include "core/lha_header.h"
#include "core/lha_member_writer.h"
#include "core/lha_rename.h"
#include "tests/core/lha_tool_support.h"

namespace {

// The filer's command line for renaming from to to in T:\a.lzh.
std::string CommandLine(const char* from, const char* to, bool directory) {
  // The cases below show the form of the line built from RenameArgument: the verb n, the switches,
  // the archive, and then the old and new names.
  return archive_cmd::LhaRename("T:\\a.lzh", lha::RenameArgument(from, to, directory));
}

// "表" and "ソ" end in the byte 0x5C, the directory separator.
TEST(LhaRename, ArgumentReadsBackAsTheRule) {
  // Each case is checked both ways. The command line is built from from/to, and the rule is then
  // parsed back from that line. Backslashes come back as '/', and a name with a blank is quoted.
  const struct {
    const char* from;
    const char* to;
    bool directory;
    const char* line;  // the command line the filer makes of it
    const char* ruleFrom;
    const char* ruleTo;
  } kCases[] = {
      {"表示.txt", "ソフト.txt", false, "n -a2r0x1 T:\\a.lzh 表示.txt ソフト.txt", "表示.txt", "ソフト.txt"},
      {"表\\ソ.txt", "表\\a b.txt", false, "n -a2r0x1 T:\\a.lzh 表\\ソ.txt \"表\\a b.txt\"", "表/ソ.txt", "表/a b.txt"},
      {"表", "ソ", true, "n -a2r0x1 T:\\a.lzh -gb表/ ソ/", "表", "ソ"},
      {"d\\表", "d\\new dir", true, "n -a2r0x1 T:\\a.lzh d/表/ \"d/new dir/\"", "d/表", "d/new dir"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    const std::string line = CommandLine(c.from, c.to, c.directory);
    EXPECT_EQ(line, c.line);
    lha::Command command;
    ASSERT_TRUE(lha::ParseCommand(line, &command));
    EXPECT_EQ(command.verb, 'n');
    EXPECT_EQ(command.archive, "T:\\a.lzh");
    // A rename command carries no extract directory.
    EXPECT_TRUE(command.directory.empty());
    lha::RenameRule rule;
    // The rule is made from the parsed file words and the renameDirectory flag. A trailing '/' on
    // a directory word does not reach the rule: "d/new dir/" comes back as "d/new dir".
    ASSERT_TRUE(lha::MakeRenameRule(command.files, command.renameDirectory, &rule));
    EXPECT_EQ(rule.from, c.ruleFrom);
    EXPECT_EQ(rule.to, c.ruleTo);
    EXPECT_EQ(rule.directory, c.directory);
  }
}

TEST(LhaRename, RulesThatCannotBeKeptAreRefused) {
  lha::RenameRule rule;
  // Seven word lists are refused: one word, three words, a new name with "..", a new name with a
  // drive, an empty old name, an empty new name, and a new name that is only "/".
  for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
           {"a.txt"}, {"a.txt", "b.txt", "c.txt"}, {"a.txt", "../b.txt"}, {"a.txt", "C:/b.txt"}, {"", "b.txt"},
           {"a.txt", ""}, {"a.txt", "/"}})
    EXPECT_FALSE(lha::MakeRenameRule(words, false, &rule)) << words.size() << " " << words[0];
}

TEST(LhaRename, MembersARuleRenames) {
  const lha::RenameRule file{"表/ソ.txt", "表/新.txt", false};
  // A directory rule renames the directory member itself and every member below it, and it
  // replaces only the leading path part.
  const lha::RenameRule directory{"表", "ソ", true};
  const struct {
    const lha::RenameRule* rule;
    const char* member;
    const char* renamed;  // null: left alone
  } kCases[] = {
      {&file, "表/ソ.txt", "表/新.txt"},
      {&file, "表/ソ.TXT", "表/新.txt"},  // letters in any case
      {&file, "表/ソ.txt2", nullptr},
      {&file, "表", nullptr},
      {&directory, "表", "ソ"},
      {&directory, "表/ソ.txt", "ソ/ソ.txt"},
      {&directory, "表/下/x", "ソ/下/x"},
      {&directory, "表示/x", nullptr},  // a longer name starting like the directory
      {&directory, "\x95\x5c/x", "ソ/x"},
      {&directory, "\x95\x5cx/y", nullptr},
  };
  // RenamedName returns whether the member matched. The new name is compared only when a match is
  // expected.
  for (const auto& c : kCases) {
    std::string renamed;
    const bool touched = lha::RenamedName(c.member, *c.rule, &renamed);
    EXPECT_EQ(touched, c.renamed != nullptr) << c.member;
    if (touched && c.renamed) {
      EXPECT_EQ(renamed, c.renamed) << c.member;
    }
  }
}

TEST(LhaRename, NewNamesMustBeFree) {
  const std::vector<std::string> names = {"表", "表/ソ.txt", "ソ.txt", "other.txt"};
  // Names are compared without regard to letter case. A new name that matches any existing member,
  // file or path, is refused with kNameTaken, and an old name that matches no member gives
  // kNoMember.
  EXPECT_EQ(lha::CheckRename(names, {"ソ.txt", "new.txt", false}), lha::RenameCheck::kOk);
  EXPECT_EQ(lha::CheckRename(names, {"ソ.txt", "SO.txt", false}), lha::RenameCheck::kOk);
  EXPECT_EQ(lha::CheckRename(names, {"ソ.txt", "OTHER.TXT", false}), lha::RenameCheck::kNameTaken);
  EXPECT_EQ(lha::CheckRename(names, {"ソ.txt", "表/ソ.txt", false}), lha::RenameCheck::kNameTaken);
  EXPECT_EQ(lha::CheckRename(names, {"missing.txt", "new.txt", false}), lha::RenameCheck::kNoMember);
  // A change of letter case alone frees its own old name.
  EXPECT_EQ(lha::CheckRename(names, {"other.txt", "OTHER.txt", false}), lha::RenameCheck::kOk);
  EXPECT_EQ(lha::CheckRename(names, {"表", "new", true}), lha::RenameCheck::kOk);
  // A directory rename is refused when its new name is already taken by a file member.
  EXPECT_EQ(lha::CheckRename(names, {"表", "ソ.txt", true}), lha::RenameCheck::kNameTaken);
}

// Archives and what an independent LHA program makes of them.
using namespace lha_tool;

// Every regular file below root by its path (raw bytes, '/' between parts) and contents.
void FilesBelow(const std::string& root, const std::string& relative, std::map<std::string, std::string>* out) {
  // Builds paths relative to root by recursion. A directory that cannot be opened adds nothing,
  // and an entry that stat cannot read is skipped.
  DIR* dir = opendir((root + "/" + relative).c_str());
  if (!dir) return;
  while (dirent* d = readdir(dir)) {
    const std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    const std::string rel = relative.empty() ? name : relative + "/" + name;
    struct stat st;
    if (stat((root + "/" + rel).c_str(), &st) != 0) continue;
    // Only non-directories go into out, so an empty directory never shows up in the map that is
    // compared.
    if (S_ISDIR(st.st_mode))
      FilesBelow(root, rel, out);
    else
      (*out)[rel] = ReadFile(root + "/" + rel);
  }
  closedir(dir);
}

std::string Text(size_t size, int seed) {
  std::string s;
  // Each row's number is (i*31 + seed) % 101. With seed 1 the first row is "row 1 of a member\n",
  // so different seeds give different contents.
  for (unsigned i = 0; s.size() < size; ++i) s += "row " + std::to_string((i * 31 + seed) % 101) + " of a member\n";
  // Cuts the last row, so the result is exactly size bytes long.
  s.resize(size);
  return s;
}

std::string Archive(int level, const std::map<std::string, std::string>& files) {
  // Every archive in these tests uses -lh5- and starts with a directory member named 表.
  return lha_tool::CoreArchive(level, "-lh5-", "表", files);
}

struct Member {
  lha::Header header;
  std::string data;  // as stored (compressed)
};

std::vector<Member> Members(const std::string& image) {
  std::vector<Member> members;
  bytes::ViewSource in(image);
  Member m;
  // m is reused on every pass. push_back stores a copy, and the data is reassigned each time, so
  // no bytes carry over from one member to the next.
  while (lha::ReadHeader(in, &m.header) == lha::ReadStatus::kHeader) {
    // Sizing data to compressedSize makes ReadExactly take just the stored bytes, which leaves the
    // source at the next header.
    m.data.assign(m.header.compressedSize, '\0');
    EXPECT_TRUE(bytes::ReadExactly(in, &m.data[0], m.data.size()));
    members.push_back(m);
  }
  return members;
}

std::string Renamed(const std::string& image, const lha::RenameRule& rule, int* renamed) {
  std::string out;
  bytes::StringSink sink(&out);
  bytes::ViewSource in(image);
  int members = 0;
  // The member count is not checked. The end mark is added after the copied members by the next
  // call.
  EXPECT_EQ(lha::CopyRenamed(in, sink, rule, &members, renamed), lha::RenameCopy::kDone);
  EXPECT_TRUE(lha::WriteEndMark(sink));
  return out;
}

std::string NamesOf(const std::map<std::string, std::string>& files) {
  std::string names;
  for (const auto& f : files) names += f.first + "\n";
  return names;
}

TEST(LhaRename, RenamedArchivesPassAnotherReadersTestWithTheSameData) {
  if (!HaveTool("lhasa")) GTEST_SKIP() << "lhasa is not installed (scripts/bootstrap.sh installs it)";
  const std::map<std::string, std::string> files = {
      {"表/ソフト.bin", Text(9000, 1)}, {"表示.txt", Text(20000, 2)}, {"plain.txt", Text(300, 3)}};
  const struct {
    lha::RenameRule rule;
    std::map<std::string, std::string> expected;  // the members after the rename
    // The file rule matches only 表示.txt, so the count is 1. The directory rule matches the 表
    // directory member and 表/ソフト.bin but not 表示.txt, so the count is 2.
    int renamed;
  } kCases[] = {
      {{"表示.txt", "能力/ソ.txt", false},
       {{"表/ソフト.bin", Text(9000, 1)}, {"能力/ソ.txt", Text(20000, 2)}, {"plain.txt", Text(300, 3)}},
       1},
      {{"表", "ソ", true},
       {{"ソ/ソフト.bin", Text(9000, 1)}, {"表示.txt", Text(20000, 2)}, {"plain.txt", Text(300, 3)}},
       2},
  };
  Scratch t("lha_rename");
  for (int level : {0, 1, 2}) {
    for (const auto& c : kCases) {
      SCOPED_TRACE("level " + std::to_string(level) + " " + c.rule.from);
      const std::string before = Archive(level, files);
      int renamed = 0;
      const std::string after = Renamed(before, c.rule, &renamed);
      EXPECT_EQ(renamed, c.renamed);
      // The stored data of every member is the same bytes; only names changed.
      const std::vector<Member> old = Members(before), now = Members(after);
      ASSERT_EQ(old.size(), now.size());
      for (size_t i = 0; i < old.size(); ++i) {
        EXPECT_EQ(old[i].data, now[i].data) << i;
        EXPECT_EQ(old[i].header.crc, now[i].header.crc) << i;
        EXPECT_EQ(old[i].header.method, now[i].header.method) << i;
        EXPECT_EQ(old[i].header.mtime, now[i].header.mtime) << i;
        std::string expectedName;
        // The expected name comes from RenamedName itself, and a member it leaves alone keeps its
        // old name.
        if (!lha::RenamedName(old[i].header.name, c.rule, &expectedName)) expectedName = old[i].header.name;
        EXPECT_EQ(now[i].header.name, expectedName) << i;
      }
      const std::string name = "l" + std::to_string(level) + (c.rule.directory ? "d" : "f");
      const std::string archive = t.Path(name + ".lzh");
      // Written in binary mode, so the bytes on disk are exactly the renamed image.
      std::ofstream(archive, std::ios::binary) << after;
      EXPECT_EQ(Shell("lhasa t '" + archive + "'"), 0);
      // The other program cuts level 0 and 1 names at every 0x5C byte, the second bytes of
      // double-byte characters too; only level 2 names come out as stored.
      if (level != 2) continue;
      mkdir(t.Path(name).c_str(), 0755);
      ASSERT_EQ(Shell("cd '" + t.Path(name) + "' && lhasa xf '" + archive + "'"), 0);
      std::map<std::string, std::string> extracted;
      FilesBelow(t.Path(name), "", &extracted);
      // On failure, the extracted names are printed one per line.
      EXPECT_TRUE(extracted == c.expected) << NamesOf(extracted);
    }
  }
}

}  // namespace

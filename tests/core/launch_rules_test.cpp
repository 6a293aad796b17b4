/*
 * Tests the launch helpers: expanding the dos shorthand, splitting a line into its first word and
 * the rest, building program and viewer command lines, and telling executable kinds from their
 * headers. One test feeds each viewer line back through viewer_cmdline::Parse. So the quoting
 * built here must agree with the way the viewer reads its arguments.
 */
#include "core/launch_rules.h"
#include "core/viewer_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace launch;

TEST(LaunchRules, DosShorthandOnlyAsAWordOfItsOwn) {
  // The flag picks the shell: true gives cmd.exe and false gives command.com. The word matches in
  // any letter case, and the rest of the line follows after one blank.
  EXPECT_EQ("cmd.exe /k", ExpandDos("dos", true));
  EXPECT_EQ("command.com /k", ExpandDos("DOS", false));
  EXPECT_EQ("cmd.exe /k dir /w", ExpandDos("Dos dir /w", true));
  EXPECT_EQ("dosx", ExpandDos("dosx", true)) << "a program of that name";
  EXPECT_EQ("do", ExpandDos("do", true));
}

TEST(LaunchRules, FirstWordAndTheRest) {
  const struct {
    const char* line;
    const char* word;
    const char* rest;
  } cases[] = {
      {"notepad a.txt", "notepad", "a.txt"},
      {"\"C:\\Program Files\\x.exe\" -v a", "C:\\Program Files\\x.exe", "-v a"},
      {"calc", "calc", ""},
      {"\"unclosed word", "unclosed word", ""},
      {"表示.exe 引数", "表示.exe", "引数"},
  };
  for (const auto& c : cases) {
    std::string word, rest;
    // Quotes around the first word are dropped, and the blank before the rest is not kept. An
    // unclosed quote makes the whole remainder the word.
    SplitFirstWord(c.line, &word, &rest);
    EXPECT_EQ(c.word, word) << c.line;
    EXPECT_EQ(c.rest, rest) << c.line;
  }
}

TEST(LaunchRules, CommandLinesOfProgramsAndViewers) {
  EXPECT_EQ("notepad", CommandLine("notepad", ""));
  EXPECT_EQ("notepad a.txt", CommandLine("notepad", "a.txt"));
  EXPECT_EQ("TovView.exe /x T:\\a.txt", ViewerCommandLine("TovView.exe", "/x", "T:\\a.txt"));
  // An empty option still leaves its blank, so two blanks separate program and file.
  EXPECT_EQ("TovView.exe  T:\\a.txt", ViewerCommandLine("TovView.exe", "", "T:\\a.txt"));
  EXPECT_TRUE(HasExtension("T:\\dir\\a.txt"));
  // Only the last path part counts; the dot in "dir.d" belongs to a directory name.
  EXPECT_FALSE(HasExtension("T:\\dir.d\\README"));
  EXPECT_FALSE(HasExtension("表"));
}

// Names with blanks reach the viewer whole: the line the filer builds is read back by the
// viewer as the one file it was given.
TEST(LaunchRules, ViewerCommandLineKeepsNamesWithBlanksWhole) {
  const struct {
    const char* program;
    const char* file;
    const char* line;
  } cases[] = {
      {"C:\\My Tools\\TovView.exe", "C:\\My Files\\a.txt", "\"C:\\My Tools\\TovView.exe\" /MX \"C:\\My Files\\a.txt\""},
      {"\"C:\\My Tools\\TovView.exe\"", "T:\\a b", "\"C:\\My Tools\\TovView.exe\" /MX \"T:\\a b\""},
      {"TovView.exe", "T:\\表 ソ\\能 ポ.txt", "TovView.exe /MX \"T:\\表 ソ\\能 ポ.txt\""},
      {"TovView.exe", "T:\\表\\ポ.txt", "TovView.exe /MX T:\\表\\ポ.txt"},
  };
  for (const auto& c : cases) {
    // A program or file with a blank is quoted, and a program already in quotes is not quoted
    // again. A name without blanks stays bare, even when it holds backslash bytes inside
    // double-byte characters.
    const std::string line = ViewerCommandLine(c.program, "/MX", c.file);
    EXPECT_EQ(c.line, line);
    std::string program, rest;
    SplitFirstWord(line, &program, &rest);
    EXPECT_EQ(std::vector<std::string>{c.file}, viewer_cmdline::Parse(rest).names) << line;
  }
}

TEST(LaunchRules, ExecutableKindsByTheirHeaders) {
  std::string mz(64, '\0');
  mz[0] = 'M';
  mz[1] = 'Z';
  // Byte 60 of a DOS header holds the little-endian offset of the new header, here 0x80.
  mz[60] = char(0x80);
  EXPECT_EQ(0x80u, NewHeaderOffset(mz));
  EXPECT_EQ(ExeKind::kWin32, KindFromHeader(mz, "PE"));
  EXPECT_EQ(ExeKind::kWin16, KindFromHeader(mz, "NE"));
  // With no signature at the new header an MZ file is DOS, and text without MZ is unknown. A
  // header too short to hold the offset yields 0.
  EXPECT_EQ(ExeKind::kDos, KindFromHeader(mz, ""));
  EXPECT_EQ(ExeKind::kUnknown, KindFromHeader("#!/bin/sh", ""));
  EXPECT_EQ(0u, NewHeaderOffset("MZ"));
}

}  // namespace

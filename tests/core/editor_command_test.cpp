/*
 * Checks how an editor command pattern expands its dollar codes for a file and a line, and which
 * pattern is picked for an editor program path.
 */
#include <gtest/gtest.h>

#include "core/editor_command.h"

namespace {

// In these cases $F inserts the path as it is, $f quotes a path that holds a space, $$ gives one
// '$', and an unknown code or a trailing '$' stays as typed.
TEST(EditorCommand, ExpandsDollarPatterns) {
  struct Case {
    const char* pattern;
    const char* file;
    int32_t line;
    const char* want;
  } cases[] = {
      {"notepad.exe $F", "C:\\a.txt", 5, "notepad.exe C:\\a.txt"},
      {"ed $f /j$l", "C:\\My Doc\\a.txt", 12, "ed \"C:\\My Doc\\a.txt\" /j12"},
      {"x $$F $", "C:\\a", 1, "x $F $"},
      {"$Q$L", "a", 1234567, "$Q1234567"},
      {"表$F", "C:\\ソ", 1, "表C:\\ソ"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.want, editor_command::Expand(c.pattern, c.file, c.line)) << c.pattern;
}

// A program path with a space is quoted, and myvivi.exe gets the same arguments as vivi.exe.
TEST(EditorCommand, ArgumentsFollowTheProgramName) {
  struct Case {
    const char* path;
    const char* want;
  } cases[] = {
      {"C:\\Hide\\Hidemaru.exe", "C:\\Hide\\Hidemaru.exe /j$L $F"},
      {"C:\\Program Files\\dana.exe", "\"C:\\Program Files\\dana.exe\" $F+$L"},
      {"vivi.exe", "vivi.exe $F /line=$L"},
      {"C:\\ak32.exe", "C:\\ak32.exe $F /L$L"},
      {"C:\\myvivi.exe", "C:\\myvivi.exe $F /line=$L"},
      {"iw.exe", "iw.exe $F"},
      {"C:\\notepad.exe", "C:\\notepad.exe $F"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.want, editor_command::ForProgram(c.path)) << c.path;
}

}  // namespace

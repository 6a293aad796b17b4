// Files made and read the way a Unicode program does it: through the wide functions, with
// names the code page cannot hold. The tests of exact names build their trees with these, so
// that no name passes through our own layer on the way in or out.
#pragma once
#include <string>
#include <vector>

namespace test_support {

// Writes the whole file (made or replaced); false when that fails.
bool WriteWide(const std::wstring& path, const std::string& bytes);
// The whole content; *exists (when given) tells whether the file could be opened.
std::string ReadWide(const std::wstring& path, bool* exists = nullptr);
bool ExistsWide(const std::wstring& path);
bool MakeDirWide(const std::wstring& path);
// The names in a folder as the system keeps them, sorted, without "." and "..".
std::vector<std::wstring> WideNamesIn(const std::wstring& dir);
// Removes a folder and everything below it, through the wide functions.
void RemoveTreeWide(const std::wstring& dir);

// A path of the test drive in UTF-16 (the drive's text is plain ASCII).
std::wstring Wide(const std::string& asciiOrCodePage);

// A pair of names that the code page's look-alike would confuse, with a content of each.
struct LookAlike {
  std::wstring exact;      // the name a Unicode program made
  std::wstring lookAlike;  // the existing name the ANSI functions would hand for it
  const char* written;     // how the filer writes the exact name
};
// a¥b.txt beside a\b.txt, café.txt beside cafe.txt, ü.txt beside u.txt, a name with a
// full-width quote, a Hangul name beside x.txt (its "?" would match any one character).
const std::vector<LookAlike>& LookAlikes();

// Makes each pair in dir: the look-alike (a\b.txt with its directory a) with the content
// "look-alike of <written>", the exact one with "exact <written>".
bool MakeLookAlikes(const std::wstring& dir);
std::string ExactContent(const LookAlike& pair);
std::string LookAlikeContent(const LookAlike& pair);

}  // namespace test_support

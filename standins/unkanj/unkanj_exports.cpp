// Stand-in of the kanji conversion library UNKANJ.DLL: tells the code of a file ("c") and
// converts JIS and EUC text to Shift-JIS ("t"), either into a file at once or through a handle
// that is read in pieces. Output in JIS or EUC is not offered (such a request fails).
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/kanji_code.h"
#include "core/sjis.h"

namespace {

constexpr int kVersion = 10;  // 0.10

struct Request {
  char command = 0;  // 'c' or 't'
  char output = 's';
  kanji_code::LineEnd lineEnd = kanji_code::LineEnd::kKeep;
  kanji_code::Code input = kanji_code::kUnknown;  // unknown: detect
  std::vector<std::string> paths;
  bool valid = false;
};

// Words separated by blanks; a word in double quotes may hold blanks.
Request Parse(const char* line) {
  Request r;
  std::string_view s = line ? line : "";
  size_t p = 0;
  bool first = true;
  while (p < s.size()) {
    while (p < s.size() && s[p] == ' ') ++p;
    if (p >= s.size()) break;
    std::string word;
    bool quoted = s[p] == '"';
    if (quoted) {
      size_t close = sjis::Find(s, '"', p + 1);
      if (close == std::string_view::npos) return r;
      word = std::string(s.substr(p + 1, close - p - 1));
      p = close + 1;
    } else {
      size_t end = sjis::Find(s, ' ', p);
      if (end == std::string_view::npos) end = s.size();
      word = std::string(s.substr(p, end - p));
      p = end;
    }
    if (first) {
      if (word != "c" && word != "t") return r;
      r.command = word[0];
      first = false;
    } else if (!quoted && word == "-s") r.output = 's';
    else if (!quoted && word == "-j") r.output = 'j';
    else if (!quoted && word == "-e") r.output = 'e';
    else if (!quoted && word == "-CRLF") r.lineEnd = kanji_code::LineEnd::kCrLf;
    else if (!quoted && word == "-CR") r.lineEnd = kanji_code::LineEnd::kCr;
    else if (!quoted && word == "-LF") r.lineEnd = kanji_code::LineEnd::kLf;
    else if (!quoted && word == "-S") r.input = kanji_code::kShiftJis;
    else if (!quoted && word == "-J") r.input = kanji_code::kJis;
    else if (!quoted && word == "-E") r.input = kanji_code::kEuc;
    else if (quoted) r.paths.push_back(word);
    else if (!word.empty() && word[0] == '-') continue;  // options of the real library
    else return r;
  }
  r.valid = r.command != 0;
  return r;
}

bool ReadWhole(const std::string& path, std::string* bytes) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0, size = GetFileSize(f, &high);
  bool ok = high == 0 && size != INVALID_FILE_SIZE;
  if (ok) {
    bytes->resize(size);
    DWORD got = 0;
    ok = size == 0 || (ReadFile(f, &(*bytes)[0], size, &got, nullptr) && got == size);
  }
  CloseHandle(f);
  return ok;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  bool ok = bytes.empty() || (WriteFile(f, bytes.data(), DWORD(bytes.size()), &put, nullptr) && put == bytes.size());
  return CloseHandle(f) && ok;
}

// The Shift-JIS text of the file named last, for a "t" request; false when it cannot be made.
bool Convert(const Request& r, size_t pathIndex, std::string* out) {
  if (r.output != 's' || pathIndex >= r.paths.size()) return false;
  std::string bytes;
  if (!ReadWhole(r.paths[pathIndex], &bytes)) return false;
  kanji_code::Code from = r.input != kanji_code::kUnknown ? r.input : kanji_code::Detect(bytes);
  *out = kanji_code::ToShiftJis(bytes, from, r.lineEnd);
  return true;
}

void Reply(char* reply, DWORD size, const char* text) {
  if (reply && size) sjis::CopyBounded(reply, size, text);
}

struct Session {
  std::string text;
  size_t read = 0;
};

}  // namespace

extern "C" {

__declspec(dllexport) int WINAPI ccGetVersion() { return kVersion; }

// "c" + path: the code of the file (1 JIS, 2 EUC, 3 Shift-JIS, 0 unknown or unreadable).
// "t" + options + output path + input path: converts into the output file; 0 on success.
__declspec(dllexport) int WINAPI ccCommand(HWND, LPCSTR commandLine, LPSTR reply, DWORD size) {
  Request r = Parse(commandLine);
  if (!r.valid) {
    Reply(reply, size, "bad command line");
    return -1;
  }
  if (r.command == 'c') {
    std::string bytes;
    if (r.paths.size() != 1 || !ReadWhole(r.paths[0], &bytes)) return kanji_code::kUnknown;
    return kanji_code::Detect(bytes);
  }
  std::string text;
  if (r.paths.size() != 2 || !Convert(r, 1, &text) || !WriteWhole(r.paths[0], text)) {
    Reply(reply, size, "conversion failed");
    return 1;
  }
  Reply(reply, size, "");
  return 0;
}

// "t" + options + path: a handle whose converted text ccRead hands out; 0 on failure.
__declspec(dllexport) HANDLE WINAPI ccOpen(HWND, LPCSTR commandLine, LPSTR reply, DWORD size, DWORD) {
  Request r = Parse(commandLine);
  auto* session = new Session;
  if (!r.valid || r.command != 't' || r.paths.size() != 1 || !Convert(r, 0, &session->text)) {
    delete session;
    Reply(reply, size, "cannot open");
    return nullptr;
  }
  return session;
}

__declspec(dllexport) DWORD WINAPI ccRead(HANDLE handle, LPSTR buffer, DWORD size, DWORD) {
  auto* session = static_cast<Session*>(handle);
  if (!session || !buffer) return 0;
  size_t n = std::min<size_t>(size, session->text.size() - session->read);
  memcpy(buffer, session->text.data() + session->read, n);
  session->read += n;
  return DWORD(n);
}

__declspec(dllexport) BOOL WINAPI ccIsEOF(HANDLE handle) {
  auto* session = static_cast<Session*>(handle);
  return !session || session->read >= session->text.size();
}

__declspec(dllexport) int WINAPI ccClose(HANDLE handle) {
  delete static_cast<Session*>(handle);
  return 0;
}

__declspec(dllexport) int WINAPI ccGetType(HANDLE) { return 0; }

}  // extern "C"

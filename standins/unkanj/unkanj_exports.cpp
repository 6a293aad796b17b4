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

// Detection reads this much of the start of a file, conversion pieces of this size: nothing
// is held whole, so that a file of any size is told and converted in little memory.
constexpr DWORD kSampleBytes = 64 << 10;
constexpr DWORD kPieceBytes = 256 << 10;

// A file read from its start in pieces.
class Input {
 public:
  explicit Input(const std::string& path)
      : file_(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr)) {}
  ~Input() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  bool Opened() const { return file_ != INVALID_HANDLE_VALUE; }
  // The next piece of up to `bytes` bytes; false when the read failed. *ended at the end.
  bool Next(DWORD bytes, std::string* piece, bool* ended) {
    piece->resize(bytes);
    DWORD got = 0;
    if (!ReadFile(file_, &(*piece)[0], bytes, &got, nullptr)) return false;
    piece->resize(got);
    *ended = got == 0;
    return true;
  }

 private:
  HANDLE file_;
};

// The code of a file from the start of it.
kanji_code::Code DetectFile(const std::string& path) {
  Input input(path);
  std::string sample;
  bool ended = false;
  if (!input.Opened() || !input.Next(kSampleBytes, &sample, &ended)) return kanji_code::kUnknown;
  std::string more;
  const bool cut = sample.size() == kSampleBytes && input.Next(1, &more, &ended) && !more.empty();
  return kanji_code::Detect(sample, cut);
}

// One conversion of a file to Shift-JIS, handed out piece by piece.
class Conversion {
 public:
  Conversion(const Request& r, const std::string& path)
      : input_(path),
        converter_(r.input != kanji_code::kUnknown ? r.input : DetectFile(path), r.lineEnd) {}
  bool Opened() const { return input_.Opened(); }
  // Up to `size` converted bytes into `into`; how many. False when a read failed.
  bool Read(char* into, size_t size, size_t* got) {
    *got = 0;
    while (text_.size() - given_ < size && !ended_) {
      std::string piece;
      if (!input_.Next(kPieceBytes, &piece, &ended_)) return false;
      text_.erase(0, given_);
      given_ = 0;
      converter_.Convert(piece, ended_, &text_);
    }
    *got = std::min(size, text_.size() - given_);
    memcpy(into, text_.data() + given_, *got);
    given_ += *got;
    return true;
  }
  bool AtEnd() const { return ended_ && given_ >= text_.size(); }

 private:
  Input input_;
  kanji_code::Converter converter_;
  std::string text_;  // converted, not handed out yet from given_ on
  size_t given_ = 0;
  bool ended_ = false;
};

// Converts the file named last into the output file, piece by piece.
bool ConvertToFile(const Request& r) {
  if (r.output != 's' || r.paths.size() != 2) return false;
  Conversion conversion(r, r.paths[1]);
  if (!conversion.Opened()) return false;
  HANDLE out = CreateFileA(r.paths[0].c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  std::string piece(kPieceBytes, '\0');
  bool ok = true;
  while (ok && !conversion.AtEnd()) {
    size_t got = 0;
    DWORD put = 0;
    ok = conversion.Read(&piece[0], piece.size(), &got) &&
         (got == 0 || (WriteFile(out, piece.data(), DWORD(got), &put, nullptr) && put == got));
  }
  return CloseHandle(out) && ok;
}

void Reply(char* reply, DWORD size, const char* text) {
  if (reply && size) sjis::CopyBounded(reply, size, text);
}

}  // namespace

extern "C" {

__declspec(dllexport) int WINAPI ccGetVersion() { return kVersion; }

// Nothing thrown inside leaves the library: a shortage of memory is a failed call.

// "c" + path: the code of the file (1 JIS, 2 EUC, 3 Shift-JIS, 0 unknown or unreadable).
// "t" + options + output path + input path: converts into the output file; 0 on success.
__declspec(dllexport) int WINAPI ccCommand(HWND, LPCSTR commandLine, LPSTR reply, DWORD size) try {
  Request r = Parse(commandLine);
  if (!r.valid) {
    Reply(reply, size, "bad command line");
    return -1;
  }
  if (r.command == 'c') return r.paths.size() == 1 ? DetectFile(r.paths[0]) : kanji_code::kUnknown;
  if (!ConvertToFile(r)) {
    Reply(reply, size, "conversion failed");
    return 1;
  }
  Reply(reply, size, "");
  return 0;
} catch (...) {
  Reply(reply, size, "out of memory");
  return -1;
}

// "t" + options + path: a handle whose converted text ccRead hands out; 0 on failure.
__declspec(dllexport) HANDLE WINAPI ccOpen(HWND, LPCSTR commandLine, LPSTR reply, DWORD size, DWORD) try {
  Request r = Parse(commandLine);
  Conversion* conversion = nullptr;
  if (r.valid && r.command == 't' && r.output == 's' && r.paths.size() == 1) conversion = new Conversion(r, r.paths[0]);
  if (!conversion || !conversion->Opened()) {
    delete conversion;
    Reply(reply, size, "cannot open");
    return nullptr;
  }
  return conversion;
} catch (...) {
  Reply(reply, size, "out of memory");
  return nullptr;
}

__declspec(dllexport) DWORD WINAPI ccRead(HANDLE handle, LPSTR buffer, DWORD size, DWORD) try {
  auto* conversion = static_cast<Conversion*>(handle);
  size_t got = 0;
  if (!conversion || !buffer || !conversion->Read(buffer, size, &got)) return 0;
  return DWORD(got);
} catch (...) {
  return 0;
}

__declspec(dllexport) BOOL WINAPI ccIsEOF(HANDLE handle) {
  auto* conversion = static_cast<Conversion*>(handle);
  return !conversion || conversion->AtEnd();
}

__declspec(dllexport) int WINAPI ccClose(HANDLE handle) {
  delete static_cast<Conversion*>(handle);
  return 0;
}

__declspec(dllexport) int WINAPI ccGetType(HANDLE) { return 0; }

}  // extern "C"

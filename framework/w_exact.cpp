/*
 * Bridges the program's char paths to the wide Windows API without losing characters the ANSI code
 * page cannot hold. ExactFromWide writes a wide name as code-page bytes where they survive a round
 * trip and as exactname pieces where they do not, and WideFromExact reverses it. The Exact*
 * wrappers pass a path to the ANSI call when it is short and piece-free; otherwise WidePathFor
 * converts it and gives long absolute paths the long-path prefix. Wide results from find data,
 * directories, drops and the command line come back through ExactFromWide.
 */
#include "framework/w_exact.h"

#include <cstring>
#include <cwchar>

#include "core/exact_name.h"
#include "core/sjis.h"

// A message format with one %s for the name, for refusing an operation on a name that holds
// pieces.
const char kInexactNameRefusal[] =
    "ファイル名にシフトJISで表せない文字があるため、この操作では扱えません\n\n%s";

namespace {

// Names this long or longer go wide: the ANSI functions stop at MAX_PATH characters, and a
// directory at 248.
constexpr size_t kAnsiPathLimit = 248;

// What stands in cFileName for a name whose written form does not fit: '|' never stands in a
// name and is no wildcard, so this reaches no file and matches none.
const char kUnreachableName[] = "|名前が長すぎます|";

bool IsForbiddenInName(wchar_t c) {
  // Control characters and the characters that Windows forbids in names.
  return c < 0x20 || wcschr(L"<>:\"/\\|?*", c) != nullptr;
}

// Whether the characters wide[0, n) come back unchanged through the code page; their bytes
// in *bytes. The comparison decides: a best-fit character or the default '?' never survives it.
bool RoundTrips(const wchar_t* wide, int n, std::string* bytes) {
  bytes->clear();
  if (n <= 0) return true;
  BOOL usedDefault = FALSE;
  // WC_NO_BEST_FIT_CHARS together with usedDefault makes any character without an exact mapping
  // fail this first pass.
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, n, nullptr, 0, nullptr, &usedDefault);
  if (size <= 0 || usedDefault) return false;
  bytes->resize(size_t(size));
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, n, &(*bytes)[0], size, nullptr, nullptr);
  // The bytes are turned back into wide characters; a stack buffer serves up to MAX_PATH and a
  // heap string beyond that, since n bytes never give more than n wide characters.
  wchar_t small[MAX_PATH];
  std::wstring large;
  wchar_t* back = small;
  if (size > MAX_PATH) {
    large.resize(size_t(size));
    back = &large[0];
  }
  const int backLength = MultiByteToWideChar(CP_ACP, 0, bytes->data(), size, back, size > MAX_PATH ? size : MAX_PATH);
  return backLength == n && std::wmemcmp(back, wide, size_t(n)) == 0;
}

// A '<' also sends the name off the fast path; in ExactFromWide it then ends in the
// forbidden-character branch.
bool IsPlainAscii(const wchar_t* wide, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (wide[i] >= 0x80 || wide[i] == L'<') return false;
  return true;
}

uint32_t CodePointAt(const wchar_t* wide, size_t n, size_t i, size_t* units) {
  const wchar_t c = wide[i];
  // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; a lone surrogate is
  // returned as one unit.
  if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
    *units = 2;
    return 0x10000u + ((uint32_t(c) - 0xD800u) << 10) + (uint32_t(wide[i + 1]) - 0xDC00u);
  }
  *units = 1;
  return c;
}

bool NeedsWide(const char* path) {
  // Length is counted in bytes, so a 248-byte path goes wide even when it has fewer characters.
  return std::strlen(path) >= kAnsiPathLimit || exactname::HasPiece(path);
}

bool IsAbsolute(const std::wstring& p) {
  // A drive letter with a separator, or a leading double backslash; relative paths never receive
  // the long prefix.
  return (p.size() >= 3 && p[1] == L':' && (p[2] == L'\\' || p[2] == L'/')) ||
         (p.size() >= 2 && p[0] == L'\\' && p[1] == L'\\');
}

void FillFindData(const WIN32_FIND_DATAW& w, WIN32_FIND_DATAA* a) {
  a->dwFileAttributes = w.dwFileAttributes;
  a->ftCreationTime = w.ftCreationTime;
  a->ftLastAccessTime = w.ftLastAccessTime;
  a->ftLastWriteTime = w.ftLastWriteTime;
  a->nFileSizeHigh = w.nFileSizeHigh;
  a->nFileSizeLow = w.nFileSizeLow;
  a->dwReserved0 = w.dwReserved0;
  a->dwReserved1 = w.dwReserved1;
  // The short name is kept only when it fits the 14-byte field and needs no piece; otherwise the
  // field is emptied.
  const std::string shortName = ExactFromWide(w.cAlternateFileName, wcsnlen(w.cAlternateFileName, 14));
  const bool shortFits = shortName.size() < sizeof a->cAlternateFileName && !exactname::HasPiece(shortName);
  sjis::CopyBounded(a->cAlternateFileName, sizeof a->cAlternateFileName, shortFits ? shortName : std::string());
  const std::string name = ExactFromWide(w.cFileName, wcsnlen(w.cFileName, MAX_PATH));
  // A long name that fits is copied; otherwise the short name stands in, and failing that the
  // unreachable marker, so a truncated name can never match another file.
  if (name.size() < sizeof a->cFileName)
    sjis::CopyBounded(a->cFileName, sizeof a->cFileName, name);
  else
    sjis::CopyBounded(a->cFileName, sizeof a->cFileName, shortFits && !shortName.empty() ? shortName : kUnreachableName);
}

template <typename Wide, typename Ansi>
auto Either(const char* path, Wide&& wide, Ansi&& ansi) {
  // The path is converted only when wide is needed, so the ANSI call receives the original bytes.
  return NeedsWide(path) ? wide(WidePathFor(path).c_str()) : ansi(path);
}

template <typename Wide, typename Ansi>
auto EitherOfTwo(const char* from, const char* to, Wide&& wide, Ansi&& ansi) {
  // If either path needs wide, both are converted, because one function family must take both
  // arguments.
  if (!NeedsWide(from) && !NeedsWide(to)) return ansi(from, to);
  return wide(WidePathFor(from).c_str(), WidePathFor(to).c_str());
}

// A wide result copied into an ANSI caller's buffer with the ANSI return convention: the
// length without the terminator when it fits, else the size needed.
DWORD ReturnText(const std::string& text, DWORD size, char* buffer) {
  // Example: "C:\A" is 4 bytes; with size 4 it returns 5 and writes nothing, and with size 5 it
  // copies 5 bytes and returns 4.
  if (text.size() + 1 > size) return DWORD(text.size() + 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return DWORD(text.size());
}

// The "\\?\" form back to what the user wrote.
std::wstring WithoutLongPrefix(std::wstring p) {
  // From \\?\UNC\server\x, the substring from index 7 is \server\x, and one more backslash makes
  // it \\server\x.
  if (p.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\" + p.substr(7);
  if (p.rfind(L"\\\\?\\", 0) == 0) return p.substr(4);
  return p;
}

}  // namespace

std::string ExactFromWide(const wchar_t* wide, size_t n) {
  std::string out;
  // Plain ASCII maps one unit to one byte without any code-page call.
  if (IsPlainAscii(wide, n)) {
    out.resize(n);
    for (size_t i = 0; i < n; ++i) out[i] = char(wide[i]);
    return out;
  }
  // A round trip of the whole name is tried first; per-character work happens only when it fails.
  if (RoundTrips(wide, int(n), &out) && std::wmemchr(wide, L'<', n) == nullptr) return out;
  out.clear();
  std::string bytes;
  for (size_t i = 0; i < n;) {
    size_t units = 1;
    const uint32_t codePoint = CodePointAt(wide, n, i, &units);
    // Per code point: characters that survive a round trip alone keep their bytes, forbidden
    // characters are kept raw, and everything else becomes a piece carrying the code point.
    if (wide[i] != L'<' && RoundTrips(wide + i, int(units), &bytes))
      out += bytes;
    else if (IsForbiddenInName(wide[i]))
      out += char(wide[i]);  // cannot stand in a name: kept as it is, never read as a piece
    else
      exactname::AppendPiece(out, codePoint);
    i += units;
  }
  return out;
}

std::wstring WideFromExact(std::string_view text) {
  std::wstring out;
  exactname::ForEachPart(
      text,
      [&](std::string_view bytes) {
        // A byte run is converted through the code page; a run that converts to nothing is
        // dropped.
        const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), nullptr, 0);
        if (n <= 0) return;
        const size_t at = out.size();
        out.resize(at + size_t(n));
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), &out[at], n);
      },
      [&](uint32_t codePoint) {
        // The inverse of CodePointAt: 0x1F600 becomes D83D DE00.
        if (codePoint >= 0x10000) {
          codePoint -= 0x10000;
          out += wchar_t(0xD800 + (codePoint >> 10));
          out += wchar_t(0xDC00 + (codePoint & 0x3FF));
        } else {
          out += wchar_t(codePoint);
        }
      });
  return out;
}

bool HasInexactName(std::string_view text) { return exactname::HasPiece(text); }

std::wstring WidePathFor(const char* path) {
  std::wstring wide = WideFromExact(path);
  if (wide.size() < kAnsiPathLimit || !IsAbsolute(wide)) return wide;
  for (wchar_t& c : wide)
    if (c == L'/') c = L'\\';
  if (wide[0] == L'\\') return L"\\\\?\\UNC\\" + wide.substr(2);
  return L"\\\\?\\" + wide;
}

bool CodePagePath(const std::string& path, std::string* out) {
  // A path without pieces already fits the code page and is returned unchanged.
  if (!exactname::HasPiece(path)) {
    *out = path;
    return true;
  }
  const std::wstring wide = WidePathFor(path.c_str());
  // The first call asks for the size including the terminator and the second fills the string; a
  // result not below that size is treated as failure.
  const DWORD n = GetShortPathNameW(wide.c_str(), nullptr, 0);
  if (n == 0) return false;
  std::wstring shortPath(n, L'\0');
  const DWORD got = GetShortPathNameW(wide.c_str(), &shortPath[0], n);
  if (got == 0 || got >= n) return false;
  shortPath.resize(got);
  // The prefix is dropped before converting; the result must be piece-free and shorter than
  // MAX_PATH, or the function returns false.
  const std::string written = ExactFromWide(WithoutLongPrefix(shortPath));
  if (exactname::HasPiece(written) || written.size() >= MAX_PATH) return false;
  *out = written;
  return true;
}

HANDLE ExactCreateFile(const char* path, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
                       DWORD disposition, DWORD flags, HANDLE templateFile) {
  return Either(
      path, [&](const wchar_t* w) { return CreateFileW(w, access, share, security, disposition, flags, templateFile); },
      [&](const char* a) { return CreateFileA(a, access, share, security, disposition, flags, templateFile); });
}

DWORD ExactGetFileAttributes(const char* path) {
  return Either(path, [](const wchar_t* w) { return GetFileAttributesW(w); },
                [](const char* a) { return GetFileAttributesA(a); });
}

BOOL ExactGetFileAttributesEx(const char* path, GET_FILEEX_INFO_LEVELS level, void* info) {
  return Either(path, [&](const wchar_t* w) { return GetFileAttributesExW(w, level, info); },
                [&](const char* a) { return GetFileAttributesExA(a, level, info); });
}

BOOL ExactSetFileAttributes(const char* path, DWORD attributes) {
  return Either(path, [&](const wchar_t* w) { return SetFileAttributesW(w, attributes); },
                [&](const char* a) { return SetFileAttributesA(a, attributes); });
}

BOOL ExactDeleteFile(const char* path) {
  return Either(path, [](const wchar_t* w) { return DeleteFileW(w); }, [](const char* a) { return DeleteFileA(a); });
}

BOOL ExactRemoveDirectory(const char* path) {
  return Either(path, [](const wchar_t* w) { return RemoveDirectoryW(w); },
                [](const char* a) { return RemoveDirectoryA(a); });
}

BOOL ExactCreateDirectory(const char* path, SECURITY_ATTRIBUTES* security) {
  return Either(path, [&](const wchar_t* w) { return CreateDirectoryW(w, security); },
                [&](const char* a) { return CreateDirectoryA(a, security); });
}

BOOL ExactMoveFile(const char* from, const char* to) {
  return EitherOfTwo(from, to, [](const wchar_t* f, const wchar_t* t) { return MoveFileW(f, t); },
                     [](const char* f, const char* t) { return MoveFileA(f, t); });
}

BOOL ExactMoveFileEx(const char* from, const char* to, DWORD flags) {
  if (!to) return Either(from, [&](const wchar_t* w) { return MoveFileExW(w, nullptr, flags); },
                         [&](const char* a) { return MoveFileExA(a, nullptr, flags); });
  return EitherOfTwo(from, to, [&](const wchar_t* f, const wchar_t* t) { return MoveFileExW(f, t, flags); },
                     [&](const char* f, const char* t) { return MoveFileExA(f, t, flags); });
}

BOOL ExactCopyFile(const char* from, const char* to, BOOL failIfExists) {
  return EitherOfTwo(from, to, [&](const wchar_t* f, const wchar_t* t) { return CopyFileW(f, t, failIfExists); },
                     [&](const char* f, const char* t) { return CopyFileA(f, t, failIfExists); });
}

BOOL ExactSetCurrentDirectory(const char* path) {
  // The current directory has no long form: only a piece sends it wide.
  if (!exactname::HasPiece(path)) return SetCurrentDirectoryA(path);
  return SetCurrentDirectoryW(WideFromExact(path).c_str());
}

DWORD ExactGetCurrentDirectory(DWORD size, char* buffer) {
  wchar_t wide[MAX_PATH + 1];
  // A current directory longer than MAX_PATH gives 0 rather than a truncated path; on success n
  // counts characters without the terminator.
  const DWORD n = GetCurrentDirectoryW(MAX_PATH + 1, wide);
  if (n == 0 || n > MAX_PATH) return 0;
  return ReturnText(ExactFromWide(wide, n), size, buffer);
}

DWORD ExactGetFullPathName(const char* path, DWORD size, char* buffer, char** filePart) {
  const std::wstring wide = WideFromExact(path);
  // The same two-call sizing as in CodePagePath: the first call asks for the size, and the second
  // fills it.
  const DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (n == 0) return 0;
  std::wstring full(n, L'\0');
  const DWORD got = GetFullPathNameW(wide.c_str(), n, &full[0], nullptr);
  if (got == 0 || got >= n) return 0;
  full.resize(got);
  const DWORD result = ReturnText(ExactFromWide(full), size, buffer);
  // filePart points into the caller's buffer just after the last separator, or is null when the
  // path ends with one; it is set only when the text fitted.
  if (filePart && result < size) {
    const size_t separator = sjis::FindLastSeparator(buffer);
    char* last = separator == std::string_view::npos ? buffer : buffer + separator + 1;
    *filePart = *last ? last : nullptr;
  }
  return result;
}

std::string ExactTempFileIn(const std::string& directory, const char* prefix) {
  if (!NeedsWide(directory.c_str())) {
    char made[MAX_PATH];
    // The directory must leave 14 characters of MAX_PATH free for the generated name; on failure
    // an empty string is returned.
    if (directory.size() >= MAX_PATH - 14 || !GetTempFileNameA(directory.c_str(), prefix, 0, made)) return std::string();
    return made;
  }
  const std::wstring dir = WideFromExact(directory.c_str());
  // The prefix is widened byte by byte, which keeps an ASCII prefix intact.
  const std::wstring widePrefix(prefix, prefix + std::strlen(prefix));
  wchar_t made[MAX_PATH];
  if (dir.size() >= MAX_PATH - 14 || !GetTempFileNameW(dir.c_str(), widePrefix.c_str(), 0, made)) return std::string();
  return ExactFromWide(made, wcsnlen(made, MAX_PATH));
}

DWORD ExactGetShortPathName(const char* path, char* buffer, DWORD size) {
  std::string shortPath;
  // The ANSI call is used only when the path is short and piece-free.
  if (!exactname::HasPiece(path) && std::strlen(path) < kAnsiPathLimit) return GetShortPathNameA(path, buffer, size);
  if (!CodePagePath(path, &shortPath)) return 0;
  return ReturnText(shortPath, size, buffer);
}

BOOL ExactGetDiskFreeSpaceEx(const char* path, ULARGE_INTEGER* available, ULARGE_INTEGER* total,
                             ULARGE_INTEGER* free) {
  return Either(path, [&](const wchar_t* w) { return GetDiskFreeSpaceExW(w, available, total, free); },
                [&](const char* a) { return GetDiskFreeSpaceExA(a, available, total, free); });
}

HANDLE ExactFindFirstFile(const char* pattern, WIN32_FIND_DATAA* data) {
  WIN32_FIND_DATAW wide;
  // Searches always go wide, so names the code page cannot hold still come back, as pieces.
  const HANDLE find = FindFirstFileW(WidePathFor(pattern).c_str(), &wide);
  if (find != INVALID_HANDLE_VALUE) FillFindData(wide, data);
  return find;
}

BOOL ExactFindNextFile(HANDLE find, WIN32_FIND_DATAA* data) {
  WIN32_FIND_DATAW wide;
  if (!FindNextFileW(find, &wide)) return FALSE;
  FillFindData(wide, data);
  return TRUE;
}

std::string ExactCommandLineTail() {
  const wchar_t* p = GetCommandLineW();
  // Skips the program name, quoted or not, and then the blanks after it; for example "C:\a
  // b\x.exe" f.txt yields f.txt, converted so the arguments keep every character.
  if (*p == L'"') {
    ++p;
    while (*p && *p != L'"') ++p;
    if (*p) ++p;
  } else {
    while (*p && *p != L' ' && *p != L'\t') ++p;
  }
  while (*p == L' ' || *p == L'\t') ++p;
  return ExactFromWide(p, wcslen(p));
}

namespace {

template <typename Operation, typename Char>
bool RunShellDelete(HWND window, const std::basic_string<Char>& list, FILEOP_FLAGS flags,
                    int(WINAPI* shell)(Operation*)) {
  Operation op = {};
  op.hwnd = window;
  op.wFunc = FO_DELETE;
  op.pFrom = list.c_str();
  op.fFlags = flags;
  // Success needs the shell call to return 0 and the operation to report nothing aborted.
  return shell(&op) == 0 && !op.fAnyOperationsAborted;
}

}  // namespace

bool ExactShellDelete(HWND window, const std::string& list, FILEOP_FLAGS flags) {
  // A piece-free list goes to the ANSI call as it is.
  if (!exactname::HasPiece(std::string_view(list.data(), list.size())))
    return RunShellDelete(window, list, flags, SHFileOperationA);
  std::wstring wide;
  // The list is NUL-separated; each name is widened and terminated again, stopping at an empty
  // name or at the end, and a final NUL closes the list.
  for (size_t at = 0; at < list.size() && list[at] != '\0';) {
    const size_t end = list.find('\0', at);
    wide += WideFromExact(std::string_view(list).substr(at, end - at));
    wide.push_back(L'\0');
    at = end == std::string::npos ? list.size() : end + 1;
  }
  wide.push_back(L'\0');
  return RunShellDelete(window, wide, flags, SHFileOperationW);
}

std::vector<std::string> ExactDroppedNames(HDROP drop) {
  std::vector<std::string> names;
  // An index of all ones asks DragQueryFileW for the number of dropped files.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring name(length + 1, L'\0');
    // A zero length or a failed copy stores an empty name, so positions still match the drop.
    const UINT got = length ? DragQueryFileW(drop, i, &name[0], length + 1) : 0;
    names.push_back(got ? ExactFromWide(name.c_str(), got) : std::string());
  }
  return names;
}

// Splits a line into quoted or blank-separated words and returns the first word that holds a
// piece, without its quotes, or an empty string when none does; for example, in open "my file"
// other, my file is checked before other.
std::string InexactNameIn(std::string_view line) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    size_t end;
    if (line[i] == '"') {
      end = sjis::Find(line, '"', i + 1);
      // An unclosed quote runs to the end of the line.
      if (end == std::string_view::npos) end = line.size();
      const std::string_view word = line.substr(i + 1, end - i - 1);
      if (exactname::HasPiece(word)) return std::string(word);
      i = end + 1;
      continue;
    }
    // An unquoted word advances by whole characters through CharLen, so the second byte of a
    // double-byte character is not tested as a blank.
    end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') end += sjis::CharLen(line, end);
    const std::string_view word = line.substr(i, end - i);
    if (exactname::HasPiece(word)) return std::string(word);
    i = end;
  }
  return std::string();
}

/*
 * Works on drive paths ("C:\...") and UNC paths ("\\server\share\...") with either separator.
 * RootLength finds the part that is never trimmed or split off, and TrimSeparators, ParentOf and
 * LastComponent all build on it. Separators after the first bytes are accepted only at character
 * starts, so a Shift JIS trail byte 0x5C is never taken for '\'.
 */
#include "core/dir_path.h"

#include "core/sjis.h"

namespace dirpath {
namespace {

bool IsSep(char c) { return c == '\\' || c == '/'; }

bool HasDrive(std::string_view p) {
  return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

bool IsUnc(std::string_view p) { return p.size() >= 2 && IsSep(p[0]) && IsSep(p[1]); }

// Position of the first separator at or after `from` (not a trail byte), or npos.
size_t NextSep(std::string_view p, size_t from) {
  size_t a = sjis::Find(p, '\\', from), b = sjis::Find(p, '/', from);
  // npos is the largest size_t, so the smaller value picks whichever separator comes first; npos
  // is returned only when there is neither.
  return a < b ? a : b;
}

// Length of the UNC root "\\server\share" (without a final separator), or 0 when the path
// has no share part.
size_t UncRootLength(std::string_view p) {
  if (!IsUnc(p)) return 0;
  size_t serverEnd = NextSep(p, 2);
  // serverEnd == 2 means an empty server name, as in "\\\share".
  if (serverEnd == std::string_view::npos || serverEnd == 2) return 0;
  size_t shareEnd = NextSep(p, serverEnd + 1);
  if (shareEnd == std::string_view::npos) shareEnd = p.size();
  // E.g. "\\srv\pub\x" gives 9 ("\\srv\pub"), while "\\srv\" gives 0 because its share is empty.
  return shareEnd > serverEnd + 1 ? shareEnd : 0;
}

// Length of the root part of the path, or 0.
size_t RootLength(std::string_view p) {
  // "C:" has a root of 2, "C:\" a root of 3.
  if (HasDrive(p)) return (p.size() >= 3 && IsSep(p[2])) ? 3 : 2;
  return UncRootLength(p);
}

}  // namespace

std::string TrimSeparators(std::string_view path) {
  std::string p(path);
  size_t root = RootLength(p);
  // Trimming stops at the root, so "C:\dir\\" becomes "C:\dir", "C:\" stays, and a lone "\" is
  // kept by the size check.
  while (p.size() > root && p.size() > 1 && IsSep(p.back()) && sjis::IsCharStart(p, p.size() - 1))
    p.pop_back();
  return p;
}

bool IsRoot(std::string_view path) {
  std::string p = TrimSeparators(path);
  size_t root = RootLength(p);
  return root != 0 && p.size() == root;
}

bool IsSubdirectory(std::string_view path) {
  if (IsRoot(path)) return false;
  // A non-root drive path of more than three characters, such as "C:\a", counts.
  if (HasDrive(path)) return path.size() > 3;
  // A UNC path past its share, such as "\\srv\pub\x", counts; "\\srv\pub" was already rejected as
  // a root.
  return UncRootLength(path) != 0;
}

bool IsAbsoluteDirectory(std::string_view path) { return IsRoot(path) || IsSubdirectory(path); }

bool IsAbsolute(std::string_view path) { return HasDrive(path) || IsUnc(path); }

char DriveLetter(std::string_view path) {
  return HasDrive(path) ? sjis::ToUpperAscii(path[0]) : 0;
}

std::string RootOf(std::string_view path) {
  // A drive root always gets a backslash, even for "C:", but a UNC root never does.
  if (HasDrive(path)) return std::string(path.substr(0, 2)) + "\\";
  return std::string(path.substr(0, UncRootLength(path)));
}

std::string ParentOf(std::string_view path) {
  std::string p = TrimSeparators(path);
  size_t root = RootLength(p);
  // Relative paths and roots are returned trimmed but otherwise unchanged.
  if (root == 0 || p.size() <= root) return p;
  size_t sep = sjis::FindLastSeparator(p);
  // E.g. for "C:\dir" the separator at 2 lies inside the root of 3, giving "C:\". "\\srv\pub\x"
  // gives "\\srv\pub".
  if (sep == std::string::npos || sep < root) return RootOf(p);
  return p.substr(0, sep);
}

std::string LastComponent(std::string_view path) {
  std::string p = TrimSeparators(path);
  size_t root = RootLength(p);
  if (root != 0 && p.size() <= root) return std::string();
  size_t sep = sjis::FindLastSeparator(p);
  size_t start = sep == std::string::npos ? 0 : sep + 1;
  // For "C:name" there is no separator, so start moves past the 2-byte root and gives "name".
  if (start < root) start = root;
  return p.substr(start);
}

std::string WithSeparator(std::string_view path) {
  std::string out(path);
  if (out.empty()) return out;
  const bool endsInSep = IsSep(out.back()) && sjis::IsCharStart(out, out.size() - 1);
  if (!endsInSep) out += '\\';
  return out;
}

std::string RootWithSeparator(std::string_view path) { return WithSeparator(RootOf(path)); }

std::string Join(std::string_view dir, std::string_view name) {
  if (IsAbsolute(name) || dir.empty()) return std::string(name);
  if (!name.empty() && IsSep(name[0])) {
    std::string root = RootOf(dir);
    // E.g. "\x" joined to "C:\a" gives "C:\x", and joined to "\\srv\pub\a" gives "\\srv\pub\x". A
    // relative dir has an empty root, so the name comes back as is.
    if (!root.empty() && IsSep(root.back()) && sjis::IsCharStart(root, root.size() - 1)) root.pop_back();
    return root + std::string(name);
  }
  return WithSeparator(dir) + std::string(name);
}

}  // namespace dirpath

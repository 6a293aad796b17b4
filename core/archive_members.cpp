#include "core/archive_members.h"

#include "core/sjis.h"

namespace archive_members {

namespace {

bool IsSeparatorAt(std::string_view s, size_t i) {
  return i < s.size() && (s[i] == '\\' || s[i] == '/') && sjis::IsCharStart(s, i);
}

// Both paths with one separator character, for comparing.
std::string Normalised(std::string_view path) {
  std::string out(path);
  for (size_t i = 0; i < out.size(); i += sjis::CharLen(out, i))
    if (out[i] == '/') out[i] = '\\';
  while (!out.empty() && out.back() == '\\' && sjis::IsCharStart(out, out.size() - 1)) out.pop_back();
  return out;
}

}  // namespace

std::string DiskPath(std::string_view member) {
  if (!member.empty() && (member[0] == '\\' || member[0] == '/')) member.remove_prefix(1);
  std::string out(member);
  for (size_t i = 0; i < out.size(); i += sjis::CharLen(out, i))
    if (out[i] == '/') out[i] = '\\';
  if (!out.empty() && out.back() == '\\' && sjis::IsCharStart(out, out.size() - 1)) out.pop_back();
  return out;
}

bool IsSameOrBelow(std::string_view path, std::string_view above) {
  const std::string p = Normalised(path), a = Normalised(above);
  if (a.empty() || p.size() < a.size()) return false;
  if (!sjis::EqualNoCase(std::string_view(p).substr(0, a.size()), a)) return false;
  // The match must end at a character start: a lead byte must not pair with what follows.
  if (p.size() == a.size()) return true;
  return sjis::IsCharStart(p, a.size()) && IsSeparatorAt(p, a.size());
}

std::vector<std::string> WithoutNested(const std::vector<std::string>& paths) {
  std::vector<std::string> kept;
  for (size_t i = 0; i < paths.size(); ++i) {
    bool nested = false;
    for (size_t j = 0; j < paths.size() && !nested; ++j) {
      if (i == j || !IsSameOrBelow(paths[i], paths[j])) continue;
      // Of two equal paths the first stays.
      nested = !IsSameOrBelow(paths[j], paths[i]) || j < i;
    }
    if (!nested) kept.push_back(paths[i]);
  }
  return kept;
}

std::string NameList(const std::vector<std::string>& names, size_t budget) {
  std::string text;
  for (const std::string& name : names) {
    const size_t piece = name.size() + 3;
    if (text.size() + piece >= budget) {
      text += "...";
      break;
    }
    text += '"';
    text += name;
    text += "\" ";
  }
  return text;
}

std::string WithExtension(std::string_view path, std::string_view extension) {
  const size_t sep = sjis::FindLastSeparator(path);
  const size_t nameStart = sep == std::string_view::npos ? 0 : sep + 1;
  const size_t dot = sjis::FindLast(path.substr(nameStart), '.');
  std::string out(dot == std::string_view::npos ? path : path.substr(0, nameStart + dot));
  out += extension;
  return out;
}

}  // namespace archive_members

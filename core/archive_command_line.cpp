#include "core/archive_command_line.h"

#include "core/sjis.h"

namespace archive_cmd {

namespace {

bool NeedsQuotes(std::string_view path) {
  if (!path.empty() && path[0] == '"') return false;
  for (size_t i = 0; i < path.size(); i += sjis::CharLen(path, i)) {
    if (sjis::IsLead(path[i])) continue;
    switch (path[i]) {
      case ' ': case ',': case '+': case '=': case '[': case ']': case ';':
        return true;
      default:
        break;
    }
  }
  return false;
}

std::string TarProgress(unsigned flags) {
  if (flags & kShowProgress) return "--display-dialog=1 ";
  if (flags & kHideProgress) return "--display-dialog=0 ";
  return {};
}

}  // namespace

void AppendPath(std::string* out, std::string_view path, bool zipBrackets) {
  const bool quote = NeedsQuotes(path);
  if (quote) *out += '"';
  for (size_t i = 0; i < path.size();) {
    const size_t n = sjis::CharLen(path, i);
    if (n == 1 && zipBrackets && path[i] == '[') {
      *out += "[[]";
    } else {
      out->append(path.substr(i, n));
    }
    i += n;
  }
  if (quote) *out += '"';
}

std::string DirectoryArgument(std::string_view directory) {
  std::string d(directory);
  if (d.size() > 3) {
    const size_t last = sjis::FindLastSeparator(d);
    const bool endsInBackslash = last == d.size() - 1 && d[last] == '\\';
    if (!endsInBackslash) d += '\\';
  }
  return d;
}

std::string Join(const Pieces& p) {
  return p.command + p.progress + p.extra + " " + p.archive + " " + p.directory + " " + p.files;
}

std::string FileList(const std::vector<std::string>& files, bool zipBrackets) {
  std::string list;
  for (const std::string& f : files) {
    if (!list.empty()) list += ' ';
    AppendPath(&list, f, zipBrackets);
  }
  return list;
}

std::string TarExtract(std::string_view archive, std::string_view destination,
                       const std::vector<std::string>& files, unsigned flags, std::string_view extra) {
  Pieces p;
  p.command = "xv ";
  p.progress = TarProgress(flags);
  p.extra = std::string(extra);
  p.archive = "-f ";
  AppendPath(&p.archive, archive);
  p.directory = "-o ";
  AppendPath(&p.directory, DirectoryArgument(destination));
  p.files = FileList(files);
  return Join(p);
}

std::string TarPack(int libraryVersion, std::string_view archive, const std::vector<std::string>& files,
                    int level, unsigned flags, std::string_view extra) {
  Pieces p;
  p.command = libraryVersion < 200 ? "rv " : "c ";
  if (flags & kFormatSwitch1) {
    char z[16];
    if (level >= 1 && level <= 9) {
      sjis::FormatBounded(z, sizeof z, "-z%d ", level);
    } else {
      sjis::CopyBounded(z, sizeof z, "-z ");
    }
    p.command += z;
  }
  if (flags & kNoDirectories) p.command += "--use-directory=0 ";
  p.progress = TarProgress(flags);
  p.extra = std::string(extra);
  p.archive = "-f ";
  AppendPath(&p.archive, archive);
  p.files = FileList(files);
  return Join(p);
}

}  // namespace archive_cmd

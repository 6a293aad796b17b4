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

std::string LhaProgress(unsigned flags) {
  if (flags & kShowProgress) return "-n0 ";
  if (flags & kHideProgress) return "-n1 ";
  return {};
}

// The overwrite switch of LHA commands by method 4, 5 or 6 (others as 6).
const char* LhaOverwrite(int overwrite) {
  switch (overwrite) {
    case kKeepExisting: return "-jn1 ";
    case kReplaceWhenNewer: return "-c0 ";
    default: return "-c1 ";
  }
}

std::string Quoted(std::string_view path) {
  std::string out;
  AppendPath(&out, path);
  return out;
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

std::string TarPack(int libraryVersion, bool archiveExists, std::string_view archive,
                    const std::vector<std::string>& files, int level, unsigned flags, std::string_view extra) {
  Pieces p;
  p.command = libraryVersion < 200 || archiveExists ? "rv " : "c ";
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

std::string LhaExtract(std::string_view archive, std::string_view destination,
                       const std::vector<std::string>& files, int overwrite, unsigned flags, std::string_view extra) {
  Pieces p;
  p.command = std::string("x ") + LhaOverwrite(overwrite) + "-a2r2x1 ";
  if (flags & kNoPaths) p.command += "-jf0 ";
  p.progress = LhaProgress(flags);
  p.extra = std::string(extra);
  p.archive = Quoted(archive);
  p.directory = Quoted(DirectoryArgument(destination));
  p.files = FileList(files);
  return Join(p);
}

std::string LhaPack(std::string_view archive, std::string_view baseDirectory, const std::vector<std::string>& files,
                    int overwrite, int method, unsigned flags, std::string_view extra) {
  Pieces p;
  p.command = std::string(flags & kMoveIntoArchive ? "m " : "u ") + LhaOverwrite(overwrite);
  p.command += flags & kNoDirectories ? "-a2r2x0 " : "-a2r2x1 ";
  static const char* const kMethods[] = {"-jm2 ", "-jm3 ", "-jm4 "};
  if (method >= 5 && method <= 7) p.command += kMethods[method - 5];
  if (flags & kFormatSwitch1) p.command += "-ji1 ";
  p.progress = LhaProgress(flags);
  p.extra = std::string(extra);
  p.archive = Quoted(archive);
  p.directory = Quoted(DirectoryArgument(baseDirectory));
  p.files = FileList(files);
  return Join(p);
}

std::string LhaDelete(std::string_view archive, const std::vector<std::string>& files) {
  return "d -a2r0x1p1 " + Quoted(archive) + " " + FileList(files);
}

std::string LhaRename(std::string_view archive, std::string_view renameRule) {
  const bool directory = !renameRule.empty() && renameRule.back() == '/' &&
                         sjis::IsCharStart(renameRule, renameRule.size() - 1);
  return "n -a2r0x1 " + Quoted(archive) + " " + (directory ? "-gb" : "") + std::string(renameRule);
}

std::string LhaSelfExtracting(std::string_view archive, int type) {
  static const struct {
    int type;
    const char* switches;
  } kTypes[] = {{2, "-jw2 -a2r2x1 "}, {3, "-jw1 -a2r2x1 "}, {5, "-gw2 -a2r2x1 "}, {6, "-gw1 -a2r2x1 "}};
  const char* switches = "-jw0 -a2r2x1 ";
  for (const auto& t : kTypes)
    if (t.type == type) switches = t.switches;
  return std::string("s ") + switches + Quoted(archive);
}

std::string LhaUnpackSelfExtracting(std::string_view newArchive, std::string_view program) {
  return "j " + Quoted(newArchive) + " " + Quoted(program);
}

}  // namespace archive_cmd

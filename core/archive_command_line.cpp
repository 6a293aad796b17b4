/*
 * Builds the command-line strings handed to archive libraries (TAR, LHA, ZIP, ARJ, CAB, RAR and
 * ISH) from an archive path, a destination or base directory, member names, an overwrite method
 * and flag bits. Most builders fill a Pieces record with command switches, a progress switch,
 * caller text, archive, directory and members, and Join concatenates them; WithPaths does that for
 * the ZIP, ARJ, CAB and RAR builders. Every path goes through AppendPath, which walks Shift-JIS
 * characters so that a trail byte is never taken for a special ASCII character. Directories first
 * pass through DirectoryArgument so that they end in a backslash.
 */
#include "core/archive_command_line.h"

#include "core/sjis.h"

namespace archive_cmd {

namespace {

bool NeedsQuotes(std::string_view path) {
  // A path that already starts with a quote is taken as quoted by the caller, so no second pair is
  // added.
  if (!path.empty() && path[0] == '"') return false;
  // Stepping by whole characters skips the trail bytes of two-byte characters, which can equal '['
  // or ']' and would otherwise force quoting.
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
  // Showing wins when both flags are set; with neither, the string is empty and the library keeps
  // its own default.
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
    // kKeepExisting maps to "-jn1 ", kReplaceWhenNewer to "-c0 ", and any other value to "-c1 ".
    case kKeepExisting: return "-jn1 ";
    case kReplaceWhenNewer: return "-c0 ";
    default: return "-c1 ";
  }
}

// ZIP unpacking shows or suppresses its dialog; ZIP packing, ARJ and CAB can only suppress it.
std::string ZipUnpackProgress(unsigned flags) {
  if (flags & kShowProgress) return "-i ";
  if (flags & kHideProgress) return "--i ";
  return {};
}

// Without kHideProgress nothing is added, since these formats have no switch that forces the
// dialog on.
std::string SuppressOnly(unsigned flags, const char* suppress) { return flags & kHideProgress ? suppress : ""; }

// The switch of method 5 or 6 (others as 6).
const char* ByMethod(int overwrite, const char* whenNewer, const char* always) {
  return overwrite == kReplaceWhenNewer ? whenNewer : always;
}

// A command with an archive, a destination or base directory and a member list.
std::string WithPaths(std::string command, std::string progress, std::string_view extra, std::string_view archive,
                      std::string_view directory, const std::vector<std::string>& files, bool zipBrackets) {
  Pieces p;
  p.command = std::move(command);
  p.progress = std::move(progress);
  p.extra = std::string(extra);
  AppendPath(&p.archive, archive);
  // An empty directory leaves its piece empty, so Join then puts two spaces between the archive
  // and the members.
  if (!directory.empty()) AppendPath(&p.directory, DirectoryArgument(directory));
  p.files = FileList(files, zipBrackets);
  return Join(p);
}

std::string Quoted(std::string_view path) {
  std::string out;
  AppendPath(&out, path);
  return out;
}

}  // namespace

void AppendPath(std::string* out, std::string_view path, bool zipBrackets) {
  // Quoting is decided on the whole path before anything is written; escaping '[' does not change
  // that decision.
  const bool quote = NeedsQuotes(path);
  if (quote) *out += '"';
  for (size_t i = 0; i < path.size();) {
    const size_t n = sjis::CharLen(path, i);
    // Only a single-byte '[' becomes "[[]", a one-character class matching '[' itself; e.g.
    // a[1].txt is written as "a[[]1].txt", quoted because it contains brackets.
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
  // Paths of three bytes or fewer, such as "C:" or "C:\", stay as given. Longer ones get a
  // backslash unless their last separator is the final byte and is a backslash: "C:\out" becomes
  // "C:\out\". Looking up the separator in Shift-JIS terms keeps a trail byte of 0x5C from
  // counting as the ending backslash.
  if (d.size() > 3) {
    const size_t last = sjis::FindLastSeparator(d);
    const bool endsInBackslash = last == d.size() - 1 && d[last] == '\\';
    if (!endsInBackslash) d += '\\';
  }
  return d;
}

std::string Join(const Pieces& p) {
  // The command, progress and extra pieces carry their own trailing spaces; only the last three
  // pieces are separated here.
  return p.command + p.progress + p.extra + " " + p.archive + " " + p.directory + " " + p.files;
}

std::string FileList(const std::vector<std::string>& files, bool zipBrackets) {
  std::string list;
  for (const std::string& f : files) {
    // Members are separated by one space, each quoted and escaped on its own.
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
  // Libraries below version 200, or an archive that already exists, get "rv " (add); otherwise "c
  // " creates it.
  p.command = libraryVersion < 200 || archiveExists ? "rv " : "c ";
  if (flags & kFormatSwitch1) {
    char z[16];
    // Levels 1 to 9 give e.g. "-z6 " for 6; any other level gives a bare "-z ".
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
  // kNoPaths adds "-jf0 " after the fixed "-a2r2x1 " switches.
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
  // kMoveIntoArchive selects "m " and otherwise "u " is used; the overwrite switch follows either.
  p.command = std::string(flags & kMoveIntoArchive ? "m " : "u ") + LhaOverwrite(overwrite);
  p.command += flags & kNoDirectories ? "-a2r2x0 " : "-a2r2x1 ";
  static const char* const kMethods[] = {"-jm2 ", "-jm3 ", "-jm4 "};
  // Methods 5, 6 and 7 index the table from 0: method 6 gives "-jm3 ". Any other method adds no
  // switch.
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
  // The rule names a directory only when it ends in a '/' that begins its own character, not one
  // that is the second byte of a two-byte character; such a rule is prefixed with "-gb".
  const bool directory = !renameRule.empty() && renameRule.back() == '/' &&
                         sjis::IsCharStart(renameRule, renameRule.size() - 1);
  return "n -a2r0x1 " + Quoted(archive) + " " + (directory ? "-gb" : "") + std::string(renameRule);
}

std::string LhaSelfExtracting(std::string_view archive, int type) {
  static const struct {
    int type;
    const char* switches;
  } kTypes[] = {{2, "-jw2 -a2r2x1 "}, {3, "-jw1 -a2r2x1 "}, {5, "-gw2 -a2r2x1 "}, {6, "-gw1 -a2r2x1 "}};
  // Types not in the table, such as 1 or 4, keep "-jw0 -a2r2x1 ".
  const char* switches = "-jw0 -a2r2x1 ";
  for (const auto& t : kTypes)
    if (t.type == type) switches = t.switches;
  return std::string("s ") + switches + Quoted(archive);
}

std::string LhaUnpackSelfExtracting(std::string_view newArchive, std::string_view program) {
  return "j " + Quoted(newArchive) + " " + Quoted(program);
}

std::string ZipExtract(std::string_view archive, std::string_view destination,
                       const std::vector<std::string>& files, int overwrite, unsigned flags, std::string_view extra) {
  return WithPaths(ByMethod(overwrite, "-u ", "-x "), ZipUnpackProgress(flags), extra, archive, destination, files,
                   true);
}

std::string ZipPack(std::string_view archive, std::string_view baseDirectory, const std::vector<std::string>& files,
                    int level, unsigned flags, std::string_view extra) {
  std::string command = flags & kMoveIntoArchive ? "-m -r " : "-r ";
  // Levels 0 to 9 become "-0 " to "-9 "; any other level adds no level switch, leaving the
  // library's default.
  if (level >= 0 && level <= 9) {
    char l[8];
    sjis::FormatBounded(l, sizeof l, "-%d ", level);
    command += l;
  }
  if (flags & kFormatSwitch1) command += "-k ";
  if (flags & kFormatSwitch2) command += "-e ";
  if (flags & kNoDirectories) command += "-j ";
  // The base directory is passed as the directory argument, and member names get ZIP bracket
  // escaping.
  return WithPaths(command, SuppressOnly(flags, "-q "), extra, archive, baseDirectory, files, true);
}

std::string ZipSelfExtracting(std::string_view archive) { return "--sfx " + Quoted(archive); }

std::string ArjExtract(std::string_view archive, std::string_view destination,
                       const std::vector<std::string>& files, int overwrite, unsigned flags, std::string_view extra) {
  // "x", not "e": the library's "e" drops the members' folders.
  return WithPaths(ByMethod(overwrite, "x -u -jd ", "x -c -jd "), SuppressOnly(flags, "-i "), extra, archive,
                   destination, files, false);
}

std::string CabExtract(std::string_view archive, std::string_view destination,
                       const std::vector<std::string>& files, int overwrite, unsigned flags, std::string_view extra) {
  return WithPaths(ByMethod(overwrite, "-x -n ", "-x -o "), SuppressOnly(flags, "-i "), extra, archive,
                   destination, files, false);
}

std::string CabPack(std::string_view archive, const std::vector<std::string>& files, int level, unsigned flags,
                    std::string_view extra) {
  std::string command = "-a -r ";
  char switches[16];
  // kFormatSwitch1 takes precedence over switches 2 and 3. Switch 2 accepts levels 15 to 21,
  // giving e.g. "-ml:18 " for 18, and switch 3 accepts levels 1 to 7; out-of-range levels give the
  // bare switch. With none of the three flags set, no compression switch is added.
  if (flags & kFormatSwitch1) {
    command += "-mz ";
  } else if (flags & kFormatSwitch2) {
    if (level >= 15 && level <= 21) {
      sjis::FormatBounded(switches, sizeof switches, "-ml:%u ", unsigned(level));
      command += switches;
    } else {
      command += "-ml ";
    }
  } else if (flags & kFormatSwitch3) {
    if (level >= 1 && level <= 7) {
      sjis::FormatBounded(switches, sizeof switches, "-mq:%u ", unsigned(level));
      command += switches;
    } else {
      command += "-mq ";
    }
  }
  // CAB packing passes no directory argument.
  return WithPaths(command, SuppressOnly(flags, "-i "), extra, archive, "", files, false);
}

std::string CabSelfExtracting(std::string_view archive) { return "-f " + Quoted(archive); }

std::string RarExtract(std::string_view archive, std::string_view destination,
                       const std::vector<std::string>& files, int overwrite, std::string_view extra) {
  // kKeepExisting gives "-x -o- ", kReplaceWhenNewer "-x -u ", and any other value "-x -o ". RAR
  // gets no progress switch.
  const char* command = overwrite == kKeepExisting ? "-x -o- " : ByMethod(overwrite, "-x -u ", "-x -o ");
  return WithPaths(command, "", extra, archive, destination, files, false);
}

std::string IshDecode(std::string_view ishFile, std::string_view destination) {
  // The ISH file is written as given, and the directory follows "/f=" with no space and a trailing
  // backslash added by DirectoryArgument.
  return "/q " + std::string(ishFile) + " /f=" + DirectoryArgument(destination);
}

std::string IshEncode(std::string_view file, std::string_view directory) {
  return "/s " + std::string(file) + " /f=" + DirectoryArgument(directory);
}

}  // namespace archive_cmd

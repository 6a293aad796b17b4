/*
 * Turns the two words of a rename argument into a rule whose paths are in stored form, and maps
 * stored member names through it. A name can match the whole path, ignoring letter case, or, for
 * directory rules, lie below it, in which case its prefix is replaced. CheckRename and CopyRenamed
 * both decide through RenamedName, so the check and the copy agree on which members move.
 */
#include "core/lha_rename.h"

#include <set>

#include "core/archive_command_line.h"
#include "core/archive_members.h"
#include "core/lha_header.h"
#include "core/sjis.h"

namespace lha {

namespace {

bool EndsInSeparator(std::string_view path) {
  // A trailing '\\' or '/' byte can be the second byte of a Shift-JIS double-byte character, so it
  // counts only when it starts a character.
  return !path.empty() && (path.back() == '/' || path.back() == '\\') && sjis::IsCharStart(path, path.size() - 1);
}

// '/' between parts (whole characters only), none at either end.
std::string StoredForm(std::string_view path) {
  std::string out = sjis::Replaced(path, '\\', '/');
  while (EndsInSeparator(out)) out.pop_back();
  size_t lead = 0;
  while (lead < out.size() && out[lead] == '/') ++lead;
  return out.substr(lead);
}

// Whether member lies below the directory path (compared with letters in any case).
bool IsBelow(std::string_view member, std::string_view directory) {
  // The byte after the prefix must be a '/' that starts a character. So "dir" covers "dir/x" but
  // not "dirx", and never "dir" itself.
  return member.size() > directory.size() && member[directory.size()] == '/' &&
         sjis::IsCharStart(member, directory.size()) &&
         sjis::EqualNoCase(member.substr(0, directory.size()), directory);
}

}  // namespace

std::string RenameArgument(std::string_view from, std::string_view to, bool directory) {
  std::string argument;
  // A directory path is sent in stored form with one '/' added, so the reading side sees the
  // trailing separator. Other paths go through as given.
  archive_cmd::AppendPath(&argument, directory ? StoredForm(from) + "/" : std::string(from));
  argument += ' ';
  archive_cmd::AppendPath(&argument, directory ? StoredForm(to) + "/" : std::string(to));
  return argument;
}

bool MakeRenameRule(const std::vector<std::string>& words, bool directorySwitch, RenameRule* rule) {
  if (words.size() != 2) return false;
  // A trailing separator on either word is enough to make the rule a directory rule.
  rule->directory = directorySwitch || EndsInSeparator(words[0]) || EndsInSeparator(words[1]);
  rule->from = StoredForm(words[0]);
  rule->to = StoredForm(words[1]);
  // A from path made only of separators strips to empty and is refused. Only the new path is
  // checked with IsSafeMemberName.
  return !rule->from.empty() && IsSafeMemberName(rule->to);
}

bool RenamedName(std::string_view member, const RenameRule& rule, std::string* renamed) {
  if (sjis::EqualNoCase(member, rule.from)) {
    *renamed = rule.to;
    return true;
  }
  if (!rule.directory || !IsBelow(member, rule.from)) return false;
  *renamed = rule.to + std::string(member.substr(rule.from.size()));
  return true;
}

RenameCheck CheckRename(const std::vector<std::string>& names, const RenameRule& rule) {
  std::set<std::string> kept;
  std::vector<std::string> renamedNames;
  for (const std::string& name : names) {
    std::string renamed;
    // Names are compared by their archive_members::Key, so a renamed name is taken only when it
    // equals the key of a member that keeps its name.
    if (RenamedName(name, rule, &renamed))
      renamedNames.push_back(archive_members::Key(renamed));
    else
      kept.insert(archive_members::Key(name));
  }
  if (renamedNames.empty()) return RenameCheck::kNoMember;
  for (const std::string& key : renamedNames)
    if (kept.count(key)) return RenameCheck::kNameTaken;
  return RenameCheck::kOk;
}

RenameCopy CopyRenamed(bytes::Source& in, bytes::Sink& out, const RenameRule& rule, int* members, int* renamed) {
  *members = *renamed = 0;
  Header h;
  std::string raw;
  ReadStatus status;
  // raw holds the header bytes as read and is written unchanged unless the member is renamed.
  while ((status = ReadHeader(in, &h, &raw)) == ReadStatus::kHeader) {
    std::string newName;
    if (RenamedName(h.name, rule, &newName)) {
      h.name = newName;
      if (!BuildHeader(h, &raw)) return RenameCopy::kNameTooLong;
      ++*renamed;
    }
    if (!out.Write(raw.data(), raw.size())) return RenameCopy::kOutputRefused;
    // The member's compressedSize bytes of data follow its header. A short copy means the archive
    // is damaged.
    if (!bytes::CopyBytes(in, out, h.compressedSize)) return RenameCopy::kDamaged;
    ++*members;
  }
  // Any status other than kEnd, such as a header that cannot be read, reports the archive as
  // damaged.
  return status == ReadStatus::kEnd ? RenameCopy::kDone : RenameCopy::kDamaged;
}

}  // namespace lha

// Renaming members of an LHA archive: the argument of the library's "n" command
// (made by the filer, read by the library), which members a rule renames, whether the new
// names are free, and the archive copied with the renamed headers rebuilt.
//
// The argument is two member paths separated by a blank, the old one first, each quoted
// by the command lines' rule when it holds a blank or another special character. A directory
// is named with a trailing '/' on both paths; its member and every member below it move to the
// new path. Either separator may be used; stored names use '/'.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_stream.h"

namespace lha {

struct RenameRule {
  std::string from, to;  // '/' between parts, no separator at the end
  bool directory = false;
};

// The argument naming the old and the new member path (directory: a directory member).
std::string RenameArgument(std::string_view from, std::string_view to, bool directory);

// The rule the argument's words give (quotes already taken off); directorySwitch: the
// command named a directory rename. False unless there are two names, the new one safe to
// store.
bool MakeRenameRule(const std::vector<std::string>& words, bool directorySwitch, RenameRule* rule);

// The new name of a stored member name under the rule; false when the rule leaves it alone.
bool RenamedName(std::string_view member, const RenameRule& rule, std::string* renamed);

enum class RenameCheck { kOk, kNoMember, kNameTaken };

// Whether the rule can be applied to an archive of these member names: it must rename one of
// them, and no new name may be that of a member it leaves alone (letters in any case).
RenameCheck CheckRename(const std::vector<std::string>& names, const RenameRule& rule);

enum class RenameCopy { kDone, kDamaged, kNameTooLong, kOutputRefused };

// Copies the members from in (at the first header) to out up to the end mark, which is not
// written. A renamed member gets a header rebuilt at its level (with new checks); its data
// and every other member's bytes go through unchanged. *renamed gets the count renamed.
RenameCopy CopyRenamed(bytes::Source& in, bytes::Sink& out, const RenameRule& rule, int* members, int* renamed);

}  // namespace lha

// ZIP members in methods beyond stored and deflate, through libarchive.
#include <windows.h>

#include "standins/archive_io/archive_files.h"
#include "standins/archive_io/library_archive.h"
#include "standins/archive_io/member_choice.h"
#include "standins/archive_io/zip_names.h"
#include "standins/unzip32/unzip32_command.h"

namespace unzip32 {

int ExtractOtherMethods(const OtherMethods& other, std::string* log) {
  const archive_io::MemberChoice choice(other.names);
  archive_io::LibraryExtraction request;
  request.format = archive_io::LibraryFormat::kZip;
  request.archive = other.archive;
  request.destination = other.destination;
  request.choice = &choice;
  request.withPaths = !other.junkPaths;
  request.progress = other.progress;
  request.logPrefix = "  inflating: ";
  request.keepsExisting = [&other](const std::string& target, const FILETIME& time) {
    return other.onlyNewer && archive_io::ExistingIsNotOlder(target, time);
  };
  // libarchive lists the members in the directory's order: the names the stand-in read (and the
  // filer chose) are theirs, where the sizes agree.
  request.nameOf = [&other](size_t position, const archive_io::LibraryMember& m) {
    const std::vector<zip::Entry>& entries = *other.entries;
    const bool same = position < entries.size() && entries[position].size == m.size;
    return same ? archive_io::ShiftJisName(entries[position]) : m.name;
  };
  request.expectedMembers = other.names.size();
  return archive_io::ExtractWithLibrary(request, log);
}

}  // namespace unzip32

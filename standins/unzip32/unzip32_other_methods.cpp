// ZIP members in methods beyond stored and deflate, through libarchive.
#include <windows.h>

#include "standins/archive_io/archive_files.h"
#include "standins/archive_io/library_archive.h"
#include "standins/archive_io/member_choice.h"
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
  return archive_io::ExtractWithLibrary(request, log);
}

}  // namespace unzip32

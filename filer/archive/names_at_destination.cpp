#include "filer/archive/names_at_destination.h"

#include <map>
#include <string_view>

#include "core/archive_members.h"
#include "core/dir_path.h"
#include "core/sjis.h"
#include "filer/ops/copy_target_names.h"
#include "framework/w_path.h"

namespace archivers {

namespace {

// The directories below the destination, each looked up once and from the listing of its
// parent (TargetNames) before the file system is asked about it by name.
class DestinationDirectories {
 public:
  DestinationDirectories(const char* target, TargetNames* names) : target_(target), names_(names) {}

  // Whether the directory at relative (empty: the destination itself) is there.
  bool There(std::string_view relative) {
    std::string key = archive_members::Key(relative);
    const auto known = there_.find(key);
    if (known != there_.end()) return known->second;
    bool there;
    if (relative.empty()) {
      there = IsDirectoryPath(target_.c_str());
    } else {
      const size_t cut = sjis::FindLastSeparator(relative);
      const std::string path = dirpath::Join(target_, relative);
      there = There(cut == std::string_view::npos ? std::string_view() : relative.substr(0, cut)) &&
              names_->MayExist(path) && IsDirectoryPath(path.c_str());
    }
    there_.emplace(std::move(key), there);
    return there;
  }

 private:
  const std::string target_;
  TargetNames* names_;
  std::map<std::string, bool> there_;  // by archive_members::Key
};

}  // namespace

std::vector<std::string> NamesAtDestination(const char* target, const std::vector<std::string>& files) {
  TargetNames names;
  DestinationDirectories directories(target, &names);
  std::vector<std::string> found;
  std::string_view lastDirectory;  // the files of one directory mostly come together
  bool lastThere = false, first = true;
  for (const std::string& f : files) {
    const size_t cut = sjis::FindLastSeparator(f);
    const std::string_view directory = cut == std::string::npos ? std::string_view() : std::string_view(f).substr(0, cut);
    if (first || directory != lastDirectory) {
      lastThere = directories.There(directory);
      lastDirectory = directory;
      first = false;
    }
    if (!lastThere) continue;
    const std::string path = dirpath::Join(target, f);
    // The directory's listing answers; the file system is asked only when it could not be read.
    if (names.Listed(path) || (names.MayExist(path) && FileExists(path.c_str()))) found.push_back(f);
  }
  return found;
}

}  // namespace archivers

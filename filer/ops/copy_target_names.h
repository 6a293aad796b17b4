// The names a copy or move job knows to stand in its target directories, so that it need not
// ask the file system about every name it is about to create: a name that is not there costs
// a search of the whole directory, which grows with every file copied into it. A directory is
// known from the job's own listing of it, read once, or as empty when the job made it; the job
// adds what it puts there. For creating, only a "not there" answer is taken from here: every
// other answer is asked of the file system, and creating a file never replaces one that came
// meanwhile.
#pragma once

#include <map>
#include <set>
#include <string>

class TargetNames {
 public:
  // False only when the directory of path is known and the name is not in it.
  bool MayExist(const std::string& path);
  // True only when the directory of path is known and the name is in it: enough for a question
  // about names already there, never for creating a file.
  bool Listed(const std::string& path);
  // The job made the directory (empty).
  void MadeDirectory(const std::string& directory);
  // The job put something at path.
  void Added(const std::string& path);
  // Forgets every directory (after changes the job does not follow name by name).
  void Forget() { directories_.clear(); }

 private:
  std::set<std::wstring>* Known(const std::string& directory, bool read);
  std::map<std::wstring, std::set<std::wstring>> directories_;
};

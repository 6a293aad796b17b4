// The list of files the viewer steps through: names from the command line or dropped on the
// view. A directory adds the files in it (not its subdirectories), a name with "*" or "?" the
// files it matches, any other name itself.
#pragma once
#include <string>
#include <vector>

class ViewerFileList {
 public:
  void Clear() { names_.clear(); current_ = 0; }
  // Adds the files a name stands for; returns how many were added.
  size_t Add(const std::string& name);

  size_t Count() const { return names_.size(); }
  // The file shown, from 1; 0 when none.
  size_t Current() const { return current_; }
  void SetCurrent(size_t index) { current_ = index; }
  const std::string& Name(size_t index) const { return names_[index - 1]; }

 private:
  std::vector<std::string> names_;
  size_t current_ = 0;
};

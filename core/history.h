// A history list (paths, command lines, search patterns, wildcards, archive names): the most
// recent text first, at most 36 texts, no two equal without regard to the case of ASCII
// letters. Its file holds one text per CR LF ended line, the oldest first.
#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "core/config_store.h"

class HistoryList {
 public:
  static constexpr size_t kMaxEntries = 36;
  static constexpr size_t kMaxTextBytes = 4096;

  explicit HistoryList(std::string path = std::string()) : path_(std::move(path)) {}

  // Puts text in front: one line (cut at CR, LF or NUL), at most kMaxTextBytes (cut on a
  // character boundary). An equal entry is removed first; the oldest goes when the list
  // would exceed kMaxEntries.
  void Add(std::string_view text);
  void Clear() { entries_.clear(); }

  size_t Count() const { return entries_.size(); }
  // 0 is the most recent entry.
  const std::string& At(size_t index) const { return entries_[index]; }

  // Clears the list and adds every line in file order, so the last line ends up in front.
  void ParseFile(std::string_view bytes);
  std::string FormatFile() const;

  // Load leaves the list unchanged when the file cannot be read.
  bool Load(ConfigStore& store);
  bool Save(ConfigStore& store) const;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::deque<std::string> entries_;
};

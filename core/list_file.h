// List files (*.TFL): Shift-JIS text, CR LF line ends. Line 1 is "[TovakListFile]",
// followed by "  <base>" when the paths are relative to a base directory; then one path per
// line.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct ListFileContent {
  std::string base;                // empty when the header names none
  std::vector<std::string> lines;  // the listed paths as written, empty lines left out
  std::vector<bool> overlong;      // per line: longer than a listing name holds (303 bytes)
  std::vector<std::string> written;  // the same lines whole, as the file holds them
};

// Splits a list file's bytes. False when the first line does not begin with the header.
bool ParseListFile(std::string_view bytes, ListFileContent* content);

// The text written for a list: the header (with the base when given) and one path per line.
std::string FormatListFile(std::string_view base, const std::vector<std::string>& lines);

// What was done to the entries of a shown list since it was read: entries taken out of the
// list and entries renamed, each known by its line as written, and lines added at its end. Saving applies them in order
// to the lines of the file, so that the lines the listing does not show (hidden by the
// wildcard, naming files that do not exist, too long for a name) stay in it.
class ListFileEdits {
 public:
  void Remove(std::string_view line);
  void Rename(std::string_view from, std::string_view to);
  void Append(std::string_view line);
  bool Empty() const { return steps_.empty(); }
  void Clear() { steps_.clear(); }
  // The lines with the edits applied; each edit acts on the first line equal to its text.
  std::vector<std::string> ApplyTo(std::vector<std::string> lines) const;

 private:
  enum class Kind { Remove, Rename, Append };
  struct Step {
    std::string from, to;
    Kind kind;
  };
  std::vector<Step> steps_;
};

// The text of the names that do not exist, for the message: each name followed by "\n" while
// the text has its first size (304 bytes, grown in steps of 256 as needed); once it has grown,
// further names are left out and "............" is added once instead.
class MissingNameText {
 public:
  void Add(std::string_view line);
  const std::string& Text() const { return text_; }
  bool Empty() const { return text_.empty(); }

 private:
  static constexpr size_t kFirstSize = 304;
  static constexpr size_t kStep = 256;
  std::string text_;
  size_t capacity_ = kFirstSize;
  bool cutShort_ = false;
};

constexpr char kListFileHeader[] = "[TovakListFile]";

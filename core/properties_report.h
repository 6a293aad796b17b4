// The texts of the properties reports: a file or directory, one drive, and every drive. The
// facts are gathered by the caller; here they are put into the report's lines (CR LF, labels
// with their tabs and full-width colons).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace properties_report {

// Digit groups of three: "%lu,%03lu,%03lu,%03lu" and its shorter forms; from 10^12 on the
// excess stays in the first group.
std::string Grouped(double value);
// The text of a drive kind code ("固定", "CD-ROM", ...); "不明" for an unknown nonzero code.
const char* DriveKindText(uint32_t kind);

struct Time {
  bool recorded = false;  // false: "記録無し"
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// One line of the "追加情報" section; counts is false for a line that does not stand for
// information (the damaged-LZH warning), so that "  なし" still follows.
struct ExtraLine {
  std::string text;  // without the line end
  bool counts = true;
};

struct EntryFacts {
  std::string path;  // as asked
  bool found = false;
  bool directory = false;
  std::string name;
  std::string fullPath, shortPath;  // empty when the system could not give them
  uint32_t attributes = 0;          // FILE_ATTRIBUTE_* bits
  double size = 0;
  // Directories: the files below it.
  unsigned long fileCount = 0;
  double totalBytes = 0, clusterBytes = 0, driveCapacity = 0;
  Time created, accessed, written;
  std::vector<ExtraLine> extras;  // files only
};

std::string EntryReport(const EntryFacts& facts);

struct DriveFacts {
  std::string root;  // "X:\"
  uint32_t kind = 0;
  bool ready = false;
  bool volume = false;  // the volume information could be read
  std::string label, fileSystem;
  unsigned long serial = 0, maxNameLength = 0, flags = 0;
  unsigned long bytesPerSector = 0, sectorsPerCluster = 0, totalClusters = 0, freeClusters = 0;
  double total = 0, free = 0, available = 0;
};

std::string DriveReport(const DriveFacts& facts);
// The summary of the drives given (the caller leaves out absent and not-ready ones).
std::string AllDrivesReport(const std::vector<DriveFacts>& drives);

}  // namespace properties_report

// One entry of a listing: a plain fixed-size record copied by value between lists. The
// buffer sizes are those of the listing formats; every write into them is bounded.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Same layout as the Windows FILETIME (100 ns units since 1601).
struct EntryFileTime {
  uint32_t low = 0;
  uint32_t high = 0;
};

// Same layout as the Windows SYSTEMTIME.
struct EntrySystemTime {
  uint16_t year = 0, month = 0, dayOfWeek = 0, day = 0;
  uint16_t hour = 0, minute = 0, second = 0, milliseconds = 0;
};

enum EntryClass : uint32_t {
  ClassParent = 0x1,
  ClassPacked = 0x2,
  ClassLog = 0x4,
  ClassExe = 0x8,
  ClassUser01 = 0x8000,  // user group k (1-12) is 0x8000 >> (k - 1)
  ClassUser12 = 0x10,
};
constexpr uint32_t UserClass(int group) { return 0x8000u >> (group - 1); }

enum EntryAttribute : uint32_t {
  AttrReadOnly = 0x1,
  AttrHidden = 0x2,
  AttrSystem = 0x4,
  AttrDirectory = 0x10,
  AttrArchive = 0x20,
  AttrNormal = 0x80,
};

// What the file system reports for one found file, filled by the Windows side with the
// times already converted to local time and broken down.
struct FoundFile {
  uint32_t attributes = 0;
  EntryFileTime createTime, accessTime, writeTime;
  EntrySystemTime createTimeSys, accessTimeSys, writeTimeSys;
  uint32_t sizeHigh = 0, sizeLow = 0;
  std::string name;       // cFileName
  std::string shortName;  // cAlternateFileName
};

// One member record of an archive library (the fields a listing needs).
struct ArchiveItem {
  std::string path;       // member path inside the archive
  uint32_t originalSize = 0, compressedSize = 0;
  uint16_t ratio = 0;
  uint16_t dosDate = 0, dosTime = 0;
  std::string attribute;  // e.g. "--RA"
  std::string method;     // e.g. "-lh5-"
};

// The extension lists that decide the classes of entries.
struct ClassifyOptions {
  // Archive formats in the order LZH, ZIP, ARJ, TAR, CAB, RAR; a list counts only while its
  // library is loaded (nothing is loaded until the archiver layer says so).
  static constexpr int kArchiveFormats = 6;
  std::string archiveExtensions[kArchiveFormats];
  bool archiveLoaded[kArchiveFormats] = {};
  std::string execExtensions = "EXE;COM;CMD;PIF;BAT";
  std::string userExtensions[12] = {"HLP", "__", "__", "__", "__", "__",
                                    "__",  "__", "__", "__", "__", "TMP;TEMP;BAK"};
};

struct FileEntry {
  static constexpr size_t kNameSize = 304;
  static constexpr size_t kBaseSize = 262;
  static constexpr size_t kShortSize = 16;

  char name[kNameSize];
  char baseName[kBaseSize];  // last component, its last '.' replaced by NUL
  char shortName[kShortSize];
  uint32_t nameOffset;
  uint32_t extOffset;
  uint32_t attributes;
  uint32_t classFlags;
  EntryFileTime writeTime, accessTime, createTime;
  EntrySystemTime writeTimeSys, accessTimeSys, createTimeSys;
  double size;
  double packedSize;
  uint16_t ratio;
  char archiveAttr[9];
  char archiveMethod[9];
  uint32_t readIndex;
  uint32_t markSeq;
  uint32_t real;
  uint32_t treeIndent;

  // A cleared record: zeros everywhere, real = 1.
  FileEntry();

  static FileEntry FromFound(const FoundFile& found, uint32_t index, const ClassifyOptions& classes);
  // The same into a cleared record.
  void SetFromFound(const FoundFile& found, uint32_t index, const ClassifyOptions& classes);
  static FileEntry FromArchiveItem(const ArchiveItem& item, uint32_t index,
                                   const ClassifyOptions& classes);

  // Replaces the name (cut to 303 bytes) and recomputes nameOffset, baseName and extOffset.
  void SetName(std::string_view newName);

  std::string_view Name() const { return name; }
  std::string_view NamePart() const { return std::string_view(name).substr(nameOffset); }
  std::string_view Extension() const { return std::string_view(baseName + extOffset); }
  bool IsDirectory() const { return (attributes & AttrDirectory) != 0; }
  bool IsParent() const { return (classFlags & ClassParent) != 0; }
  uint32_t PackedStamp() const;
};

// Folds a broken-down time into one number for comparisons: every month has 31 days,
// milliseconds are left out, the arithmetic wraps around.
uint32_t PackTimeStamp(const EntrySystemTime& t);

// Sets the classes of an entry whose attributes and classFlags come from its source.
void ClassifyEntry(FileEntry& entry, const ClassifyOptions& classes);

// Breaks a FILETIME value down the way the system does (Gregorian calendar from 1601).
EntrySystemTime BreakDownFileTime(const EntryFileTime& time);

// A DOS date and time as a FILETIME and its broken-down form, taken as they are (no zone).
void DosDateTimeToTimes(uint16_t dosDate, uint16_t dosTime, EntryFileTime* fileTime,
                        EntrySystemTime* systemTime);

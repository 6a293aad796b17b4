/*
 * Fills FileEntry records from a file found by a directory listing or a member listed by an
 * archive: SetName splits the name into last component, base and extension, and ClassifyEntry sets
 * class flags from extension lists. The time helpers convert between 100-nanosecond ticks counted
 * from 1601, broken-down times and DOS date and time words; PackTimeStamp folds a broken-down time
 * into one comparable number.
 */
#include "core/file_entry.h"

#include <cstring>

#include "core/sjis.h"
#include "core/wildcard.h"

FileEntry::FileEntry() {
  memset(static_cast<void*>(this), 0, sizeof *this);
  real = 1;
}

void FileEntry::SetName(std::string_view newName) {
  sjis::CopyBounded(name, sizeof name, newName);
  std::string_view full(name);
  nameOffset = 0;
  // Names shorter than 2 bytes and ".." keep offset 0, the whole name being the last component.
  if (full.size() >= 2 && full != "..") {
    // The last separator before the final byte: a trailing '\' or '/' of an archive
    // directory member belongs to the last component.
    size_t sep = sjis::FindLastSeparator(full.substr(0, full.size() - 1));
    if (sep != std::string_view::npos) nameOffset = static_cast<uint32_t>(sep + 1);
  }
  sjis::CopyBounded(baseName, sizeof baseName, full.substr(nameOffset));
  std::string_view base(baseName);
  size_t dot = full == ".." ? std::string_view::npos : sjis::FindLast(base, '.');
  if (dot == std::string_view::npos) {
    extOffset = static_cast<uint32_t>(base.size());
  } else {
    // The terminator at the dot cuts baseName in two: base before it, extension from extOffset on;
    // without a dot extOffset is the end, giving an empty extension. "a.tar.gz" gives base
    // "a.tar", extOffset 6.
    baseName[dot] = '\0';
    extOffset = static_cast<uint32_t>(dot + 1);
  }
}

uint32_t FileEntry::PackedStamp() const { return PackTimeStamp(writeTimeSys); }

uint32_t PackTimeStamp(const EntrySystemTime& t) {
  // Mixed radix with month and day counted from 1, so later times give larger numbers though not a
  // count of seconds; 1980-01-01 00:00:00 gives 32 * 86400 = 2,764,800.
  uint32_t v = uint32_t(t.year) - 1980u;
  v = v * 12u + t.month;
  v = v * 31u + t.day;
  v = v * 24u + t.hour;
  v = v * 60u + t.minute;
  v = v * 60u + t.second;
  return v;
}

void ClassifyEntry(FileEntry& e, const ClassifyOptions& classes) {
  if (e.attributes == 0 && e.classFlags == 0) e.attributes = AttrNormal;
  std::string_view name(e.name);
  // Order: loaded archive formats, then "TFL" logs, then, only while the low 16 bits of classFlags
  // are below 8, executables and user classes 1 to 12; the first match sets its flag and stops.
  for (int f = 0; f < ClassifyOptions::kArchiveFormats; ++f) {
    if (classes.archiveLoaded[f] && MatchExtensionList(name, classes.archiveExtensions[f])) {
      e.classFlags |= ClassPacked;
      return;
    }
  }
  if (sjis::EqualNoCase(e.Extension(), "TFL")) {
    e.classFlags |= ClassLog;
    return;
  }
  if ((e.classFlags & 0xFFFFu) >= 8) return;
  if (MatchExtensionList(name, classes.execExtensions)) {
    e.classFlags |= ClassExe;
    return;
  }
  for (int k = 1; k <= 12; ++k) {
    if (MatchExtensionList(name, classes.userExtensions[k - 1])) {
      e.classFlags |= UserClass(k);
      return;
    }
  }
}

FileEntry FileEntry::FromFound(const FoundFile& found, uint32_t index, const ClassifyOptions& classes) {
  FileEntry e;
  e.SetFromFound(found, index, classes);
  return e;
}

void FileEntry::SetFromFound(const FoundFile& found, uint32_t index, const ClassifyOptions& classes) {
  readIndex = index;
  SetName(found.name);
  sjis::CopyBounded(shortName, sizeof shortName,
                    found.shortName.empty() ? std::string_view(found.name) : found.shortName);
  attributes = found.attributes;
  writeTime = found.writeTime;
  accessTime = found.accessTime;
  createTime = found.createTime;
  writeTimeSys = found.writeTimeSys;
  accessTimeSys = found.accessTimeSys;
  createTimeSys = found.createTimeSys;
  // The halves make one value: high 1 and low 5 give 4,294,967,301.
  size = double(found.sizeHigh) * 4294967296.0 + double(found.sizeLow);
  if (Name() == "..") classFlags |= ClassParent;
  ClassifyEntry(*this, classes);
}

FileEntry FileEntry::FromArchiveItem(const ArchiveItem& item, uint32_t index,
                                     const ClassifyOptions& classes) {
  FileEntry e;
  e.readIndex = index;
  std::string_view path(item.path);
  path = path.substr(0, sjis::CutLength(path, kBaseSize - 1));
  e.SetName(path);
  const bool dir = !path.empty() && (path.back() == '/' || path.back() == '\\') &&
                   sjis::IsCharStart(path, path.size() - 1);
  e.attributes = dir ? AttrDirectory : AttrNormal;
  static const struct { char letter; uint32_t bit; } kLetters[] = {
      {'R', AttrReadOnly}, {'H', AttrHidden}, {'S', AttrSystem}, {'A', AttrArchive}};
  // Letters count in either case anywhere in the attribute text; "rA" sets read-only and archive.
  for (const auto& l : kLetters)
    if (sjis::Find(item.attribute, l.letter) != std::string::npos ||
        sjis::Find(item.attribute, char(l.letter - 'A' + 'a')) != std::string::npos)
      e.attributes |= l.bit;
  DosDateTimeToTimes(item.dosDate, item.dosTime, &e.writeTime, &e.writeTimeSys);
  e.size = item.originalSize;
  e.packedSize = item.compressedSize;
  e.ratio = item.ratio;
  sjis::CopyBounded(e.archiveAttr, sizeof e.archiveAttr, item.attribute);
  sjis::CopyBounded(e.archiveMethod, sizeof e.archiveMethod, item.method);
  ClassifyEntry(e, classes);
  return e;
}

namespace {

// Days from 1601-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysSince1601(int year, int month, int day) {
  // Counting years from March puts the leap day at their end; 1970-01-01 gives era 4, day of era
  // 135080 and 0 days since 1970, so 134774.
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t daysSince1970 = era * 146097 + doe - 719468;
  return daysSince1970 + 134774;  // 1601-01-01 .. 1970-01-01
}

// The civil date of a day count from 1601-01-01 (32-bit arithmetic: listings break down three
// times per entry, and 64-bit division is slow on the 32-bit target).
void CivilFromDays(uint32_t daysSince1601, int* year, int* month, int* day) {
  // Days since 1600-03-01, a date at the start of a 400-year era.
  const uint32_t z = daysSince1601 + 306;
  const uint32_t era = z / 146097;
  const uint32_t doe = z - era * 146097;
  const uint32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const uint32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Day 0 gives z 306, day of era 306 and month index 10, so day 1, month 1, year 1601.
  const uint32_t mp = (5 * doy + 2) / 153;
  *day = int(doy - (153 * mp + 2) / 5 + 1);
  *month = int(mp < 10 ? mp + 3 : mp - 9);
  *year = int(1600 + yoe + era * 400 + (*month <= 2));
}

}  // namespace

EntrySystemTime BreakDownFileTime(const EntryFileTime& time) {
  // Dividing the 100-nanosecond ticks by 10000 gives milliseconds; the day count then fits 32
  // bits.
  const uint64_t ms = ((uint64_t(time.high) << 32) | time.low) / 10000u;
  const uint32_t days = uint32_t(ms / 86400000u);
  uint32_t rest = uint32_t(ms - uint64_t(days) * 86400000u);  // milliseconds of the day
  EntrySystemTime t;
  int year, month, day;
  CivilFromDays(days, &year, &month, &day);
  t.year = uint16_t(year);
  t.month = uint16_t(month);
  t.day = uint16_t(day);
  t.dayOfWeek = uint16_t((days + 1) % 7);
  t.milliseconds = uint16_t(rest % 1000);
  rest /= 1000;
  t.second = uint16_t(rest % 60);
  t.minute = uint16_t(rest / 60 % 60);
  t.hour = uint16_t(rest / 3600);
  return t;
}

void DosDateTimeToTimes(uint16_t dosDate, uint16_t dosTime, EntryFileTime* fileTime,
                        EntrySystemTime* st) {
  EntrySystemTime t;
  // The DOS date holds years since 1980 from bit 9, month from bit 5, day in the low 5 bits; the
  // time holds hour from bit 11, minute from bit 5 and seconds halved.
  t.year = uint16_t(1980 + (dosDate >> 9));
  t.month = uint16_t((dosDate >> 5) & 0xF);
  t.day = uint16_t(dosDate & 0x1F);
  t.hour = uint16_t(dosTime >> 11);
  t.minute = uint16_t((dosTime >> 5) & 0x3F);
  t.second = uint16_t((dosTime & 0x1F) * 2);
  *fileTime = EntryFileTime{};
  // Out-of-range fields leave the file time zero while st still gets them as decoded.
  if (t.month >= 1 && t.month <= 12 && t.day >= 1 && t.hour < 24 && t.minute < 60 && t.second < 60) {
    const int64_t days = DaysSince1601(t.year, t.month, t.day);
    t.dayOfWeek = uint16_t((days + 1) % 7);  // 1601-01-01 was a Monday
    const uint64_t seconds = uint64_t(days) * 86400u + t.hour * 3600u + t.minute * 60u + t.second;
    const uint64_t ticks = seconds * 10000000u;
    fileTime->low = uint32_t(ticks);
    fileTime->high = uint32_t(ticks >> 32);
  }
  *st = t;
}

/*
 * Builds the fixed-width texts and the height of the information window. Numbers go through
 * Grouped, kilobytes are floor(bytes / 1024), and every text is printed by Format into a 128-byte
 * buffer, so snprintf cuts any longer result there.
 */
#include "core/info_text.h"

#include <cmath>
#include <cstdio>

namespace info_text {

namespace {

template <typename... Args>
std::string Format(const char* format, Args... args) {
  char text[128];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

}  // namespace

// Every group of three digits is separated, the billions and beyond too, so that totals of a
// terabyte and more read like the smaller ones.
std::string Grouped(double v) {
  // Written as !(v >= 0) so that NaN prints as 0 along with negatives.
  if (!(v >= 0)) v = 0;
  const std::string digits = Format("%.0f", std::floor(v));
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit that has a multiple of three digits from it to the end: for
    // "1234567", before i = 1 (6 left) and i = 4 (3 left), giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

int WindowHeight(int layout, int lineHeight) {
  switch (layout) {
    case 0: return 5 * lineHeight + 19;
    case 1: return 2 * lineHeight + 10;
    case 2: return 0;
    default: return (lineHeight + 3) * 5;
  }
}

std::string WildcardText(std::string_view wildcard) {
  return Format(" %-12.12s", std::string(wildcard).c_str());
}

std::string VolumeText(std::string_view label, bool shortened) {
  const std::string shown = label.empty() ? std::string("No.VolumeLabel") : std::string(label);
  return Format(shortened ? " <%.17s>" : " <%.19s>", shown.c_str());
}

std::string EntrySizeText(const FileEntry& entry) {
  const std::string size = entry.IsDirectory() ? std::string("<DIR>") : Grouped(entry.size);
  return Format("%13s ----- --", size.c_str());
}

std::string EntryTimeText(const EntrySystemTime& t) {
  return Format("%4d-%02d-%02d %2d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour, t.minute, t.second, t.milliseconds);
}

int GroupedLength(double value) { return static_cast<int>(Grouped(value).size()); }

int KilobyteLength(double bytes) { return GroupedLength(std::floor(bytes / 1024)); }

std::string CountText(double bytes, unsigned count, int numberWidth) {
  return Format("%*s/%4uFiles", numberWidth, Grouped(bytes).c_str(), count);
}

std::string KilobyteText(double bytes, int numberWidth) {
  return Format("%*skB", numberWidth, Grouped(std::floor(bytes / 1024)).c_str());
}

std::string UsedText(double total, double free) {
  // Example: total 200 and free 50 give 150 × 100 / 200 = 75, printed " 75%".
  const double used = total > 0 ? (total - free) * 100 / total : 0;
  return Format("%3.0f%%", used);
}

std::string CompactMarkedText(unsigned count, double bytes) {
  return Format(" [Marked:%4u=%9skB] ", count, Grouped(std::floor(bytes / 1024)).c_str());
}

std::string CompactFreeText(double freeBytes) {
  return Format("  Free:%9skB", Grouped(std::floor(freeBytes / 1024)).c_str());
}

std::string ClockText(int dayOfWeek, int hour, int minute, int second) {
  static const char kDays[] = "SuMoTuWeThFrSa";
  // A day out of range falls back to Sunday; each day is two characters of kDays, so day 3 starts
  // at offset 6 and %2.2s prints only those two.
  const int day = dayOfWeek >= 0 && dayOfWeek < 7 ? dayOfWeek : 0;
  return Format("%2.2s%2d:%02d:%02d", kDays + 2 * day, hour, minute, second);
}

std::string DateText(int year, int month, int day) { return Format("%4d-%02d-%02d", year, month, day); }

// Shifting by 20 gives whole mebibytes: 3,221,225,472 bytes give 3072.
std::string MemoryText(unsigned long long availableBytes) { return Format("%5dMB", static_cast<int>(availableBytes >> 20)); }

std::string BatteryText(bool onMains, int percent) {
  // A negative percent is unknown as well.
  if (percent < 0 || percent > 100) return "Unknown";
  return Format(onMains ? "AC %3d%%" : "Bat%3d%%", percent);
}

bool LowBattery(int percent) { return percent >= 0 && percent < kLowBatteryPercent; }

int GaugeFill(int width, double part, double whole) {
  if (!(whole > 0) || !(part > 0) || width <= 0) return 0;
  if (part >= whole) return width;
  // Truncates toward zero: width 100, part 30 and whole 120 give 25 pixels.
  return static_cast<int>(width * part / whole);
}

}  // namespace info_text

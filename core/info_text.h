// The texts of the information window above the file list, and its height by layout.
#pragma once
#include <string>
#include <string_view>

#include "core/file_entry.h"

namespace info_text {

// Thousands grouping of a non-negative number: 1,234,567; 999; 1,000; 1,234,567,890,123.
std::string Grouped(double value);

// The window's height: layout 0 full (5 lines + 19), 1 compact (2 lines + 10), 2 hidden (0),
// anything else (lineHeight + 3) × 5.
int WindowHeight(int layout, int lineHeight);

// " %-12.12s"
std::string WildcardText(std::string_view wildcard);
// " <%.19s>" (" <%.17s>" with shortened), "No.VolumeLabel" for a drive without one.
std::string VolumeText(std::string_view label, bool shortened);
// "%13s ----- --" with "<DIR>" or the size, for the cursor entry.
std::string EntrySizeText(const FileEntry& entry);
// "%4d-%02d-%02d %2d:%02d:%02d.%03d"
std::string EntryTimeText(const EntrySystemTime& t);
// The least widths of the grouped numbers of the counts and of the disk fields; a longer
// number widens its column instead of being cut.
constexpr int kCountNumberWidth = 13, kKilobyteNumberWidth = 11;
// The characters of Grouped(value), and of the grouped whole kilobytes of bytes.
int GroupedLength(double value);
int KilobyteLength(double bytes);
// "%*s/%4uFiles" with grouped bytes, right-aligned in numberWidth.
std::string CountText(double bytes, unsigned count, int numberWidth = kCountNumberWidth);
// "%*skB" with grouped kilobytes, right-aligned in numberWidth.
std::string KilobyteText(double bytes, int numberWidth = kKilobyteNumberWidth);
// "%3.0lf%%": used space as a percentage of the total (0 without a total).
std::string UsedText(double total, double free);
// " [Marked:%4u=%9skB] " and "  Free:%9skB" of the compact layout.
std::string CompactMarkedText(unsigned count, double bytes);
std::string CompactFreeText(double freeBytes);
// "%2.2s%2d:%02d:%02d": the two-letter day ("SuMoTuWeThFrSa", Sunday first) and the time.
std::string ClockText(int dayOfWeek, int hour, int minute, int second);
// "%4d-%02d-%02d"
std::string DateText(int year, int month, int day);
// "%5dMB"
std::string MemoryText(unsigned long long availableBytes);
// "AC %3d%%" on mains, "Bat%3d%%" on battery, "Unknown" when the charge is not known (percent
// above 100).
std::string BatteryText(bool onMains, int percent);

// Below this charge the battery gauge takes the low colour.
constexpr int kLowBatteryPercent = 20;
bool LowBattery(int percent);
// The pixels of a gauge of width filled for part of whole (0 without a whole, at most width).
int GaugeFill(int width, double part, double whole);

}  // namespace info_text

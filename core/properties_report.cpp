/*
 * Formats file, directory and drive facts gathered by the caller into the Japanese report texts.
 * EntryReport, DriveReport and AllDrivesReport build their lines with Append for printf-style
 * formatting and AppendTime for time stamps. AppendCapacity writes the capacity block that both
 * drive reports share. All byte counts go through Grouped for digit grouping, and every line ends
 * in CR LF.
 */
#include "core/properties_report.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace properties_report {

namespace {

// The FILE_ATTRIBUTE_* bit values that EntryReport names.
constexpr uint32_t kReadOnly = 0x1, kHidden = 0x2, kSystem = 0x4, kDirectoryBit = 0x10, kArchive = 0x20,
                   kTemporary = 0x100, kCompressed = 0x800;

void Append(std::string* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(std::string* out, const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // vsnprintf returns the length the whole text would need, so a line over 1023 bytes is cut to
  // what fits in the buffer; a negative result, an encoding error, appends nothing.
  if (n > 0) out->append(line, static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1);
}

void AppendTime(std::string* out, const char* label, const Time& t) {
  *out += label;
  // An unrecorded time gets the fixed text in place of a date.
  if (!t.recorded) {
    *out += "記録無し\r\n";
    return;
  }
  Append(out, "%4u.%02u.%02u.  %2u:%02u:%02u.%03u\r\n", unsigned(t.year), unsigned(t.month), unsigned(t.day),
         unsigned(t.hour), unsigned(t.minute), unsigned(t.second), unsigned(t.millisecond));
}

// Label, file system and the capacity lines shared by the drive and all-drives reports.
void AppendCapacity(std::string* out, const DriveFacts& d, bool availableWhenPositive) {
  Append(out, "全容量　　　　　\t：%14s Byte\r\n", Grouped(d.total).c_str());
  Append(out, "空容量　　　　　\t：%14s Byte\r\n", Grouped(d.free).c_str());
  // The drive report shows the available line for any nonzero value; the all-drives summary shows
  // it only for a positive one.
  if (availableWhenPositive ? d.available > 0 : d.available != 0)
    Append(out, "ユーザー利用可能\t：%14s Byte\r\n", Grouped(d.available).c_str());
  // No capacity (a file system the free-space call cannot measure) counts as nothing used.
  const double used = d.total > 0 ? (1.0 - d.free / d.total) * 100.0 : 0.0;
  // With total 100 and free 25, used is (1 − 0.25)·100 = 75.0.
  Append(out, "使用率　　　　　\t： %5.1lf %%\r\n", used);
}

}  // namespace

std::string Grouped(double value) {
  // Negative values print as 0, and so does NaN, because it fails the comparison.
  if (!(value > 0)) value = 0;
  value = std::floor(value);
  const double g1 = std::floor(value / 1e9);
  const double g2 = std::floor(value / 1e6) - 1000 * g1;
  // Worked example: 1234567 gives g1 0, g2 1, g3 234 and g4 567, and the three-group branch prints
  // "1,234,567".
  const double g3 = std::floor(value / 1e3) - 1e6 * g1 - 1000 * g2;
  const double g4 = value - 1e9 * g1 - 1e6 * g2 - 1000 * g3;
  char text[64];
  // The first nonzero group is printed without padding; each following group is padded to three
  // digits.
  if (g1 > 0)
    std::snprintf(text, sizeof text, "%.0f,%03.0f,%03.0f,%03.0f", g1, g2, g3, g4);
  else if (g2 > 0)
    std::snprintf(text, sizeof text, "%.0f,%03.0f,%03.0f", g2, g3, g4);
  else if (g3 > 0)
    std::snprintf(text, sizeof text, "%.0f,%03.0f", g3, g4);
  else
    std::snprintf(text, sizeof text, "%.0f", g4);
  return text;
}

const char* DriveKindText(uint32_t kind) {
  switch (kind) {
    case 1: return "固定";
    case 2: return "ﾘﾑｰﾊﾞﾌﾞﾙ（交換可能）";
    case 4: return "ﾘﾓｰﾄ";
    case 8: return "CD-ROM";
    case 16: return "RAM ﾃﾞｨｽｸ";
    case 256: return "3.5\"FDD（交換可能）";
    case 512: return "5\"FDD（交換可能）";
    default: return "不明";
  }
}

std::string EntryReport(const EntryFacts& f) {
  std::string out;
  // A missing entry reports only the path that was asked for.
  if (!f.found) {
    out = "ﾌｧｲﾙが存在しません\r\nﾌｧｲﾙ 名：" + f.path + "\r\n";
    return out;
  }
  out += f.directory ? "ﾃﾞｨﾚｸﾄﾘ名  \t：" : "ﾌｧｲﾙ 名    \t：";
  out += f.name + "\r\n\r\n";
  if (!f.fullPath.empty()) out += "ﾌﾙﾊﾟｽ 名   \t：" + f.fullPath + "\r\n";
  if (!f.shortPath.empty()) out += "ﾌﾙﾊﾟｽ DOS名\t：" + f.shortPath + "\r\n";
  out += "\r\n属性       \t：";
  // The attribute words appear in this fixed order, not in bit order; when no listed bit is set,
  // the "none" word is written.
  const std::pair<uint32_t, const char*> words[] = {
      {kReadOnly, "書き込み禁止　"}, {kHidden, "隠し　"},    {kSystem, "ｼｽﾃﾑ　"},
      {kArchive, "ｱｰｶｲﾌﾞ　"},        {kTemporary, "ﾃﾝﾎﾟﾗﾘ　"}, {kCompressed, "圧縮　"},
      {kDirectoryBit, "ﾃﾞｨﾚｸﾄﾘ　"}};
  bool any = false;
  for (const auto& w : words) {
    if (!(f.attributes & w.first)) continue;
    out += w.second;
    any = true;
  }
  out += any ? "\r\n" : "なし\r\n";
  // A file shows its size; a directory shows the totals of the files below it, with the cluster
  // line only when that total is nonzero.
  if (!f.directory) {
    out += "ｻｲｽﾞ       \t：" + Grouped(f.size) + " byte\r\n";
  } else {
    Append(&out, "全ﾌｧｲﾙ数   \t：%lu 個\r\n", f.fileCount);
    out += "全ﾌｧｲﾙ容量 \t：" + Grouped(f.totalBytes) + " byte \r\n";
    if (f.clusterBytes != 0) out += "使用ｸﾗｽﾀ量\t：" + Grouped(f.clusterBytes) + " byte \r\n";
    out += "ﾄﾞﾗｲﾌﾞ全容量\t：" + Grouped(f.driveCapacity) + " byte \r\n";
  }
  out += "\r\n";
  AppendTime(&out, "作成日時   \t：", f.created);
  AppendTime(&out, "最終ｱｸｾｽ   \t：", f.accessed);
  AppendTime(&out, "最終書込   \t：", f.written);
  out += "\r\n追加情報：\r\n";
  bool added = false;
  // Extra lines are printed only for files, so a directory always gets the "  なし" line; a line
  // whose counts is false is printed but still lets "  なし" follow.
  if (!f.directory) {
    for (const ExtraLine& line : f.extras) {
      out += line.text + "\r\n";
      added = added || line.counts;
    }
  }
  if (!added) out += "  なし\r\n";
  return out;
}

std::string DriveReport(const DriveFacts& d) {
  std::string out;
  // Kind 0 marks an unconnected drive, and the report ends with its root.
  if (d.kind == 0) return "指定のﾄﾞﾗｲﾌﾞは接続されていません\r\nﾄﾞﾗｲﾌﾞ ：  " + d.root + "\r\n";
  out += "ﾄﾞﾗｲﾌﾞ \t\t： " + d.root + "\r\n\r\nﾄﾞﾗｲﾌﾞの種類 \t： " + DriveKindText(d.kind) + "\r\n";
  // A drive that is not ready reports only its root and its kind.
  if (!d.ready) return out;
  if (d.volume) {
    Append(&out, "ﾎﾞﾘｭｰﾑﾗﾍﾞﾙ \t：%s\r\n", d.label.c_str());
    Append(&out, "ﾌｧｲﾙｼｽﾃﾑ \t：%s\r\n", d.fileSystem.c_str());
    Append(&out, "ｼﾘｱﾙﾅﾝﾊﾞｰ \t：%lx\r\n", d.serial);
    Append(&out, "ﾌｧｲﾙ名の最大長 \t：%ld 文字\r\n", static_cast<long>(d.maxNameLength));
    out += "\r\n";
    const std::pair<unsigned long, const char*> capabilities[] = {
        {2, "ﾌｧｲﾙ収納時の大/小文字の区別\t："},
        {1, "ﾌｧｲﾙ参照時の大/小文字の区別\t："},
        {4, "Unicodeﾌｧｲﾙ名 \t\t\t："},
        {8, "ｱｸｾｽ制御ﾘｽﾄ \t\t\t："}};
    // Each capability bit prints as either supported or unsupported.
    for (const auto& c : capabilities) out += std::string(c.second) + ((d.flags & c.first) ? "対応\r\n" : "非対応\r\n");
  }
  out += "\r\n";
  // The cluster geometry is shown only when a sector size was obtained.
  if (d.bytesPerSector != 0) {
    Append(&out, "ｾｸﾀ当たりのﾊﾞｲﾄ数\t：%8lu Byte/Sector\r\n", d.bytesPerSector);
    Append(&out, "ｸﾗｽﾀ当たりのｾｸﾀ数\t：%8lu Sector/Cluster\r\n", d.sectorsPerCluster);
    Append(&out, "ｸﾗｽﾀ総数 \t\t：%8lu Cluster\r\n", d.totalClusters);
    Append(&out, "空ｸﾗｽﾀ数 \t\t：%8lu Cluster\r\n", d.freeClusters);
  }
  AppendCapacity(&out, d, false);
  return out;
}

std::string AllDrivesReport(const std::vector<DriveFacts>& drives) {
  std::string out;
  for (const DriveFacts& d : drives) {
    out += "\r\n" + d.root + "  = " + DriveKindText(d.kind) + "\r\n";
    // A drive without volume information gets only its root-and-kind line.
    if (!d.volume) continue;
    Append(&out, "ﾎﾞﾘｭｰﾑﾗﾍﾞﾙ \t：%s\r\n", d.label.c_str());
    Append(&out, "ﾌｧｲﾙｼｽﾃﾑ \t：%s\r\n", d.fileSystem.c_str());
    AppendCapacity(&out, d, true);
  }
  return out;
}

}  // namespace properties_report

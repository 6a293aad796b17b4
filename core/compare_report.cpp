/*
 * Builds the compare plug-in's report: a heading with both paths, then the "identical" line for
 * bits 0, or else one line per set bit in the order differ, File1, File2.
 */
#include "core/compare_report.h"

namespace compare_report {

std::string Text(std::string_view file1, std::string_view file2, unsigned bits) {
  std::string text = "ファイル内容の比較\r\n  File1 : " + std::string(file1) + "\r\n  File2 : " + std::string(file2) + "\r\n\r\n";
  if (bits == 0) return text + "２つのファイルの内容は一致しています\r\n";
  if (bits & kDiffer) text += "２つのファイルの内容は異なっています\r\n";
  if (bits & kFile1Unreadable) text += "File1 が読み込めません\r\n";
  if (bits & kFile2Unreadable) text += "File2 が読み込めません\r\n";
  return text;
}

}  // namespace compare_report

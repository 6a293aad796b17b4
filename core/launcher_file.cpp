/*
 * Reads and writes the two launcher text files as vectors of Entry. ParseLauncher checks the first
 * line against the headers. It then reads the current format through the recursive ReadLevel,
 * where an entry whose rest is "{" opens a group that a '}' line closes, or it reads the older
 * format as pairs of name and command lines. ParseNumbered fills nine slots. SplitEntryLine and
 * TakeCommand take each line apart, and Cut shortens the fields. FormatLauncher and FormatNumbered
 * write the current headers and, through WriteLevel, one CRLF-ended line per entry.
 */
#include "core/launcher_file.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>

#include "core/sjis.h"
#include "core/text_lines.h"

namespace launcher_file {

const char kLauncherHeader[] = "[TovakLauncherFile 5.0]";
const char kOldLauncherHeader[] = "[TovakLauncherFile 2.4]";
const char kNumberedHeader[] = "[TovakNumLauncherFile 5.0]";
const char kOldNumberedHeader[] = "[TovakNumLauncherFile 2.5]";

namespace {

constexpr size_t kNameMax = 1023, kFieldMax = 303;
constexpr int kNumberedSlots = 9;

std::string Cut(std::string_view text, size_t max) { return std::string(text.substr(0, sjis::CutLength(text, max))); }

// Only leading spaces and tabs go; trailing blanks stay, so ReadLevel's test for "{" fails on "{
// ".
std::string_view SkipBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// "dir|program|parameters" into the entry; the last text loses its final character (the ';').
void TakeCommand(std::string_view text, bool dropLast, Entry* e) {
  // Example: "C:\|a.exe|/x;" gives first 3 and second 9, so dir is "C:\", program "a.exe" and
  // parameters "/x;", and with dropLast the ';' leaves parameters. With no '|' the whole text is
  // the directory.
  const size_t first = sjis::Find(text, '|');
  const size_t second = first == std::string_view::npos ? std::string_view::npos : sjis::Find(text, '|', first + 1);
  std::string_view dir = text.substr(0, first), program, parameters;
  if (first != std::string_view::npos) program = text.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
  if (second != std::string_view::npos) parameters = text.substr(second + 1);
  std::string_view& last = second != std::string_view::npos ? parameters : first != std::string_view::npos ? program : dir;
  // Drops one byte when sjis::IsCharStart marks the final byte as a character start and two
  // otherwise, whatever that character is.
  if (dropLast && !last.empty()) last.remove_suffix(sjis::IsCharStart(last, last.size() - 1) ? 1 : 2);
  e->directory = Cut(dir, kFieldMax);
  e->program = Cut(program, kFieldMax);
  e->parameters = Cut(parameters, kFieldMax);
}

// "[name]=K flags rest": the name, key and flags (hexadecimal or decimal) and what follows.
bool SplitEntryLine(std::string_view line, bool hex, Entry* e, std::string* rest) {
  if (line.empty() || line[0] != '[') return false;
  size_t close = std::string_view::npos;
  // The scan steps by sjis::CharLen, and the first "]=" found ends the name, so a name may hold
  // ']' only where '=' does not follow it.
  for (size_t i = 1; i + 1 < line.size(); i += sjis::CharLen(line, i))
    if (line[i] == ']' && line[i + 1] == '=') {
      close = i;
      break;
    }
  if (close == std::string_view::npos) return false;
  e->name = Cut(line.substr(1, close - 1), kNameMax);
  std::string_view after = line.substr(close + 2);
  if (after.empty()) return false;
  e->key = after[0];
  after.remove_prefix(1);
  const std::string number(SkipBlanks(after));
  char* end = nullptr;
  // Example: "[Memo]=N 1f C:\|notepad.exe|;" read as hex gives name "Memo", key 'N', flags 31 and
  // rest "C:\|notepad.exe|;". With no digits, flags is 0 and rest is all the text after the key.
  e->flags = static_cast<uint32_t>(std::strtoul(number.c_str(), &end, hex ? 16 : 10));
  *rest = std::string(SkipBlanks(std::string_view(number).substr(static_cast<size_t>(end - number.c_str()))));
  return true;
}

// The current format: entries and groups up to the end or the first line of no known form.
size_t ReadLevel(const std::vector<std::string_view>& lines, size_t i, std::vector<Entry>* out, bool* stop) {
  // stop is shared by every level of the recursion, so a bad line inside a group ends the read and
  // each caller returns at once.
  while (i < lines.size() && !*stop) {
    const std::string_view line = SkipBlanks(lines[i]);
    // A '}' closes this level and the index past it is returned; at the top level ParseLauncher
    // simply calls again, so a stray '}' is skipped.
    if (!line.empty() && line[0] == '}') return i + 1;
    Entry e;
    std::string rest;
    if (!SplitEntryLine(line, true, &e, &rest)) {
      *stop = true;
      return i;
    }
    if (rest == "{") {
      e.group = true;
      i = ReadLevel(lines, i + 1, &e.children, stop);
    } else {
      TakeCommand(rest, true, &e);
      ++i;
    }
    out->push_back(std::move(e));
  }
  return i;
}

void WriteLevel(const std::vector<Entry>& entries, int depth, std::string* out) {
  const std::string indent(static_cast<size_t>(depth) * 2, ' ');
  for (const Entry& e : entries) {
    char head[32];
    // Example: key 'N' with flags 31 gives "]=N 1f ". A zero key is written as '*', and the flags
    // go in hexadecimal because ReadLevel reads them that way.
    std::snprintf(head, sizeof head, "]=%c %x ", e.key ? e.key : '*', static_cast<unsigned>(e.flags));
    *out += indent + "[" + e.name + head;
    if (e.group) {
      *out += "{\r\n";
      WriteLevel(e.children, depth + 1, out);
      *out += indent + "}\r\n";
    } else {
      *out += e.directory + "|" + e.program + "|" + e.parameters + ";\r\n";
    }
  }
}

Entry Program(const char* name, const char* program, const char* parameters, char key) {
  Entry e;
  e.name = name;
  e.program = program;
  e.parameters = parameters;
  e.key = key;
  return e;
}

}  // namespace

Parse ParseLauncher(std::string_view bytes, std::vector<Entry>* entries) {
  entries->clear();
  const std::vector<std::string_view> lines = text_lines::All(bytes);
  if (lines.empty()) return Parse::kUnknownHeader;
  if (lines[0] == kLauncherHeader) {
    bool stop = false;
    size_t i = 1;
    while (i < lines.size() && !stop) i = ReadLevel(lines, i, entries, &stop);
    // The result is kOk even when reading stopped at a bad line; the entries before that line are
    // kept.
    return Parse::kOk;
  }
  if (lines[0] != kOldLauncherHeader) return Parse::kUnknownHeader;
  // The older format: "name=K<decimal flags>", then "dir|program|parameters".
  for (size_t i = 1; i + 1 < lines.size(); i += 2) {
    const std::string_view head = lines[i];
    const size_t equals = sjis::Find(head, '=');
    if (equals == std::string_view::npos || equals + 1 >= head.size()) break;
    Entry e;
    e.name = Cut(head.substr(0, equals), kNameMax);
    e.key = head[equals + 1];
    e.flags = static_cast<uint32_t>(std::strtoul(std::string(head.substr(equals + 2)).c_str(), nullptr, 10));
    TakeCommand(lines[i + 1], false, &e);
    entries->push_back(std::move(e));
  }
  return Parse::kOk;
}

std::string FormatLauncher(const std::vector<Entry>& entries) {
  std::string out = std::string(kLauncherHeader) + "\r\n";
  WriteLevel(entries, 0, &out);
  return out;
}

Parse ParseNumbered(std::string_view bytes, std::vector<Entry>* slots) {
  // Every slot starts as a default Entry, so missing lines, and all lines after a bad one, leave
  // empty slots.
  slots->assign(kNumberedSlots, Entry());
  const std::vector<std::string_view> lines = text_lines::All(bytes);
  if (lines.empty()) return Parse::kUnknownHeader;
  const bool current = lines[0] == kNumberedHeader;
  if (!current && lines[0] != kOldNumberedHeader) return Parse::kUnknownHeader;
  for (int slot = 0; slot < kNumberedSlots && slot + 1 < static_cast<int>(lines.size()); ++slot) {
    Entry e;
    std::string rest;
    if (!SplitEntryLine(SkipBlanks(lines[slot + 1]), current, &e, &rest)) break;
    TakeCommand(rest, true, &e);
    (*slots)[slot] = e;
  }
  return Parse::kOk;
}

std::string FormatNumbered(const std::vector<Entry>& slots) {
  std::string out = std::string(kNumberedHeader) + "\r\n";
  // Only the first nine slots are written, and fewer are padded; three slots, for example, give
  // six more lines of "[]=* 0 ||;".
  std::vector<Entry> nine(slots.begin(), slots.begin() + std::min<size_t>(slots.size(), kNumberedSlots));
  nine.resize(kNumberedSlots);
  for (Entry& e : nine) e.group = false;
  WriteLevel(nine, 0, &out);
  return out;
}

std::vector<Entry> DefaultLauncher() {
  std::vector<Entry> entries = {
      Program("DOS窓 (Win95)", "dosprmpt.pif", "", 'D'),
      Program("DOS窓 (WinNT)", "cmd.exe", "", '*'),
      Program("エクスプローラ", "explorer", "/e, $P", 'E'),
  };
  Entry accessories;
  accessories.name = "アクセサリ";
  accessories.key = 'A';
  accessories.group = true;
  accessories.children = {Program("メモ帳", "notepad.exe", "", 'N'), Program("電卓", "calc.exe", "", 'M'),
                          Program("ペイント", "pbrush.exe", "", 'P'), Program("コントロールパネル", "control.exe", "", 'C')};
  entries.push_back(accessories);
  Entry panel;
  panel.name = "コントロールパネル";
  panel.key = 'P';
  panel.group = true;
  const char* const applets[][2] = {
      {"アプリケーションの追加と削除", "APPWIZ.CPL"}, {"インターネットオプション", "INETCPL.CPL"},
      {"キーボード", "MAIN.CPL,キーボード"},        {"ゲームオプション", "JOY.CPL"},
      {"サウンドとマルチメディア", "MMSYS.CPL"},     {"システムのプロパティ", "SYSDM.CPL"},
      {"ハードウェアの追加と削除", "hdwwiz.cpl"},    {"マウスのプロパティ", "MAIN.CPL"},
      {"ユーザー補助", "ACCESS.CPL"},               {"画面", "DESK.CPL"},
      {"自動更新", "WUAUCPL.CPL"},                  {"地域のオプション", "INTL.CPL"},
      {"電源オプション", "POWERCFG.CPL"},           {"電話とモデムのオプション", "MODEM.CPL"},
      {"日付と時刻のプロパティ", "TIMEDATE.CPL"},   {"PC カード", "MAIN.CPL,PC カード (PCMCIA)"},
  };
  // Each applet becomes control.exe with the applet's own argument as its parameters and key '*'.
  for (const auto& a : applets) panel.children.push_back(Program(a[0], "control.exe", a[1], '*'));
  entries.push_back(panel);
  return entries;
}

}  // namespace launcher_file

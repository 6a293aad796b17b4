// The ISH text form: binary files come back byte for byte, and every kind of damage a text
// channel does (a changed character, a lost, doubled or swapped line, a cut end) is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ish_text.h"

namespace {

// Encodes data under a fixed name and DOS date-time; the header size is the data's length, so a
// test varies only the body.
std::string EncodeText(const std::string& data, const std::string& name = "DATA.BIN") {
  ish::FileInfo info;
  info.name = name;
  info.size = data.size();
  info.dosDateTime = 0x5A216B3Cu;
  bytes::ViewSource in(data);
  std::string text;
  bytes::StringSink out(&text);
  EXPECT_TRUE(ish::Encode(info, in, out));
  return text;
}

// Stops with the header's result when it is not kOk; the body is decoded from the same LineReader,
// so decoding goes on from the line after the header. Passing info lets a test see the parsed
// header.
ish::Result DecodeText(const std::string& text, std::string* data, ish::FileInfo* info = nullptr) {
  bytes::ViewSource in(text);
  ish::LineReader lines(in);
  ish::FileInfo own;
  ish::FileInfo* header = info ? info : &own;
  const ish::Result r = ish::ReadHeader(lines, header);
  if (r != ish::Result::kOk) return r;
  bytes::StringSink out(data);
  return ish::DecodeBody(lines, *header, out);
}

// Yields repeat blocks of all 256 byte values, each XORed with r * 37 so that later blocks differ;
// block 1 starts at 0 ^ 37 = 37.
std::string AllByteValues(size_t repeat) {
  std::string data;
  for (size_t r = 0; r < repeat; ++r)
    for (int b = 0; b < 256; ++b) data += char(b ^ int(r * 37));
  return data;
}

// Each piece keeps its own line feed, so Join gives back the text exactly.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end + 1 - at));
    at = end + 1;
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l;
  return text;
}

TEST(IshText, BinaryDataOfEverySizeAroundTheLineComesBack) {
  const std::string all = AllByteValues(3);
  // Sizes on either side of 48 and 96, the empty case and the whole 768-byte sample check that the
  // data, the header size, the name and the date-time all come back.
  for (size_t size : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(47), size_t(48), size_t(49), size_t(96),
                      size_t(256), all.size()}) {
    SCOPED_TRACE(size);
    const std::string data = all.substr(0, size);
    std::string back;
    ish::FileInfo info;
    ASSERT_EQ(ish::Result::kOk, DecodeText(EncodeText(data), &back, &info));
    EXPECT_EQ(data, back);
    EXPECT_EQ("DATA.BIN", info.name);
    EXPECT_EQ(size, info.size);
    EXPECT_EQ(0x5A216B3Cu, info.dosDateTime);
  }
}

TEST(IshText, TheTextIsPrintableAsciiInShortLines) {
  const std::string text = EncodeText(AllByteValues(2));
  for (const std::string& line : Lines(text)) {
    EXPECT_LE(line.size(), 80u) << line;
    // The last two characters are the CR LF checked below; everything before them must be
    // printable ASCII from 0x20 to 0x7E.
    for (size_t i = 0; i + 2 < line.size(); ++i) EXPECT_TRUE(line[i] >= 0x20 && line[i] < 0x7F) << line;
    EXPECT_EQ("\r\n", line.substr(line.size() - 2));
  }
}

TEST(IshText, ShiftJisNameIsKeptAndTextAroundItIsIgnored) {
  const std::string name = "\x95\x5C\x8E\xA6.LZH";  // a trail byte 0x5C inside the name
  const std::string data = AllByteValues(1);
  // Mail lines before the encoded block and a signature after it must not disturb decoding or the
  // name.
  std::string text = "From: someone\nSubject: a file\n\n" + EncodeText(data, name) + "-- \nsigned\n";
  std::string back;
  ish::FileInfo info;
  ASSERT_EQ(ish::Result::kOk, DecodeText(text, &back, &info));
  EXPECT_EQ(name, info.name);
  EXPECT_EQ(data, back);
}

TEST(IshText, LineFeedsAloneAndTrailingBlanksAreTaken) {
  std::string text;
  for (std::string line : Lines(EncodeText(AllByteValues(1)))) {
    // Removes the CR LF and writes two blanks and a bare LF in its place, so the decoder must
    // accept both line endings and trailing blanks.
    line.resize(line.size() - 2);
    text += line + "  \n";
  }
  std::string back;
  ASSERT_EQ(ish::Result::kOk, DecodeText(text, &back));
  EXPECT_EQ(AllByteValues(1), back);
}

// Every character of the data lines changed to another character of the form is caught.
TEST(IshText, EveryChangedCharacterIsRefused) {
  const std::string text = EncodeText(AllByteValues(1).substr(0, 100));
  // Only characters after the header line are damaged; line ends and blanks are skipped, since the
  // test above shows the decoder tolerates blanks.
  const size_t bodyStart = text.find('\n') + 1;
  // Four replacements from different character classes, each tried only where it differs from the
  // original.
  const std::string replacements = "0Az-";
  for (size_t i = bodyStart; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n' || text[i] == ' ') continue;
    for (char r : replacements) {
      if (r == text[i]) continue;
      std::string damaged = text;
      damaged[i] = r;
      std::string back;
      EXPECT_NE(ish::Result::kOk, DecodeText(damaged, &back)) << "position " << i;
    }
  }
}

TEST(IshText, EverySingleBitFlipIsRefused) {
  const std::string text = EncodeText(AllByteValues(1));
  const size_t bodyStart = text.find('\n') + 1;
  // Every seventh character after the header, with each of its eight bits flipped, keeps the run
  // short.
  for (size_t i = bodyStart; i < text.size(); i += 7) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string damaged = text;
      damaged[i] = char(damaged[i] ^ (1 << bit));
      std::string back;
      const ish::Result r = DecodeText(damaged, &back);
      // A flip that turns a line end into another byte or a blank into a tab may still read
      // as the same lines; any other flip must be refused.
      const char was = text[i], now = damaged[i];
      if ((was == '\r' || was == ' ') && (now == '\t' || now == ' ' || now == '\r')) continue;
      EXPECT_NE(ish::Result::kOk, r) << "position " << i << " bit " << bit;
    }
  }
}

TEST(IshText, LostDoubledSwappedAndCutLinesAreRefused) {
  const std::vector<std::string> lines = Lines(EncodeText(AllByteValues(1)));
  ASSERT_GE(lines.size(), 5u);
  struct Case {
    const char* what;
    std::vector<std::string> lines;
  };
  std::vector<Case> cases;
  // drop starts at 1, so the header line is kept and each lost line is a body or trailer line.
  for (size_t drop = 1; drop < lines.size(); ++drop) {
    std::vector<std::string> l = lines;
    l.erase(l.begin() + long(drop));
    cases.push_back({"a line lost", l});
  }
  {
    std::vector<std::string> l = lines;
    l.insert(l.begin() + 2, lines[2]);
    cases.push_back({"a line doubled", l});
  }
  {
    std::vector<std::string> l = lines;
    std::swap(l[1], l[2]);
    cases.push_back({"two lines swapped", l});
  }
  const std::string whole = Join(lines);
  // Cuts start four bytes short of the end and step back 13 at a time; the check before the
  // decrement ends the loop before cut, a size_t, could wrap below zero.
  for (size_t cut = whole.size() - 4; cut > 0; cut -= 13) {
    std::string back;
    EXPECT_NE(ish::Result::kOk, DecodeText(whole.substr(0, cut), &back)) << "cut at " << cut;
    if (cut < 13) break;
  }
  for (const Case& c : cases) {
    std::string back;
    EXPECT_NE(ish::Result::kOk, DecodeText(Join(c.lines), &back)) << c.what;
  }
}

TEST(IshText, TextWithoutAHeaderIsNotOfTheForm) {
  std::string back;
  EXPECT_EQ(ish::Result::kNoHeader, DecodeText("", &back));
  EXPECT_EQ(ish::Result::kNoHeader, DecodeText("just some text\r\nand more\r\n", &back));
  // The header text is buried at the end of a 5000-character line rather than starting a line, and
  // is still reported as no header.
  EXPECT_EQ(ish::Result::kNoHeader, DecodeText(std::string(5000, 'x') + "<<<tovak-ish>>> 1 00000000 A\r\n", &back));
}

TEST(IshText, HeadersThatNameAPlaceOutsideTheDirectoryAreRefused) {
  const char* const kNames[] = {"..\\evil.exe", "sub\\file", "a/b", "C:x", "..", ".", "trail.", "bad\x01name",
                                "half\x81", "CON", "nul.txt", "Com1",
                                "LPT9.ish"};
  for (const char* name : kNames) {
    EXPECT_FALSE(ish::IsPlainName(name)) << name;
    // A minimal text with size 0 and no body lines, so the name is the only thing that can be
    // refused.
    std::string text = "<<<tovak-ish>>> 0 00000000 " + std::string(name) + "\r\n<<<end>>> 00000000\r\n";
    std::string back;
    EXPECT_EQ(ish::Result::kBadName, DecodeText(text, &back)) << name;
  }
}

TEST(IshText, NamesNearDeviceNamesArePlain) {
  // Names that only resemble device names, or that hold a blank or a 0x5C trail byte, are plain;
  // that trail byte must not be read as a backslash.
  for (const char* name : {"CONFIG.SYS", "COM10", "LPT0", "nul_", "a b.txt", "\x95\x5C\x8E\xA6.LZH"})
    EXPECT_TRUE(ish::IsPlainName(name)) << name;
}

TEST(IshText, AHeaderThatCannotBeReadIsRefused) {
  // A size that is not a number, a seven-digit field where eight are expected, a size too large
  // for 64 bits, and a header missing fields each give kBadLine.
  const char* const kHeaders[] = {"<<<tovak-ish>>> x 00000000 A", "<<<tovak-ish>>> 1 0000000 A",
                                  "<<<tovak-ish>>> 99999999999999999999 00000000 A", "<<<tovak-ish>>> 1"};
  for (const char* header : kHeaders) {
    std::string back;
    EXPECT_EQ(ish::Result::kBadLine, DecodeText(std::string(header) + "\r\n", &back)) << header;
  }
}

TEST(IshText, ASizeThatDoesNotMatchTheDataIsRefused) {
  std::string text = EncodeText("abcdef");
  std::string longer = text, shorter = text;
  // " 6 " is the header's size field for the six-byte data; raising or lowering it by one must
  // give kBadLength.
  longer.replace(longer.find(" 6 "), 3, " 7 ");
  shorter.replace(shorter.find(" 6 "), 3, " 5 ");
  std::string back;
  EXPECT_EQ(ish::Result::kBadLength, DecodeText(longer, &back));
  // Emptied so that the second decode starts from a blank sink.
  back.clear();
  EXPECT_EQ(ish::Result::kBadLength, DecodeText(shorter, &back));
}

TEST(IshText, AWrongTrailerIsRefused) {
  std::string text = EncodeText("abcdef");
  const size_t at = text.find("<<<end>>> ") + 10;
  // Changes the first digit after the trailer tag, which the decoder checks as the CRC.
  text[at] = text[at] == '0' ? '1' : '0';
  std::string back;
  EXPECT_EQ(ish::Result::kBadCrc, DecodeText(text, &back));
}

TEST(IshText, TheTextFileIsNamedAfterTheFile) {
  const struct {
    const char* file;
    const char* text;
  } kCases[] = {{"PROG.LZH", "PROG.ish"}, {"README", "README.ish"}, {"a.b.c", "a.b.ish"}, {".hidden", ".hidden.ish"},
                {"\x95\x5C.TXT", "\x95\x5C.ish"}};
  for (const auto& c : kCases) EXPECT_EQ(c.text, ish::TextFileName(c.file)) << c.file;
}

TEST(IshText, EncodingFailsWhenTheSourceEndsEarly) {
  ish::FileInfo info;
  info.name = "X";
  // The header promises 100 bytes but the source holds five, so Encode returns false.
  info.size = 100;
  bytes::ViewSource in("short");
  std::string text;
  bytes::StringSink out(&text);
  EXPECT_FALSE(ish::Encode(info, in, out));
}

}  // namespace

/*
 * Builds RAR 4 and RAR 5 archive images in memory from a list of members, for tests to read back.
 * Each writer emits a signature, then a main header, then one header per member with its content
 * bytes right after it, then a closing header. Block4 and Header5 wrap raw header bytes with their
 * checksum, and for RAR 5 also a length. PutLe writes little-endian integers, PutNumber writes RAR
 * 5's variable-length numbers and DosDateTime gives RAR 4's timestamps.
 */
#include "tests/support/rar_writer.h"

#include "core/crc32.h"

namespace test_support {

namespace {

void PutLe(std::string* out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(char((v >> (8 * i)) & 0xFF));
}

// Seven bits go into each byte, lowest group first, and every byte but the last has its high bit
// set: 300 gives 0xAC then 0x02, and 0 gives a single 0x00.
void PutNumber(std::string* out, uint64_t v) {
  do {
    const unsigned char low = v & 0x7F;
    v >>= 7;
    out->push_back(char(v ? low | 0x80 : low));
  } while (v);
}

// The DOS date (high half) and time (low half) of a time taken as UTC.
uint32_t DosDateTime(uint32_t unixTime) {
  // For the default 1262304000: days 14610, z 734078, era 5, doe 3593, yoe 9, doy 306, mp 10, so
  // day 1, month 1 and year 2010, and date is (30 << 9) | (1 << 5) | 1. Seconds are stored halved.
  const uint32_t days = unixTime / 86400, secs = unixTime % 86400;
  // Civil date from days since 1970 (proleptic Gregorian).
  const uint32_t z = days + 719468, era = z / 146097, doe = z - era * 146097;
  const uint32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const uint32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
  const uint32_t day = doy - (153 * mp + 2) / 5 + 1, month = mp < 10 ? mp + 3 : mp - 9;
  const uint32_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  const uint32_t date = ((year - 1980) << 9) | (month << 5) | day;
  const uint32_t time = ((secs / 3600) << 11) | (((secs / 60) % 60) << 5) | ((secs % 60) / 2);
  return (date << 16) | time;
}

// A RAR 4 block: its CRC-16 part before the rest of the header.
std::string Block4(const std::string& afterCrc) {
  std::string b;
  // The 16-bit check is the low half of the CRC-32 of everything after it.
  PutLe(&b, crc32::Update(0, afterCrc.data(), afterCrc.size()) & 0xFFFF, 2);
  return b + afterCrc;
}

// A RAR 5 header: CRC-32 and size before its fields.
std::string Header5(const std::string& fields) {
  std::string sized;
  PutNumber(&sized, fields.size());
  sized += fields;
  std::string h;
  PutLe(&h, crc32::Update(0, sized.data(), sized.size()), 4);
  return h + sized;
}

}  // namespace

std::string WriteRar4(const std::vector<RarMember>& members) {
  std::string out("Rar!\x1A\x07\x00", 7);
  std::string main;
  main.push_back(char(0x73));
  PutLe(&main, 0, 2);
  // The size counts the whole block with its check: 1 + 2 + 2 + 6 bytes here plus 2 for the check
  // gives 13. The member's 32 and the end block's 7 are summed the same way.
  PutLe(&main, 13, 2);
  PutLe(&main, 0, 6);
  out += Block4(main);
  for (const RarMember& m : members) {
    std::string h;
    h.push_back(char(0x74));
    PutLe(&h, 0x8000 | (m.directory ? 0xE0 : 0), 2);
    PutLe(&h, 32 + m.name.size(), 2);
    PutLe(&h, m.content.size(), 4);  // packed size
    // For a compressed member the unpacked size is stated as twice the content's length; the
    // content itself is written unchanged.
    PutLe(&h, m.compressed ? m.content.size() * 2 : m.content.size(), 4);
    h.push_back(2);  // made on Windows
    PutLe(&h, m.directory ? 0 : crc32::Update(0, m.content.data(), m.content.size()), 4);
    PutLe(&h, DosDateTime(m.unixTime), 4);
    h.push_back(m.directory ? 20 : 29);
    h.push_back(char(m.compressed ? 0x33 : 0x30));
    PutLe(&h, m.name.size(), 2);
    PutLe(&h, m.directory ? 0x10 : 0x20, 4);
    h += m.name;
    out += Block4(h) + m.content;
  }
  std::string end;
  end.push_back(char(0x7B));
  PutLe(&end, 0x4000, 2);
  PutLe(&end, 7, 2);
  return out + Block4(end);
}

std::string WriteRar5(const std::vector<RarMember>& members) {
  std::string out("Rar!\x1A\x07\x01\x00", 8);
  out += Header5(std::string("\x01\x00\x00", 3));  // main header, no flags
  for (const RarMember& m : members) {
    std::string f;
    PutNumber(&f, 2);     // file header
    PutNumber(&f, 0x02);  // has data
    PutNumber(&f, m.content.size());
    // The 0x04 bit is set exactly for the members whose CRC is written below.
    PutNumber(&f, (m.directory ? 0x01 : 0) | 0x02 | (m.directory ? 0 : 0x04));
    PutNumber(&f, m.compressed ? m.content.size() * 2 : m.content.size());
    PutNumber(&f, m.directory ? 0x10 : 0x20);
    PutLe(&f, m.unixTime, 4);
    if (!m.directory) PutLe(&f, crc32::Update(0, m.content.data(), m.content.size()), 4);
    // 3 << 7 is 384, which PutNumber writes as two bytes, 0x80 then 0x03.
    PutNumber(&f, m.compressed ? (3u << 7) : 0);  // method in bits 7-9 (0: stored)
    PutNumber(&f, 0);  // made on Windows
    PutNumber(&f, m.name.size());
    f += m.name;
    out += Header5(f) + m.content;
  }
  return out + Header5(std::string("\x05\x00\x00", 3));
}

}  // namespace test_support

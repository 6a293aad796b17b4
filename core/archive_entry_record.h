// The per-entry record the archiver libraries fill in FindFirst and FindNext, laid out as
// they publish it.
#pragma once
#include <cstddef>
#include <cstdint>

struct ArchiveEntryRecord {
  static constexpr size_t kNameSize = 513;
  uint32_t originalSize;
  uint32_t compressedSize;
  uint32_t crc;
  uint32_t flag;
  uint32_t osType;
  uint16_t ratio;  // compressed / original in tenths of a percent
  uint16_t dosDate;
  uint16_t dosTime;
  char fileName[kNameSize];
  char padding[3];
  char attribute[8];
  char method[8];
};

static_assert(offsetof(ArchiveEntryRecord, originalSize) == 0, "record layout");
static_assert(offsetof(ArchiveEntryRecord, compressedSize) == 4, "record layout");
static_assert(offsetof(ArchiveEntryRecord, crc) == 8, "record layout");
static_assert(offsetof(ArchiveEntryRecord, flag) == 12, "record layout");
static_assert(offsetof(ArchiveEntryRecord, osType) == 16, "record layout");
static_assert(offsetof(ArchiveEntryRecord, ratio) == 20, "record layout");
static_assert(offsetof(ArchiveEntryRecord, dosDate) == 22, "record layout");
static_assert(offsetof(ArchiveEntryRecord, dosTime) == 24, "record layout");
static_assert(offsetof(ArchiveEntryRecord, fileName) == 26, "record layout");
static_assert(offsetof(ArchiveEntryRecord, attribute) == 542, "record layout");
static_assert(offsetof(ArchiveEntryRecord, method) == 550, "record layout");
static_assert(sizeof(ArchiveEntryRecord) == 560, "record layout");  // padded to its 4-byte alignment

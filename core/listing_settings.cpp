/*
 * Converts between the settings record and the sort, classify and display values a listing uses.
 * Tables of member pointers name the twelve user-group fields, the twelve user extension lists and
 * the archive-format lists. Each set is then read or written in one loop, with the table index as
 * the group or format number.
 */
#include "core/listing_settings.h"

#include "core/settings_record.h"

namespace {

using GroupField = int32_t Settings::*;
// Entry k is the field of user group k + 1, matching index k of the user arrays in
// SortGroupSettings and ClassifyOptions.
const GroupField kUserGroups[12] = {&Settings::SortUser01, &Settings::SortUser02, &Settings::SortUser03,
                                    &Settings::SortUser04, &Settings::SortUser05, &Settings::SortUser06,
                                    &Settings::SortUser07, &Settings::SortUser08, &Settings::SortUser09,
                                    &Settings::SortUser10, &Settings::SortUser11, &Settings::SortUser12};
using TextField = char (Settings::*)[261];
const TextField kUserLists[12] = {&Settings::SortUserS01, &Settings::SortUserS02, &Settings::SortUserS03,
                                  &Settings::SortUserS04, &Settings::SortUserS05, &Settings::SortUserS06,
                                  &Settings::SortUserS07, &Settings::SortUserS08, &Settings::SortUserS09,
                                  &Settings::SortUserS10, &Settings::SortUserS11, &Settings::SortUserS12};
using ArchiveField = char (Settings::*)[260];
const ArchiveField kArchiveLists[ClassifyOptions::kArchiveFormats] = {
    &Settings::Ext_Lha, &Settings::Ext_Zip, &Settings::Ext_Arj,
    &Settings::Ext_Tar, &Settings::Ext_Cab, &Settings::Ext_Rar};

}  // namespace

SortGroupSettings GroupSettingsOf(const Settings& s) {
  SortGroupSettings g;
  g.direc = s.SortDirec;
  g.system = s.SortSystem;
  g.hidden = s.SortHidden;
  g.rdOnly = s.SortRDOnly;
  g.packed = s.SortPacked;
  g.log = s.SortLog;
  g.exe = s.SortExe;
  for (int k = 0; k < 12; ++k) g.user[k] = s.*kUserGroups[k];
  return g;
}

SortOptions SortOptionsOf(const Settings& s) {
  SortOptions o;
  // Any stored type outside SortByName … SortNone is read as SortByName.
  o.sortType = (s.SortType >= SortByName && s.SortType <= SortNone) ? s.SortType : SortByName;
  o.descending = s.SortOrder != 0;
  o.sortListFull = s.SortLogFull != 0;
  o.groupByAttributes = s.SortFileAtr != 0;
  o.dirTop = s.SortDirTop != 0;
  // The group order is rebuilt from the per-group settings; StoreSortOptions does the reverse
  // through SettingsFromGroups.
  GroupsFromSettings(GroupSettingsOf(s), &o.groupFirst, &o.groupLast);
  return o;
}

void StoreSortOptions(Settings* s, const SortOptions& o) {
  s->SortType = o.sortType;
  s->SortOrder = o.descending ? 1 : 0;
  s->SortLogFull = o.sortListFull ? 1 : 0;
  s->SortFileAtr = o.groupByAttributes ? 1 : 0;
  s->SortDirTop = o.dirTop ? 1 : 0;
  const SortGroupSettings g = SettingsFromGroups(o.groupFirst, o.groupLast);
  s->SortDirec = g.direc;
  s->SortSystem = g.system;
  s->SortHidden = g.hidden;
  s->SortRDOnly = g.rdOnly;
  s->SortPacked = g.packed;
  s->SortLog = g.log;
  s->SortExe = g.exe;
  for (int k = 0; k < 12; ++k) s->*kUserGroups[k] = g.user[k];
}

ClassifyOptions ClassifyOptionsOf(const Settings& s) {
  ClassifyOptions c;
  // Each list is taken from its fixed-size text field in the record.
  for (int f = 0; f < ClassifyOptions::kArchiveFormats; ++f) c.archiveExtensions[f] = s.*kArchiveLists[f];
  c.execExtensions = s.SortExecStr;
  for (int k = 0; k < 12; ++k) c.userExtensions[k] = s.*kUserLists[k];
  return c;
}

uint32_t ShowItemsFromSettings(const Settings& s, bool userCommand) {
  static const struct { uint8_t Settings::*flag; uint32_t bit; } kItems[] = {
      {&Settings::FileSize, 0x2},   {&Settings::FileAttr, 0x4},   {&Settings::FileDate, 0x10},
      {&Settings::FileTime, 0x20},  {&Settings::FileDateC, 0x40}, {&Settings::FileTimeC, 0x80},
      {&Settings::FileDateA, 0x100}, {&Settings::FileTimeA, 0x200}};
  // The name item 0x1 is always present.
  uint32_t items = 0x1;
  for (const auto& i : kItems)
    if (s.*i.flag) items |= i.bit;
  // FilePrec adds its bits on top of the single item flags set above.
  if (s.FilePrec) items |= userCommand ? 0x3F7u : 0x1000u;
  return items;
}

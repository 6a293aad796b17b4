/*
 * Reads an ARJ archive's member headers in one pass, stepping over each member's data with
 * FileSource::Skip, and turns a member's stored time into a FILETIME or a DOS date and time.
 * ModifiedTime reads the stamp either as a packed local DOS date and time or as Unix seconds, as
 * TimeIsUnix tells, and DosModified builds on it.
 */
#include "standins/unarj32j/arj_members.h"

#include "standins/archive_io/member_choice.h"
#include "standins/unlha32/file_stream.h"

namespace unarj32j {

bool ReadMembers(const std::string& path, std::vector<arj::Member>* members) {
  unlha32::FileSource in(path);
  arj::Member m;
  if (!in.IsOpen() || !arj::ReadMainHeader(in, &m)) return false;
  for (;;) {
    switch (arj::ReadMemberHeader(in, &m)) {
      case arj::HeaderResult::kEnd:
        return true;
      case arj::HeaderResult::kDamaged:
        return false;
      case arj::HeaderResult::kMember:
        // Skip fails when the compressed size would pass the end of the file, so a damaged size
        // ends the read with false instead of looping.
        if (!in.Skip(m.compressedSize)) return false;
        members->push_back(m);
        break;
    }
  }
}

FILETIME ModifiedTime(const arj::Member& member) {
  if (!member.TimeIsUnix()) return archive_io::FromLocalDosTime(WORD(member.modified >> 16), WORD(member.modified));
  // Seconds since 1970 become 100-ns ticks since 1601, the offset being the tick count at 1970;
  // e.g. 1 second gives 116444736010000000.
  const uint64_t t = uint64_t(member.modified) * 10000000ULL + 116444736000000000ULL;
  FILETIME ft;
  ft.dwLowDateTime = DWORD(t);
  ft.dwHighDateTime = DWORD(t >> 32);
  return ft;
}

void DosModified(const arj::Member& member, WORD* date, WORD* time) {
  *date = WORD(member.modified >> 16);
  *time = WORD(member.modified);
  if (!member.TimeIsUnix()) return;
  const FILETIME utc = ModifiedTime(member);
  FILETIME local;
  // Unix seconds are UTC, so they are made local before packing; any failed conversion leaves date
  // and time 0.
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToDosDateTime(&local, date, time)) *date = *time = 0;
}

}  // namespace unarj32j

#include "standins/unrar32/rar_members.h"

#include "standins/archive_io/archive_files.h"
#include "standins/archive_io/zip_names.h"

namespace unrar32 {

bool ReadMembers(const char* path, std::vector<rar::Member>* members) {
  if (!path) return false;
  archive_io::FileSource source(path);
  return source.IsOpen() && rar::ReadMembers(source, members);
}

std::string ShiftJisName(const rar::Member& member) {
  return member.utf8 ? archive_io::Utf8ToShiftJis(member.name) : member.name;
}

FILETIME MemberTime(const rar::Member& member) {
  FILETIME ft{};
  if (member.hasUnixTime) {
    const uint64_t t = uint64_t(member.unixTime) * 10000000ULL + 116444736000000000ULL;
    ft.dwLowDateTime = DWORD(t);
    ft.dwHighDateTime = DWORD(t >> 32);
    return ft;
  }
  FILETIME local;
  if (DosDateTimeToFileTime(WORD(member.dosDateTime >> 16), WORD(member.dosDateTime), &local))
    LocalFileTimeToFileTime(&local, &ft);
  return ft;
}

}  // namespace unrar32

#include "standins/unrar32/rar_members.h"

#include "core/rar_format.h"
#include "standins/archive_io/archive_files.h"

namespace unrar32 {

bool ReadHeaders(const std::string& path, std::vector<rar::Member>* members) {
  members->clear();
  std::vector<std::vector<rar::Member>> volumes;
  for (const std::string& volume : archive_io::ArchiveVolumes(archive_io::LibraryFormat::kRar, path)) {
    archive_io::FileSource source(volume.c_str());
    std::vector<rar::Member> pieces;
    if (!source.IsOpen() || !rar::ReadMembers(source, &pieces)) {
      // The members before an unreadable later volume still count; one going on into it stays split.
      if (volumes.empty()) return false;
      break;
    }
    volumes.push_back(std::move(pieces));
  }
  *members = rar::JoinedVolumes(volumes);
  return true;
}

bool ReadMembers(const char* path, std::vector<Member>* members) {
  members->clear();
  std::vector<archive_io::LibraryMember> listed;
  if (!path || archive_io::ListWithLibrary(archive_io::LibraryFormat::kRar, path, &listed)) return false;
  // What libarchive does not tell (packed size, CRC, method) comes from the headers, when
  // reading them lists the same members.
  std::vector<rar::Member> headers;
  const bool matched = ReadHeaders(path, &headers) && headers.size() == listed.size();
  for (size_t i = 0; i < listed.size(); ++i) {
    Member m;
    m.listed = listed[i];
    if (matched && !headers[i].utf8) m.listed.name = archive_io::NameAsStored(listed[i], headers[i].name);
    m.packedSize = matched ? headers[i].packedSize : listed[i].size;
    m.crc = matched ? headers[i].crc : 0;
    m.stored = matched && headers[i].stored;
    m.hostOs = matched ? headers[i].hostOs : 0;
    members->push_back(m);
  }
  return true;
}

}  // namespace unrar32

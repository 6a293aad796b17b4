// Extracting members below a destination directory. Each file is decoded into a fresh file
// beside its target and put in the target's place only when it is complete and its CRC holds.
#include "core/dir_path.h"
#include "core/lha_coder.h"
#include "core/sjis.h"
#include "standins/archive_io/archive_files.h"
#include "standins/archive_io/member_choice.h"
#include "standins/unlha32/file_stream.h"
#include "standins/unlha32/unlha32_command.h"
#include "framework/w_exact.h"

namespace unlha32 {

namespace {

// Whether an existing file at target keeps its place under the overwrite rule.
bool KeepsExisting(const WIN32_FILE_ATTRIBUTE_DATA& existing, const lha::Header& h, lha::Overwrite rule) {
  if (rule == lha::Overwrite::kNever) return true;
  if (rule == lha::Overwrite::kAlways) return false;
  const FILETIME memberTime = MemberFileTime(h);
  return CompareFileTime(&existing.ftLastWriteTime, &memberTime) >= 0;
}

int WriteMember(lha::Header& h, FileSource& in, const std::string& target) {
  std::string temp;
  if (!TempFileBeside(target, &temp)) return WriteFailure(GetLastError());
  FileSink out(temp);
  uint16_t crc = 0;
  const lha::DecodeResult decoded = lha::Decode(h.method, in, h.compressedSize, h.originalSize, out, &crc);
  const FILETIME time = MemberFileTime(h);
  const bool closed = out.Close(&time);
  int result = 0;
  if (decoded == lha::DecodeResult::kWriteFailed || !closed) {
    result = WriteFailure(out.Error());
  } else if (decoded != lha::DecodeResult::kOk || crc != h.crc) {
    result = kDamaged;
  } else if (!ExactMoveFileEx(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    result = kCannotWrite;
  }
  if (result) {
    ExactDeleteFile(temp.c_str());
    return result;
  }
  // The member's own attribute bits, without the directory bit.
  const DWORD attributes = h.attribute & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                          FILE_ATTRIBUTE_ARCHIVE);
  ExactSetFileAttributes(target.c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
  return 0;
}

}  // namespace

int Extract(const lha::Command& c, std::string* log) {
  FileSource in(c.archive);
  if (!in.IsOpen() || !in.SeekArchiveStart()) return kDamaged;
  const std::string base = dirpath::WithSeparator(c.directory.empty() ? "." : c.directory);
  int result = 0;
  lha::Header h;
  const archive_io::MemberChoice choice(c.files);
  lha::ReadStatus status;
  while ((status = ReadMemberHeader(in, &h)) == lha::ReadStatus::kHeader) {
    const bool wanted = choice.Chooses(h.name);
    // A name that would leave the destination is not written anywhere; nor is a symbolic
    // link, which has no place here (the rest of the archive is extracted all the same).
    if (!wanted || !lha::IsSafeMemberName(h.name) || h.IsLink() || (h.IsDirectory() && !c.withPaths)) {
      if (wanted && !lha::IsSafeMemberName(h.name)) result = kDamaged;
      if (!in.Skip(h.compressedSize)) return kDamaged;
      continue;
    }
    std::string rel = sjis::Replaced(h.name, '/', '\\');
    if (!c.withPaths) {
      const size_t sep = sjis::FindLastSeparator(rel);
      if (sep != std::string::npos) rel = rel.substr(sep + 1);
    }
    const std::string target = base + rel;
    if (!archive_io::MakeDirectories(base, target, h.IsDirectory())) return kCannotMakeDirectory;
    if (h.IsDirectory()) {
      if (!in.Skip(h.compressedSize)) return kDamaged;
      continue;
    }
    WIN32_FILE_ATTRIBUTE_DATA existing;
    if (ExactGetFileAttributesEx(target.c_str(), GetFileExInfoStandard, &existing)) {
      if (KeepsExisting(existing, h, c.overwrite)) {
        if (!in.Skip(h.compressedSize)) return kDamaged;
        continue;
      }
      if (existing.dwFileAttributes & FILE_ATTRIBUTE_READONLY) return kWriteProtected;
    }
    if (const int written = WriteMember(h, in, target)) return written;
    *log += "Melted " + h.name + "\n";
  }
  return status == lha::ReadStatus::kEnd ? result : kDamaged;
}

}  // namespace unlha32

#include "standins/ish32/ish32_command.h"

#include <windows.h>

#include "core/archiver_words.h"
#include "core/ish_text.h"
#include "core/sjis.h"
#include "standins/archive_io/archive_files.h"
#include "standins/unlha32/file_stream.h"
#include "framework/w_exact.h"

namespace ish32 {

const char kVersionText[] =
    "ISH32.DLL (Tovak stand-in): encodes and decodes the stand-in's own ISH text form\n"
    "  /s FILE /f=DIR   FILE into DIR as ISH text\n"
    "  /q FILE /f=DIR   ISH text FILE into DIR\n";

namespace {

using namespace archive_io;

struct Command {
  char verb = 0;  // 's' encode, 'q' decode
  std::string file, directory;
};

// Switch letters are case-insensitive. A later /s or /q overrides an earlier one, other slash
// words are ignored, and only the first plain word becomes the file: "/S a.txt /F=out b" gives
// verb 's', file "a.txt" and directory "out". The result is false unless both verb and file are
// set.
bool Parse(const char* line, Command* c) {
  for (const std::string& w : archiver_words::Split(line ? line : "")) {
    if (w.size() >= 3 && w[0] == '/' && (w[1] | 0x20) == 'f' && w[2] == '=') {
      c->directory = w.substr(3);
    } else if (w.size() == 2 && w[0] == '/') {
      const char verb = char(w[1] | 0x20);
      if (verb == 's' || verb == 'q') c->verb = verb;
    } else if (w[0] != '/' && c->file.empty()) {
      c->file = w;
    }
  }
  return c->verb && !c->file.empty();
}

// The directory the output goes into, ending in a separator; empty when it is no directory.
std::string OutputDirectory(const Command& c) {
  std::string dir = c.directory;
  // Without /f= the file's own directory is used, separator included: "C:\x\a.txt" gives "C:\x\",
  // and a bare "a.txt" gives ".", which becomes ".\".
  if (dir.empty()) {
    const size_t sep = sjis::FindLastSeparator(c.file);
    dir = sep == std::string::npos ? "." : c.file.substr(0, sep + 1);
  }
  if (!archiver_words::EndsInSeparator(dir)) dir += '\\';
  const DWORD attrs = ExactGetFileAttributes(dir.c_str());
  // A path that does not exist or is not a directory gives empty, which Encode and Decode report
  // as kCannotMakeDirectory.
  return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) ? dir : std::string();
}

// Opens the target's temporary file; 0 or the code of the failure.
int BeginTarget(const std::string& target, ReplacingFile* out) {
  const DWORD attrs = ExactGetFileAttributes(target.c_str());
  // A read-only target is refused before the output is begun, and an existing directory of that
  // name cannot be written.
  if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY)) return kWriteProtected;
  if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) return kCannotWrite;
  return out->Begin(target) ? 0 : WriteErrorCode(GetLastError());
}

bool ReadFileInfo(const std::string& path, ish::FileInfo* info) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!ExactGetFileAttributesEx(path.c_str(), GetFileExInfoStandard, &data)) return false;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  // The 64-bit size is built from its two halves.
  info->size = uint64_t(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
  FILETIME local;
  WORD date = 0, time = 0;
  if (FileTimeToLocalFileTime(&data.ftLastWriteTime, &local)) FileTimeToDosDateTime(&local, &date, &time);
  // The DOS date goes in the high word and the time in the low; if the time conversion fails, both
  // stay 0.
  info->dosDateTime = uint32_t(date) << 16 | time;
  const size_t sep = sjis::FindLastSeparator(path);
  info->name = sep == std::string::npos ? path : path.substr(sep + 1);
  // The name is the part after the last separator and must be one that ish accepts as plain;
  // directories were already refused above.
  return ish::IsPlainName(info->name);
}

int Encode(const Command& c, std::string* log) {
  ish::FileInfo info;
  if (!ReadFileInfo(c.file, &info)) return kCannotRead;
  const std::string dir = OutputDirectory(c);
  if (dir.empty()) return kCannotMakeDirectory;
  // The input is checked and opened before BeginTarget, so a source that cannot be read never
  // begins an output.
  unlha32::FileSource in(c.file);
  if (!in.IsOpen()) return kCannotRead;
  const std::string target = dir + ish::TextFileName(info.name);
  ReplacingFile out;
  if (const int code = BeginTarget(target, &out)) return code;
  OutputSink sink(out);
  // A failed encode is put down to writing when the output recorded an error, and to reading
  // otherwise.
  if (!ish::Encode(info, in, sink)) return out.Error() ? WriteErrorCode(out.Error()) : kCannotRead;
  if (const int code = out.Commit(nullptr)) return code;
  *log += "Encoding " + c.file + " -> " + target + "\n";
  return 0;
}

// kNoHeader and kBadName count as a bad archive; every result other than those, kOk and
// kWriteFailed counts as bad data.
int CodeOf(ish::Result r, const OutputFile& out) {
  switch (r) {
    case ish::Result::kOk:
      return 0;
    case ish::Result::kWriteFailed:
      return WriteErrorCode(out.Error());
    case ish::Result::kNoHeader:
    case ish::Result::kBadName:
      return kBadArchive;
    default:
      return kBadData;
  }
}

int Decode(const Command& c, std::string* log) {
  unlha32::FileSource in(c.file);
  if (!in.IsOpen()) return kCannotRead;
  ish::LineReader lines(in);
  ish::FileInfo info;
  const ish::Result header = ish::ReadHeader(lines, &info);
  // A bad line in the header is bad data; any other header failure means a bad archive.
  if (header != ish::Result::kOk) return header == ish::Result::kBadLine ? kBadData : kBadArchive;
  const std::string dir = OutputDirectory(c);
  if (dir.empty()) return kCannotMakeDirectory;
  // The header's name is a plain name (ReadHeader refuses any other): the file lands in dir.
  const std::string target = dir + info.name;
  ReplacingFile out;
  if (const int code = BeginTarget(target, &out)) return code;
  OutputSink sink(out);
  if (const int code = CodeOf(ish::DecodeBody(lines, info, sink), out)) return code;
  FILETIME local, modified;
  // The header's DOS stamp is taken as local time and converted to UTC for the file's modified
  // time; if either conversion fails, Commit gets no time.
  const bool timed = DosDateTimeToFileTime(HIWORD(info.dosDateTime), LOWORD(info.dosDateTime), &local) &&
                     LocalFileTimeToFileTime(&local, &modified);
  if (const int code = out.Commit(timed ? &modified : nullptr)) return code;
  *log += "Decoding " + c.file + " -> " + target + "\n";
  return 0;
}

}  // namespace

int RunCommand(const char* commandLine, std::string* log) {
  Command c;
  if (!Parse(commandLine, &c)) {
    *log += kVersionText;
    // A line without both a verb and a file gets the version text as its output.
    return kBadCommand;
  }
  // Parse admits only 's' and 'q', so anything other than 's' decodes.
  return c.verb == 's' ? Encode(c, log) : Decode(c, log);
}

bool IsIshFile(const char* path) {
  unlha32::FileSource in(path);
  if (!in.IsOpen()) return false;
  ish::LineReader lines(in);
  ish::FileInfo info;
  bytes::NullSink nowhere;
  // The whole body is decoded into a sink that discards it, so the check costs a full decode and
  // passes only when both the header and the body succeed.
  return ish::ReadHeader(lines, &info) == ish::Result::kOk && ish::DecodeBody(lines, info, nowhere) == ish::Result::kOk;
}

}  // namespace ish32

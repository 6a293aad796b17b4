/*
 * Splits a file into numbered pieces with a description file and an optional restore batch, and
 * joins pieces back into one file. SplitOne settles the piece base name through overwrite
 * questions and refuses any output that is the source. It then writes the description and the
 * batch, and SplitPieces copies the data. Every output is registered in PartialOutputs, so a
 * failure or a stop deletes them. Combining validates a description, and CombinePieces finds room
 * for the target, locates each piece and appends it through CopyBytes. It then applies the
 * recorded time and attributes.
 */
#include "filer/ops/split_combine.h"

#include <algorithm>
#include <memory>

#include "core/copy_rules.h"
#include "core/dir_path.h"
#include "core/sjis.h"
#include "filer/ops/copy_file_data.h"
#include "filer/ops/copy_name_dialog.h"
#include "filer/ops/copy_overwrite_dialog.h"
#include "filer/ops/copy_ui.h"
#include "filer/ops/dir_prompt.h"
#include "framework/w_drive.h"
#include "framework/w_file.h"
#include "framework/w_identity.h"
#include "framework/w_msgbox.h"
#include "framework/w_path.h"
#include "framework/w_win.h"
#include "framework/w_exact.h"

namespace {

// Formats a message around one string argument, limited to a 1024-byte buffer.
std::string Format(const char* format, const std::string& a) {
  char text[1024];
  sjis::FormatBounded(text, sizeof text, format, a.c_str());
  return text;
}

void Error(HWND owner, const std::string& text, const char* caption = "Error!") {
  W_MessageBox(owner, text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
}

bool Exists(const std::string& path) { return FileExists(path.c_str()); }

// An open file that closes itself.
class File {
 public:
  // The constructor never reports failure. Callers must check Open() afterwards.
  File(const std::string& path, bool write) { Reopen(path, write); }
  ~File() { Close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  // A file written is made new where nothing is in the way (the caller has asked about what
  // is): a file truncated on opening is written out whole when it is closed on some systems,
  // which took as long as the copy itself.
  void Reopen(const std::string& path, bool write) {
    Close();
    path_ = path;
    write_ = write;
    if (write) {
      // CREATE_NEW is tried first. Only when the file already exists is it opened with
      // CREATE_ALWAYS, which truncates it.
      h_ = Open(path, GENERIC_WRITE, CREATE_NEW);
      if (h_ == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) h_ = Open(path, GENERIC_WRITE, CREATE_ALWAYS);
    } else {
      h_ = Open(path, GENERIC_READ, OPEN_EXISTING);
    }
  }
  bool Open() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE Handle() const { return h_; }
  // False when the close failed or lost what was written: the system may drop such an error,
  // so a written file is asked for its size by name once closed.
  bool Close() {
    if (h_ == INVALID_HANDLE_VALUE) return true;
    LARGE_INTEGER size = {};
    // For a written file, the size is read from the handle before closing and compared with the
    // size the file has by name afterwards. A mismatch makes the result false even when
    // CloseHandle succeeded.
    const bool sized = write_ && GetFileSizeEx(h_, &size);
    bool ok = CloseHandle(h_) != 0;
    h_ = INVALID_HANDLE_VALUE;
    if (sized) ok = FileSizeOf(path_.c_str()) == static_cast<double>(size.QuadPart) && ok;
    return ok;
  }
  bool WriteAll(const std::string& text) {
    DWORD n = 0;
    // A short write counts as a failure.
    return WriteFile(h_, text.data(), DWORD(text.size()), &n, nullptr) && n == text.size();
  }

 private:
  static HANDLE Open(const std::string& path, DWORD access, DWORD disposition) {
    // Other processes may read the file while it is open here, but not write it.
    return ExactCreateFile(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  HANDLE h_ = INVALID_HANDLE_VALUE;
  std::string path_;
  bool write_ = false;
};

// Both codes the system uses for a full disk are treated alike when choosing a message.
bool IsDiskFull(DWORD error) { return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL; }

// The files an operation has written so far; removed again unless the operation ends well,
// so that a failure or a stop leaves no partial output.
class PartialOutputs {
 public:
  PartialOutputs() = default;
  PartialOutputs(const PartialOutputs&) = delete;
  PartialOutputs& operator=(const PartialOutputs&) = delete;
  // Deletes every recorded path unless Keep emptied the list first. Keep belongs only after the
  // whole operation has succeeded.
  ~PartialOutputs() {
    for (const std::string& path : paths_) ExactDeleteFile(path.c_str());
  }
  void Add(const std::string& path) { paths_.push_back(path); }
  void Keep() { paths_.clear(); }

 private:
  std::vector<std::string> paths_;
};

// Copies up to count bytes, in chunks that grow and shrink as a file copy's do; false on a read
// or write failure. *stopped when the user stops.
bool CopyBytes(HWND owner, HANDLE from, HANDLE to, double count, CopyProgress* progress, double size, double* done,
               const char* stopText, const char* stopCaption, bool* stopped) {
  DWORD chunk = kCopyChunkSize;
  std::vector<char> buffer;
  while (count > 0) {
    // Each round is timed so NextCopyChunk can size the next chunk from how long this one took.
    const DWORD roundStart = progress ? progress->Milliseconds() : GetTickCount();
    // The last read is cut to what is left. For example, with 70000 bytes left and a chunk of
    // 65536, it reads 65536 and then 4464.
    const DWORD want = count < chunk ? DWORD(count) : chunk;
    // The buffer grows to the full chunk size when too small and is never shrunk.
    if (buffer.size() < want) buffer.resize(chunk);
    DWORD read = 0, written = 0;
    if (!ReadFile(from, buffer.data(), want, &read, nullptr)) return false;
    // A zero read ends the copy with success, so combining with a count of 1e300 runs to the end
    // of each piece.
    if (read == 0) return true;  // the source ended early
    if (!WriteFile(to, buffer.data(), read, &written, nullptr)) return false;
    if (written != read) {
      SetLastError(ERROR_DISK_FULL);  // a file that takes less than it was given is out of room
      return false;
    }
    count -= read;
    *done += read;
    if (progress) {
      progress->SetFileProgress(size, *done);
      // The abort request is cleared before asking. Answering No continues the copy.
      if (progress->PollAbort()) {
        progress->ClearAbort();
        if (W_MessageBox(owner, stopText, stopCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
          *stopped = true;
          return true;
        }
      }
    }
    chunk = NextCopyChunk(chunk, (progress ? progress->Milliseconds() : GetTickCount()) - roundStart);
  }
  return true;
}

// The local last-write time of a file as the seven numbers of a description.
void LocalTimeOf(const FILETIME& utc, uint32_t out[7]) {
  FILETIME local;
  // t starts zeroed, so a failed conversion yields seven zeros.
  SYSTEMTIME t = {};
  if (FileTimeToLocalFileTime(&utc, &local)) FileTimeToSystemTime(&local, &t);
  const WORD values[7] = {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
  // The order is year, month, day, hour, minute, second, millisecond, which lets
  // lexicographical_compare order two times.
  for (int i = 0; i < 7; ++i) out[i] = values[i];
}

// Writes every listed piece (a last empty one too, as the description lists it); each piece
// it creates is added to *written.
bool SplitPieces(HWND owner, const std::string& source, const std::string& base, double size,
                 const std::vector<split_files::Piece>& pieces, CopyProgress* progress, PartialOutputs* written) {
  File in(source, false);
  if (!in.Open()) {
    Error(owner, Format("コピー元ファイル %s をオープンできません。\n他のアプリケーションで使用中の可能性があります。", source));
    return false;
  }
  if (progress) progress->SetFileProgress(size, 0);
  const bool removable = OnRemovableDrive(base.c_str());
  const double free = FreeSpace(dirpath::ParentOf(base).c_str());
  // On a fixed drive, the whole size plus 10240 bytes must be free at once. A negative free value
  // skips the test. Removable drives are checked per piece instead.
  if (!removable && free >= 0 && free < size + 10240) {
    Error(owner, Format("ドライブの空き容量が足りません\n\n%s", source));
    return false;
  }
  double done = 0;
  for (unsigned n = 0; n < pieces.size(); ++n) {
    const std::string piece = split_files::PieceName(base, n);
    const double length = pieces[n].size;
    // On removable media, each piece needs its length plus 4096 bytes. Retry checks again, for
    // example after a disk change. Any other answer goes on, and a write that runs out of room
    // then fails.
    while (removable && FreeSpace(dirpath::ParentOf(base).c_str()) < length + 4096) {
      if (W_MessageBox(owner, Format("空き容量が足りません。\nフロッピーの場合は交換して下さい。\n  %s", piece).c_str(),
                       "ファイル分割", MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY)
        break;
    }
    // Declining to overwrite an existing piece ends the split, and PartialOutputs deletes the
    // pieces already written.
    if (Exists(piece) &&
        W_MessageBox(owner, Format("既に分割されたファイル %s が存在します\n上書きしますか？", piece).c_str(),
                     "ファイル上書き確認", MB_YESNO | MB_ICONQUESTION) != IDYES)
      return false;
    File out(piece, true);
    while (!out.Open()) {
      Error(owner, Format("ファイルをオープンできません\n  %s", piece));
      if (W_MessageBox(owner, "再試行しますか？", "Error!", MB_RETRYCANCEL | MB_ICONQUESTION) != IDRETRY) return false;
      // After Retry, the same path is opened again.
      out.Reopen(piece, true);
    }
    // A piece is registered only once opened, so a file that was never created is never deleted.
    written->Add(piece);
    if (progress) progress->SetNames(source.c_str(), piece.c_str());
    bool stopped = false;
    bool copied = CopyBytes(owner, in.Handle(), out.Handle(), length, progress, size, &done, "ファイル分割を中止します",
                            "分割", &stopped);
    // The copy's error is captured before Close, which may change the last error.
    const DWORD error = copied ? ERROR_SUCCESS : GetLastError();
    copied = out.Close() && copied;
    if (!copied) {
      // When the copy succeeded but Close failed, error is 0, so the code left by Close's failure
      // decides the message.
      Error(owner, Format(IsDiskFull(error ? error : GetLastError()) ? "ドライブの空き容量が足りません\n\n%s"
                                                                      : "ファイルをオープンできません\n  %s",
                          piece));
      return false;
    }
    // A stop fails the split even after the current piece was written, so all outputs are removed.
    if (stopped) return false;
  }
  return true;
}

// The directory asked for when a piece or the target needs another place; empty for Cancel.
std::string AskDirectoryFor(HWND owner, const std::string& current, DirectoryChooser* choosers) {
  DirPromptRequest request;
  request.title = "ﾌｧｲﾙ 結合";
  request.label = "ﾃﾞｨﾚｸﾄﾘ(&D)";
  request.initial = current.c_str();
  request.currentDir = current.c_str();
  request.choosers = choosers;
  DirPromptAnswer answer;
  if (!AskDirectory(W_Win::GetWin(owner), request, &answer)) return std::string();
  return answer.directory;
}

// Whether the .div in the way can be read as a description, whose time then decides.
bool ReadOldDescription(const std::string& div, split_files::Description* old) {
  std::string bytes;
  // Any parse result other than kNotDescription, an incomplete one included, counts as a
  // description whose time can be compared.
  return ReadWholeFile(div.c_str(), &bytes) &&
         split_files::ParseDescription(bytes, old) != split_files::DescriptionParse::kNotDescription;
}

bool AskReplace(HWND owner, const char* format, const std::string& path) {
  return W_MessageBox(owner, Format(format, path).c_str(), "ファイル上書き確認", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A file the split would write that is the source itself, by any name, is refused.
bool IsTheSource(HWND owner, const std::string& source, const std::string& output) {
  // IsSameFile compares the files themselves, so another path to the source is caught as well.
  if (!IsSameFile(source.c_str(), output.c_str())) return false;
  Error(owner, Format("分割元のファイルには書き込めません\n\n%s", output));
  return true;
}

}  // namespace

bool SplitOne(HWND owner, const std::string& sourcePath, const SplitRequest& request, CopyProgress* progress) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!ExactGetFileAttributesEx(sourcePath.c_str(), GetFileExInfoStandard, &data)) {
    Error(owner, Format("ファイル %s は存在しません", sourcePath));
    return false;
  }
  const std::string name = dirpath::LastComponent(sourcePath);
  split_files::Description d;
  d.name = name;
  d.size = data.nFileSizeHigh * 4294967296.0 + data.nFileSizeLow;
  // Only the bits of mask 0x27 are recorded. Combining applies the same bits back.
  d.attributes = data.dwFileAttributes & 0x27;
  LocalTimeOf(data.ftLastWriteTime, d.time);
  // Refused before anything is written when the piece count would pass what the numbering allows.
  if (!split_files::PiecesFitNumbering(d.size, request.pieceSize)) {
    Error(owner, Format("分割数が多すぎます（1 ファイル 1000 個まで）\n分割サイズを大きくして下さい\n\n%s", sourcePath));
    return false;
  }

  std::string base = split_files::PieceBase(request.targetDir, name);
  // The loop runs while a description with this base exists. A rename changes base, and the test
  // repeats for the new name.
  while (Exists(split_files::DescriptionPath(base))) {
    const std::string div = split_files::DescriptionPath(base);
    if (IsTheSource(owner, sourcePath, div)) return false;
    OverwriteQuestion question{sourcePath.c_str(), div.c_str(), nullptr, copy_rules::kIfNewer, false};
    // Cancel or keep-existing stops the split. Always-overwrite leaves the loop with the same
    // base.
    if (!AskOverwriteDialog(owner, question) || question.method == copy_rules::kKeepExisting) return false;
    if (question.method == copy_rules::kAlways) break;
    if (question.method == copy_rules::kIfNewer) {
      // A file that is no description has no time to compare: it is the user's, not older.
      split_files::Description old;
      if (!ReadOldDescription(div, &old)) {
        if (!AskReplace(owner, "ファイル %s は分割情報ファイルではありません\n上書きしますか？", div)) return false;
        break;
      }
      uint32_t now[7];
      LocalTimeOf(data.ftLastWriteTime, now);
      // Goes on only when the old description's time is strictly earlier than the source's; an
      // equal or later time stops the split.
      if (!std::lexicographical_compare(old.time, old.time + 7, now, now + 7)) return false;
      break;
    }
    // Any method other than those handled above and rename stops the split.
    if (question.method != copy_rules::kRenameNew) return false;
    char newName[304] = {};
    if (!AskFileNameDialog(owner, "ﾌｧｲﾙ の分割", "新規分割ファイル名（拡張子無し）", newName, sizeof newName)) return false;
    std::string stem(newName);
    const size_t dot = sjis::Find(stem, '.');
    // Only the part before the first '.' is kept, so "part.bin" gives the stem "part". An empty
    // stem stops the split.
    if (dot != std::string::npos) stem.resize(dot);
    if (stem.empty()) return false;
    base = dirpath::Join(request.targetDir, stem) + ".";
  }
  // Pieces are named from the final base, after any rename.
  d.pieces = split_files::PiecesOf(dirpath::LastComponent(base), d.size, request.pieceSize);

  const std::string div = split_files::DescriptionPath(base), bat = split_files::BatchPath(base);
  // The command interpreter reads the batch in the code page and would take the '<' and '>' of
  // a written name for redirections.
  if (request.batch && (HasInexactName(name) || HasInexactName(base))) {
    Error(owner, Format(kInexactNameRefusal, HasInexactName(name) ? name.c_str() : base.c_str()));
    return false;
  }
  // Every output name (the description, the batch and each piece) is checked against the source
  // before anything is written.
  if (IsTheSource(owner, sourcePath, div) || (request.batch && IsTheSource(owner, sourcePath, bat))) return false;
  for (unsigned n = 0; n < d.pieces.size(); ++n)
    if (IsTheSource(owner, sourcePath, split_files::PieceName(base, n))) return false;
  if (request.batch && Exists(bat) && !AskReplace(owner, "復元用ﾊﾞｯﾁﾌｧｲﾙ %s が既に存在します\n上書きしますか？", bat))
    return false;

  // Declared before the first output, so every return below deletes what was written.
  PartialOutputs written;
  File description(div, true);
  if (!description.Open()) {
    Error(owner, Format("新規ファイル %s はオープンできません", div));
    return false;
  }
  // The description is registered right after opening, so a failed write or close removes it too.
  written.Add(div);
  if (!description.WriteAll(split_files::FormatDescription(d)) || !description.Close()) {
    Error(owner, Format("新規ファイル %s はオープンできません", div));
    return false;
  }
  if (request.batch) {
    File batch(bat, true);
    if (batch.Open()) written.Add(bat);
    const bool batchWritten = batch.Open() &&
                              batch.WriteAll(split_files::FormatBatch(name, dirpath::LastComponent(base), d.pieces)) &&
                              batch.Close();
    if (!batchWritten) {
      Error(owner, Format("復元用ﾊﾞｯﾁﾌｧｲﾙ\n%s\n  が作成できません", bat), nullptr);
      return false;
    }
  }
  // Keep is reached only when every piece was written and the user did not stop.
  if (!SplitPieces(owner, sourcePath, base, d.size, d.pieces, progress, &written)) return false;
  written.Keep();
  return true;
}

bool CombineFromDescription(HWND owner, const std::string& descriptionPath, CopyProgress* progress,
                            DirectoryChooser* choosers) {
  const std::string dir = dirpath::ParentOf(descriptionPath);
  // The process's current directory becomes the description's folder.
  ExactSetCurrentDirectory(dir.c_str());
  if (!Exists(descriptionPath)) {
    Error(owner, Format("ファイル %s は存在しません", descriptionPath));
    return false;
  }
  std::string bytes;
  if (!ReadWholeFile(descriptionPath.c_str(), &bytes)) {
    Error(owner, Format("ファイル %s はオープン出来ません", descriptionPath));
    return false;
  }
  split_files::Description d;
  switch (split_files::ParseDescription(bytes, &d)) {
    case split_files::DescriptionParse::kNotDescription:
      Error(owner, Format("ファイル %s は分割ファイルではありません", descriptionPath));
      return false;
    case split_files::DescriptionParse::kIncomplete:
      Error(owner, Format("ファイル %s は完全な分割ファイルではありません", descriptionPath));
      return false;
    case split_files::DescriptionParse::kOk: break;
  }
  // The recorded names are bare names: anything that would lead out of the folder is refused.
  auto bare = [](const std::string& name) {
    return !name.empty() && sjis::FindLastSeparator(name) == std::string::npos && sjis::Find(name, ':') == std::string::npos &&
           name != "." && name != "..";
  };
  bool allBare = bare(d.name);
  for (const split_files::Piece& p : d.pieces) allBare = allBare && bare(p.name);
  if (!allBare) {
    Error(owner, Format("ファイル %s は分割ファイルではありません", descriptionPath));
    return false;
  }
  // The target takes the recorded name in the description's directory. Sizes come from the
  // description, so each piece's size is checked.
  return CombinePieces(owner, dirpath::Join(dir, d.name), dir, d.pieces, true, d.size, &d, progress, choosers);
}

bool CombinePieces(HWND owner, std::string target, std::string pieceDir, const std::vector<split_files::Piece>& pieces,
                   bool sizesKnown, double total, const split_files::Description* description, CopyProgress* progress,
                   DirectoryChooser* choosers) {
  if (pieces.empty()) {
    Error(owner, "結合するファイルを指定してください");
    return false;
  }
  // Repeats until no file is in the way and the room suffices. Each problem offers another
  // directory, and the file name is kept.
  for (;;) {
    std::string problem;
    const double free = FreeSpace(dirpath::ParentOf(target).c_str());
    if (Exists(target)) {
      problem = Format("結合ファイル %s は既に存在します", target);
    } else if (free >= 0 && free < total) {
      char text[256];
      sjis::FormatBounded(text, sizeof text, "空き容量が足りません\n\n結合ファイル\t%10.0lfkb空き容量　　\t%10.0lfkb",
                          total / 1024, free / 1024);
      problem = text;
    }
    if (problem.empty()) break;
    if (W_MessageBox(owner, problem.c_str(), "結合", MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) return false;
    const std::string other = AskDirectoryFor(owner, dirpath::ParentOf(target), choosers);
    if (other.empty()) return false;
    target = dirpath::Join(other, dirpath::LastComponent(target));
  }
  File out(target, true);
  if (!out.Open()) {
    Error(owner, Format("結合ファイルはオープン出来ません\n\n%s", target));
    return false;
  }
  double done = 0;
  bool ok = true, stopped = false;
  for (const split_files::Piece& piece : pieces) {
    std::string path = dirpath::Join(pieceDir, piece.name);
    for (;;) {
      WIN32_FILE_ATTRIBUTE_DATA data;
      const bool found = ExactGetFileAttributesEx(path.c_str(), GetFileExInfoStandard, &data) &&
                         !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
      const double size = found ? data.nFileSizeHigh * 4294967296.0 + data.nFileSizeLow : -1;
      std::string problem;
      if (!found)
        problem = Format("ファイルのあるディレクトリをフルパスで指定してください\nまたはファイルのあるフロッピーをセットしてください\n\n%s", path);
      else if (sizesKnown && size != piece.size)
        problem = Format("ファイルサイズが不適切です\n他のファイルを指定してください\n\n%s", path);
      if (problem.empty()) break;
      W_MessageBox(owner, problem.c_str(), "結合", MB_OK | MB_ICONEXCLAMATION);
      const std::string other = AskDirectoryFor(owner, pieceDir, choosers);
      if (other.empty()) {
        ok = false;
        break;
      }
      // The directory chosen for one piece stays in use for the pieces that follow.
      pieceDir = other;
      path = dirpath::Join(pieceDir, piece.name);
    }
    if (!ok) break;
    File in(path, false);
    if (progress) progress->SetNames(path.c_str(), target.c_str());
    // A count of 1e300 means the copy runs until the piece's data ends.
    if (!in.Open() || !CopyBytes(owner, in.Handle(), out.Handle(), 1e300, progress, total, &done, "ファイル結合を中止します",
                                 "結合", &stopped)) {
      // Disk-full is considered only when the piece opened, since otherwise the open itself
      // failed.
      const bool full = in.Open() && IsDiskFull(GetLastError());
      Error(owner, full ? Format("ドライブの空き容量が足りません\n\n%s", target) : Format("ファイル %s はオープン出来ません", path));
      ok = false;
    }
    if (!ok || stopped) break;
  }
  // The target is closed on every path. A close failure is reported only when nothing else was
  // reported.
  if (!out.Close() && ok && !stopped) {
    Error(owner, Format(IsDiskFull(GetLastError()) ? "ドライブの空き容量が足りません\n\n%s" : "結合ファイルはオープン出来ません\n\n%s",
                        target));
    ok = false;
  }
  if (!ok || stopped) {
    // Any failure or stop deletes the partial target.
    ExactDeleteFile(target.c_str());
    return false;
  }
  // Only a combine from a description applies the recorded time and attributes. The seven numbers
  // are read as local time and converted to UTC.
  if (description) {
    SYSTEMTIME t = {};
    t.wYear = WORD(description->time[0]);
    t.wMonth = WORD(description->time[1]);
    t.wDay = WORD(description->time[2]);
    t.wHour = WORD(description->time[3]);
    t.wMinute = WORD(description->time[4]);
    t.wSecond = WORD(description->time[5]);
    t.wMilliseconds = WORD(description->time[6]);
    FILETIME local, utc;
    if (SystemTimeToFileTime(&t, &local) && LocalFileTimeToFileTime(&local, &utc)) {
      HANDLE h = ExactCreateFile(target.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      if (h != INVALID_HANDLE_VALUE) {
        // Only the last-write time is set. Creation and access times stay as the new file has
        // them.
        SetFileTime(h, nullptr, nullptr, &utc);
        CloseHandle(h);
      }
    }
    // Attributes are set only when some bit of the mask is present.
    if (description->attributes & 0x27) ExactSetFileAttributes(target.c_str(), description->attributes & 0x27);
  }
  return true;
}

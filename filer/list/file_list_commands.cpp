// The command table of the file list and the handlers of the cursor, mark, search and display
// commands.
#include <algorithm>

#include "core/sjis.h"
#include "core/wildcard.h"
#include "filer/app/frame_commands.h"
#include "filer/archive/archivers.h"
#include "filer/app/launch_commands.h"
#include "filer/list/file_list_adapter.h"
#include "filer/list/file_list_window.h"
#include "filer/list/tree_dialog.h"
#include "filer/list/wildcard_dialog.h"
#include "filer/ops/archive_commands.h"
#include "filer/ops/copy_commands.h"
#include "filer/ops/delete_command.h"
#include "filer/ops/directory_commands.h"
#include "filer/ops/disk_commands.h"
#include "filer/ops/entry_edit_commands.h"
#include "filer/ops/find_files.h"
#include "filer/ops/ish_commands.h"
#include "filer/ops/list_file_commands.h"
#include "filer/ops/properties_commands.h"
#include "filer/ops/split_commands.h"
#include "filer/ops/sync.h"
#include "filer/ops/text_convert_command.h"
#include "framework/w_dlg.h"
#include "framework/w_msgbox.h"

namespace {

using Handler = void (FileListControl::*)(int id, int high);

// Every id from first to last inclusive goes to handler, which gets the id and the notify code.
struct CommandRoute {
  int first, last;
  Handler handler;
};

// OnCommand scans this table in order and stops at the first range that holds the id. A handler
// serving several ranges tells its commands apart by id.
constexpr CommandRoute kRoutes[] = {
    {0xB100, 0xB100, &FileListControl::CmdRead},
    {0xB101, 0xB101, &FileListControl::CmdCheck},
    {0xB181, 0xB184, &FileListControl::CmdAutoOpen},
    {0xB200, 0xB200, &FileListControl::CmdUp},
    {0xB201, 0xB201, &FileListControl::CmdDown},
    {0xB202, 0xB203, &FileListControl::CmdColumn},
    {0xB204, 0xB205, &FileListControl::CmdPage},
    {0xB210, 0xB213, &FileListControl::CmdJump},
    {0xB300, 0xB301, &FileListControl::CmdMarkAndMove},
    {0xB302, 0xB305, &FileListControl::CmdMarkMoveRange},
    {0xB310, 0xB310, &FileListControl::CmdMarkAndMove},
    {0xB311, 0xB311, &FileListControl::CmdMarkAll},
    {0xB312, 0xB312, &FileListControl::CmdInvertMarks},
    {0xB313, 0xB313, &FileListControl::CmdMarkWildcard},
    {0xB502, 0xB502, &FileListControl::CmdWildcard},
    {0xB350, 0xB350, &FileListControl::CmdSearchStart},
    {0xB351, 0xB351, &FileListControl::CmdSearchEnd},
    {0xB352, 0xB352, &FileListControl::CmdSearchChar},
    {0xB400, 0xB405, &FileListControl::CmdCopy},
    {0xB406, 0xB406, &FileListControl::CmdDelete},
    {0xB480, 0xB482, &FileListControl::CmdEditEntry},
    {0xB485, 0xB485, &FileListControl::CmdEditEntry},
    {0xB501, 0xB501, &FileListControl::CmdEditEntry},
    {0xB606, 0xB606, &FileListControl::CmdEditEntry},
    {0xB608, 0xB608, &FileListControl::CmdEditEntry},
    {0xB420, 0xB422, &FileListControl::CmdArchive},
    {0xB430, 0xB432, &FileListControl::CmdArchive},
    {0xB434, 0xB435, &FileListControl::CmdArchive},
    {0xB440, 0xB442, &FileListControl::CmdSplit},
    {0xB445, 0xB448, &FileListControl::CmdIsh},
    {0xB495, 0xB495, &FileListControl::CmdTextConvert},
    {0xB450, 0xB453, &FileListControl::CmdLaunch},
    {0xB456, 0xB459, &FileListControl::CmdLaunch},
    {0xB465, 0xB466, &FileListControl::CmdLaunch},
    {0xB470, 0xB472, &FileListControl::CmdLaunch},
    {0xB700, 0xB700, &FileListControl::CmdArchive},
    {0xB492, 0xB492, &FileListControl::CmdFileMenu},
    {0xB530, 0xB530, &FileListControl::CmdExtSeparate},
    {0xB510, 0xB516, &FileListControl::CmdShowItems},
    {0xB503, 0xB503, &FileListControl::CmdShowItems},
    {0xB500, 0xB500, &FileListControl::CmdSortDialog},
    {0xB531, 0xB531, &FileListControl::CmdNavigate},
    {0xB540, 0xB548, &FileListControl::CmdSort},
    {0xB550, 0xB551, &FileListControl::CmdSort},
    {0xB602, 0xB602, &FileListControl::CmdNavigate},
    {0xB604, 0xB604, &FileListControl::CmdNavigate},
    {0xB616, 0xB617, &FileListControl::CmdNavigate},
    {0xB619, 0xB619, &FileListControl::CmdNavigate},
    {0xB720, 0xB722, &FileListControl::CmdClipboard},
    {0xB804, 0xB804, &FileListControl::CmdOperationLock},
    {0xBF00, 0xBF00, &FileListControl::CmdSaveList},
    {0xB623, 0xB623, &FileListControl::CmdFind},
    {0xB410, 0xB410, &FileListControl::CmdSync},
    {0xB620, 0xB620, &FileListControl::CmdTree},
    {0xB600, 0xB601, &FileListControl::CmdDirectory},
    {0xB610, 0xB610, &FileListControl::CmdDirectory},
    {0xB730, 0xB731, &FileListControl::CmdDirectory},
    {0xB701, 0xB703, &FileListControl::CmdDisk},
    {0xB488, 0xB491, &FileListControl::CmdProperties},
};

// These are the refresh commands that are queued rather than refused while another command runs.
constexpr int kReadCommand = 0xB100, kCheckCommand = 0xB101;
// The split command OpensByCombining hands a .DIV description to.
constexpr int kCombineDescription = 0xB441;

constexpr char kWildcardTitle[] = "ワイルドカードの指定";
constexpr char kWildcardPrompt[] = "表示するファイル（「;」区切りで複数指定可能）";
constexpr char kWildcardMarkTitle[] = "ワイルドカードマーク";
constexpr char kWildcardMarkPrompt[] = "マークするファイル";

}  // namespace

int FileListControl::OnCommand(int id, int notifyCode, LRESULT*) {
  // A command that arrives while another runs (through a progress window's or a dialog's
  // message loop) would work on the files and entries the running one holds.
  if (busyDepth_ != 0) {
    // Reads and checks are remembered for later; any other command only beeps.
    RefuseWhileBusy(id);
    return 1;
  }
  // commandFilter_, when set, can swallow a command before the table sees it.
  if (commandFilter_ && commandFilter_(id, notifyCode)) return 1;
  for (const CommandRoute& route : kRoutes) {
    if (id < route.first || id > route.last) continue;
    // The hold spans the handler's whole run, including any message loops it enters, so commands
    // arriving meanwhile meet the busy check above.
    BusyHold busy(this);
    (this->*route.handler)(id, notifyCode);
    return 1;
  }
  // The frame's own commands (ending the program or the session, window commands) are run
  // here on behalf of the main window that forwarded them.
  if (RunFrameCommand(id)) return 1;
  // Keys bound to the main window's commands arrive here: hand them up once.
  HWND parent = GetParent(hwnd);
  // kCommandFromFileList marks a command this list already sent up. When the parent sends it back,
  // 0 is returned instead of sending it again, so the two windows cannot pass a command back and
  // forth forever.
  if (!parent || notifyCode == kCommandFromFileList) return 0;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, kCommandFromFileList), reinterpret_cast<LPARAM>(hwnd));
  return 1;
}

// Only the stronger refresh is kept in pendingRefresh_: a read replaces a pending check, but a
// check never replaces a pending read.
void FileListControl::RefuseWhileBusy(int id) {
  if (id == kReadCommand || id == kCheckCommand) {
    if (pendingRefresh_ != kReadCommand) pendingRefresh_ = id;
    return;
  }
  MessageBeep(0);
}

// The queued refresh is posted only when the outermost busy hold ends, so it arrives after the
// command that blocked it. Going from depth 2 to 1 posts nothing, while going from 1 to 0 with a
// pending check posts 0xB101 and clears it.
void FileListControl::LeaveBusy() {
  if (--busyDepth_ != 0 || pendingRefresh_ == 0) return;
  if (hwnd) PostMessageA(hwnd, WM_COMMAND, pendingRefresh_, 0);
  pendingRefresh_ = 0;
}

// ---- cursor

void FileListControl::CmdUp(int, int high) { MoveCursor(view_.UpTarget(Wraps(high))); }

void FileListControl::CmdDown(int, int high) { MoveCursor(view_.DownTarget(Wraps(high))); }

void FileListControl::CmdColumn(int id, int high) {
  // 0xB202 moves to the previous column and 0xB203 to the next.
  const bool previous = id == 0xB202;
  if (!view_.multiColumn) {
    // One entry per line: the column keys scroll sideways.
    if (view_.ScrollSideways(previous ? -2 : 2)) AfterScroll();
    return;
  }
  MoveCursor(previous ? view_.PreviousColumnTarget(Wraps(high)) : view_.NextColumnTarget(Wraps(high)));
}

void FileListControl::CmdPage(int id, int) {
  // The old scroll position shows whether paging moved the view, since AfterScroll is needed only
  // then.
  const int oldFirst = view_.firstColumn, oldTop = view_.topLine;
  const bool half = settings_.ScrollHalf != 0;
  const int target = id == 0xB204 ? view_.PageUp(half) : view_.PageDown(half);
  if (view_.firstColumn != oldFirst || view_.topLine != oldTop) AfterScroll();
  MoveCursor(target);
}

void FileListControl::CmdJump(int id, int) {
  switch (id) {
    case 0xB210: MoveCursor(1); break;
    case 0xB211: MoveCursor(Count()); break;
    case 0xB212: MoveCursor(view_.FirstVisible()); break;
    // This branch is 0xB213, the last visible entry.
    default: MoveCursor(view_.LastVisible()); break;
  }
}

// ---- marks

void FileListControl::CmdMarkAndMove(int id, int) {
  // Marking does nothing during a drag or in an empty list. Upward marks the entry reached after
  // moving, and downward marks the entry left before moving. 0xB301 and 0xB310 both take the
  // downward branch.
  if (dragging_ || Count() == 0) return;
  if (id == 0xB300) {
    MoveCursor(view_.UpTarget(false));
    ToggleMarkAt(view_.cursor);
  } else {
    ToggleMarkAt(view_.cursor);
    MoveCursor(view_.DownTarget(false));
  }
}

void FileListControl::CmdMarkMoveRange(int id, int) {
  if (dragging_ || Count() == 0) return;
  const int old = view_.cursor;
  if (id == 0xB302 || id == 0xB303) {
    if (!view_.multiColumn) {
      if (view_.ScrollSideways(id == 0xB302 ? -2 : 2)) AfterScroll();
      return;
    }
    MoveCursor(id == 0xB302 ? view_.PreviousColumnTarget(false) : view_.NextColumnTarget(false));
  } else {
    // Page marking reuses CmdPage, with 0xB304 acting as page up 0xB204 and 0xB305 as page down
    // 0xB205.
    CmdPage(id == 0xB304 ? 0xB204 : 0xB205, 0);
  }
  // Paging from 5 to 9 marks 5 to 8, and paging back from 9 to 5 also marks 5 to 8; the entry the
  // cursor lands on stays as it was.
  const int now = view_.cursor;
  // The entries passed over: from the new cursor up to the one before the old (backwards),
  // or from the old cursor up to the one before the new (forwards).
  if (now < old)
    MarkRange(now, old - 1);
  else if (now > old)
    MarkRange(old, now - 1);
}

void FileListControl::CmdMarkAll(int, int) {
  if (dragging_) return;
  ListingAdapter adapter = Adapter();
  // settings_.MarkDirec is passed through as a flag. The marks change through the adapter's
  // SetMarkSeq, so the mark columns are redrawn and listeners are told afterwards.
  list_marks::MarkAllOrNone(adapter, marks_, settings_.MarkDirec != 0);
  InvalidateMarkColumns();
  Notify(kNotifyMarksChanged);
}

void FileListControl::CmdInvertMarks(int, int) {
  if (dragging_) return;
  ListingAdapter adapter = Adapter();
  list_marks::InvertMarks(adapter, marks_, settings_.MarkDirec != 0);
  InvalidateMarkColumns();
  Notify(kNotifyMarksChanged);
}

void FileListControl::CmdMarkWildcard(int, int) {
  if (dragging_) return;
  std::string pattern;
  // A cancelled prompt changes nothing; the prompt starts at "*.*".
  if (!AskWildcard(this, WildcardPrompt{kWildcardMarkTitle, kWildcardMarkPrompt, "*.*"}, &pattern)) return;
  ListingAdapter adapter = Adapter();
  // The whole text is one pattern: ';' is an ordinary character here.
  const std::string_view text = pattern;
  list_marks::MarkMatching(adapter, marks_,
                           [text](std::string_view name) { return MatchWildcard(name, text); });
  InvalidateMarkColumns();
  Notify(kNotifyMarksChanged);
}

// ---- filter

// A changed list file is offered for saving first; then the listing is read again through the
// new wildcard, the cursor at the top.
void FileListControl::CmdWildcard(int, int) {
  if (!nav_ || nav_->Reading() || dragging_) return;
  // The navigator gets the current cursor before ConfirmLeavingList, which may refuse; a refusal
  // leaves both the wildcard and the listing as they were.
  SyncCursorToNavigator();
  if (!nav_->ConfirmLeavingList()) return;
  std::string wildcard;
  if (!AskWildcard(this, WildcardPrompt{kWildcardTitle, kWildcardPrompt, nav_->Wildcard()}, &wildcard)) return;
  nav_->SetWildcard(wildcard.c_str());
  nav_->ReadCurrent(true, true, true);
}

// ---- incremental search

void FileListControl::CmdSearchStart(int, int) {
  search_.Start();
  // Only the cursor row is redrawn, since that is where the search state shows.
  InvalidateEntry(view_.cursor);
}

void FileListControl::CmdSearchEnd(int, int) {
  if (!search_.IsOn()) return;
  search_.End();
  InvalidateEntry(view_.cursor);
}

void FileListControl::CmdSearchChar(int, int high) {
  if (!search_.IsOn()) return;
  // The character code sits in the low word of high. 0x82A0 is fed as 0x82 then 0xA0, while 0x41
  // feeds only the second byte.
  const unsigned code = static_cast<unsigned>(high) & 0xFFFF;
  // A double-byte character may arrive whole; the search takes it byte by byte.
  const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  // Shift held means search backward.
  const bool backward = GetKeyState(VK_SHIFT) < 0;
  ListingAdapter adapter = Adapter();
  for (int i = code > 0xFF ? 0 : 1; i < 2; ++i) {
    // The cursor is read again for each byte, because the first byte may already have moved it.
    size_t cursor = static_cast<size_t>(view_.cursor);
    switch (search_.Type(adapter, &cursor, bytes[i], backward)) {
      case incremental_search::Outcome::Moved: MoveCursor(static_cast<int>(cursor)); break;
      case incremental_search::Outcome::Changed: InvalidateEntry(view_.cursor); break;
      case incremental_search::Outcome::Beep: MessageBeep(0); return;
      case incremental_search::Outcome::Ignored: return;
      case incremental_search::Outcome::Pending: break;  // the trail byte follows
    }
  }
}

// ---- display and modes

void FileListControl::CmdExtSeparate(int, int) {
  extSeparate_ = !extSeparate_;
  // The whole window is redrawn, not just the cursor row.
  Relayout();
  InvalidateRect(hwnd, nullptr, FALSE);
}

void FileListControl::CmdOperationLock(int, int) {
  operationLock_ = !operationLock_;
  InvalidateEntry(view_.cursor);
  // Listeners learn of the lock change through kNotifyLockChanged.
  Notify(kNotifyLockChanged);
}

bool FileListControl::OperationAllowed(const char* operation) {
  // Passes this list's window and its lock state to the shared check.
  return ::OperationAllowed(hwnd, operationLock_, operation);
}

// ---- file operations

void FileListControl::CmdCopy(int id, int) { Apply(RunCopyCommand(MakeRequest(), id)); }

void FileListControl::CmdDelete(int, int) { Apply(RunDeleteCommand(MakeRequest())); }

void FileListControl::CmdArchive(int id, int) { Apply(RunArchiveCommand(MakeRequest(), id)); }

void FileListControl::CmdEditEntry(int id, int) { Apply(RunEntryEditCommand(MakeRequest(), id)); }

void FileListControl::CmdSplit(int id, int) { Apply(RunSplitCommand(MakeRequest(), id)); }

void FileListControl::CmdIsh(int id, int) { Apply(RunIshCommand(MakeRequest(), id)); }

void FileListControl::CmdTextConvert(int, int) {
  // Text conversion also gets the kanji library from the archivers.
  Apply(RunTextConvertCommand(MakeRequest(), &archivers::KanjiLibrary()));
}

void FileListControl::CmdLaunch(int id, int) { Apply(RunLaunchCommand(MakeRequest(), id)); }

void FileListControl::CmdSaveList(int, int) {
  OperationOutcome outcome;
  // SaveListFile fills an outcome instead of returning one, and its second argument is given as
  // null.
  SaveListFile(MakeRequest(), nullptr, &outcome);
  Apply(outcome);
}

void FileListControl::CmdFind(int, int) { Apply(RunFindCommand(MakeRequest())); }

void FileListControl::CmdSync(int, int) { Apply(RunSyncCommand(MakeRequest())); }

void FileListControl::CmdProperties(int id, int) {
  if (!nav_ || nav_->Reading()) return;
  // Properties returns no outcome, so nothing is applied.
  RunPropertiesCommand(MakeRequest(), id);
}

void FileListControl::CmdDirectory(int id, int) {
  if (!nav_ || nav_->Reading() || dragging_) return;
  // The navigator gets the cursor before the directory command reads the request.
  SyncCursorToNavigator();
  Apply(RunDirectoryCommand(MakeRequest(), id));
}

void FileListControl::CmdDisk(int id, int) {
  if (!nav_ || nav_->Reading() || dragging_) return;
  Apply(RunDiskCommand(MakeRequest(), id));
}

// The tree dialog at the current directory; its choice becomes the current directory. The
// tree may have renamed or made directories here, so the listing is checked either way.
void FileListControl::CmdTree(int, int) {
  if (!nav_ || nav_->Reading() || dragging_) return;
  SyncCursorToNavigator();
  std::string chosen;
  // The error shows only when a directory was chosen but could not be entered; a cancel goes
  // straight to the check below.
  if (ChooseDirectoryByTree(this, CurrentDirectory(), &chosen) && !nav_->ChangeDirectoryQuietly(chosen.c_str())) {
    char text[FileEntry::kNameSize + 64];
    // FormatBounded keeps the text inside a buffer sized for one name plus the message.
    sjis::FormatBounded(text, sizeof text, "指定されたﾃﾞｨﾚｸﾄﾘに移動できません\n%s", chosen.c_str());
    W_MessageBox(hwnd, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
  }
  nav_->RefreshIfChanged();
}

// ---- opening entries

void FileListControl::CmdAutoOpen(int id, int) {
  // The cases are tried in order. The parent entry goes up, and a directory is entered (inside an
  // archive only when the archive is shown as a tree). A .DIV description is combined, a packed or
  // log file is entered if possible, and anything else is opened by id.
  const FileEntry* e = CursorEntry();
  if (!e) return;
  if (e->IsParent()) {
    ToParent();
  } else if (e->IsDirectory() && (Listing().mode != ListingMode::Archive || nav_->ArchiveTree())) {
    EnterEntry(view_.cursor);
  } else if (OpensByCombining(*e, id)) {
    Apply(RunSplitCommand(MakeRequest(), kCombineDescription));
  } else {
    const OperationRequest request = MakeRequest();  // entering replaces the listing
    // EnterEntry is tried only for packed or log entries; when it fails, the file is opened with
    // the request made before.
    const bool entered = (request.cursor->classFlags & (ClassPacked | ClassLog)) && EnterEntry(view_.cursor);
    if (!entered) Apply(AutoOpenFile(request, id));
  }
}

// Opening a description of a split file (not to edit it) joins its pieces; a list view says
// that it cannot. A member of an archive is only viewed.
bool FileListControl::OpensByCombining(const FileEntry& e, int id) const {
  // 0xB182 and 0xB184 count as editing, which never combines.
  const bool edit = id == 0xB182 || id == 0xB184;
  return !edit && !e.IsDirectory() && Listing().mode != ListingMode::Archive &&
         sjis::EqualNoCase(e.Extension(), "DIV");
}

void FileListControl::CmdRead(int, int) { Reread(); }

void FileListControl::CmdCheck(int, int) {
  // Reads again only when the location changed, so that marks survive a mere check.
  if (!nav_ || reading_) return;
  // The navigator gets the cursor before deciding whether anything changed.
  SyncCursorToNavigator();
  nav_->RefreshIfChanged();
}

void FileListControl::CmdNavigate(int id, int high) {
  if (!nav_ || nav_->Reading()) return;
  SyncCursorToNavigator();
  switch (id) {
    case 0xB531: nav_->ToggleSystemHidden(); break;
    case 0xB602: nav_->ToParent(); break;
    case 0xB604: nav_->ToRoot(); break;
    case 0xB616: nav_->HistoryBack(); break;
    case 0xB617: nav_->HistoryForward(); break;
    // The drive bar's choice: the drive number (A: = 1) in the high word.
    case 0xB619:
      // A drive number outside 1 to 26 is ignored; 3 becomes 'C'.
      if (high >= 1 && high <= 26) nav_->ChangeDrive(char('A' + high - 1), true, true);
      break;
    default: break;
  }
}

void FileListControl::CmdFileMenu(int, int) {
  if (Count() == 0) return;
  // offset counts from the first visible entry. In multi-column view entries run down columns of
  // view_.rows lines, so offset / rows is the column and offset % rows the line. With rows 20,
  // lineWidth 30 and offset 45, x is 68 characters and y is 6 lines, which is the bottom edge of
  // the cursor row.
  const int offset = view_.cursor - view_.FirstVisible();
  int x, y;
  if (view_.multiColumn) {
    x = (offset / view_.rows * view_.lineWidth + 8) * charWidth_;
    y = (offset % view_.rows + 1) * lineHeight_;
  } else {
    x = 8 * charWidth_;
    y = (offset + 1) * lineHeight_;
  }
  // Both margins are added so that the menu position matches where rows are drawn.
  TrackFileMenu(x + leftMargin_, y + topMargin_);
}

// The network browser on a scripted network (this machine has none to walk): the full walk
// two levels deep, the tree file read instead of the network, the keys that open and close
// nodes, the logon on a refused node, looking up a computer, removing, mapping to a drive
// letter, ending a walk from its search window, and OK.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/sjis.h"
#include "filer/app/process_state.h"
#include "filer/list/net_res_dialog.h"
#include "filer/list/net_res_ids.h"
#include "filer/list/net_source.h"
#include "filer/list/tree_dialog_ids.h"
#include "framework/w_app.h"
#include "framework/w_dlg.h"
#include "tests/support/availability.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/full_volume.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/scoped_value.h"
#include "tests/support/scratch.h"

namespace {

using namespace test_support;

net_res::Node Resource(const std::string& remote, const std::string& comment = "", uint32_t type = 0) {
  net_res::Node n;
  n.remoteName = remote;
  n.comment = comment;
  n.type = type;
  return n;
}

// A network of named containers; "" is the top. Names in `refused` answer access denied until
// connected with user "u" and password "p"; names in `missing` cannot be opened.
class ScriptedNetwork : public NetworkSource {
 public:
  DWORD Open(const net_res::Node* below, HANDLE* handle) override {
    const std::string name = below ? below->remoteName : "";
    opened.push_back(name);
    if (missing.count(name)) return ERROR_BAD_NET_NAME;
    if (refused.count(name) && !connected.count(name)) return ERROR_ACCESS_DENIED;
    enumerations.push_back({name, 0});
    *handle = reinterpret_cast<HANDLE>(enumerations.size());
    return NO_ERROR;
  }
  DWORD Next(HANDLE handle, net_res::Node* node) override {
    auto& e = enumerations[reinterpret_cast<size_t>(handle) - 1];
    const auto& children = tree[e.first];
    if (e.second >= children.size()) return ERROR_NO_MORE_ITEMS;
    *node = children[e.second++];
    if (onNext) onNext(node->remoteName);
    return NO_ERROR;
  }
  void Close(HANDLE) override {}
  DWORD Connect(HWND, const std::string& remote, const std::string& local, const char* user,
                const char* password) override {
    connections.push_back(remote + ">" + local);
    if (!user || !password || std::string(user) != "u" || std::string(password) != "p") return ERROR_ACCESS_DENIED;
    connected.insert(remote);
    return NO_ERROR;
  }

  std::map<std::string, std::vector<net_res::Node>> tree;
  std::set<std::string> refused, missing, connected;
  std::vector<std::pair<std::string, size_t>> enumerations;
  std::vector<std::string> opened, connections;
  std::function<void(const std::string&)> onNext;
};

class NetResDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!W_TheApp.instance) W_TheApp.instance = GetModuleHandleA(nullptr);
    const std::string dir = ScratchDir("netres", testing::UnitTest::GetInstance()->current_test_info()->name());
    sjis::CopyBounded(g_process.configDir, sizeof g_process.configDir, dir);
    ini_ = dir + "\\NetRes.ini";
    ForgetNetworkSession();
    net_.tree[""] = {Resource("Microsoft Windows Network")};
    net_.tree["Microsoft Windows Network"] = {Resource("WORKGROUP"), Resource("OTHER")};
    net_.tree["WORKGROUP"] = {Resource("\\\\PC1", "事務所"), Resource("\\\\PC2")};
    net_.tree["\\\\PC1"] = {Resource("\\\\PC1\\共有", "", net_res::kTypeDisk), Resource("\\\\PC1\\print", "", 2)};
    UseNetworkSource(&net_);
  }
  void TearDown() override {
    UseNetworkSource(nullptr);
    ForgetNetworkSession();
  }
  static HWND Dialog() { return DialogWith(IDC_NETRES_LIST); }
  static std::vector<std::string> Lines(HWND dialog) {
    std::vector<std::string> lines;
    HWND list = GetDlgItem(dialog, IDC_NETRES_LIST);
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char line[1024] = {};
      if (SendMessageA(list, LB_GETTEXTLEN, WPARAM(i), 0) < LRESULT(sizeof line))
        SendMessageA(list, LB_GETTEXT, WPARAM(i), LPARAM(line));
      lines.push_back(line);
    }
    return lines;
  }
  static bool Key(HWND dialog, WPARAM key) {
    return PostMessageA(GetDlgItem(dialog, IDC_NETRES_LIST), WM_KEYDOWN, key, 1) != 0;
  }
  // Runs the browser with the steps acting on its dialog (in `dialog_`); true when it ran.
  bool Run(const std::vector<ModalScript::Step>& steps) {
    ModalScript script;
    // Ready once the walk (if any) has ended and the dialog takes input again.
    script.Then([&] {
      dialog_ = Dialog();
      return dialog_ && IsWindowEnabled(dialog_) && !DialogWith(IDC_SEARCHST_PATH);
    });
    for (const auto& step : steps) script.Then(step);
    return script.Run([&] { ok_ = ChooseNetworkResource(nullptr, &chosen_); });
  }
  ModalScript::Step Press(int id) {
    return [this, id] { return PostMessageA(dialog_, WM_COMMAND, id, 0) != 0; };
  }
  ModalScript::Step Select(int index) {
    return [this, index] {
      ChooseListItem(dialog_, IDC_NETRES_LIST, index);
      return true;
    };
  }
  ModalScript::Step Record(std::vector<std::string>* lines) {
    return [this, lines] {
      *lines = Lines(dialog_);
      return true;
    };
  }

  // Each test names a configuration folder of its own; the process's own comes back after.
  test_support::ScopedValue<decltype(g_process.configDir)> keepConfigDir_{g_process.configDir};
  ScriptedNetwork net_;
  std::string ini_;
  HWND dialog_ = nullptr;
  std::string chosen_;
  bool ok_ = false;
};

const std::vector<std::string> kWalked = {
    "[-] WORKGROUP",
    "├[+] \\\\PC1(事務所)",
    "└[+] \\\\PC2",
    "[-] OTHER",
};

// With no tree file the network is walked from the top: the provider is not listed, the groups
// are opened, the computers are not. Cancel still writes the tree.
TEST_F(NetResDialogTest, TheFirstOpeningWalksTwoLevelsAndTheTreeIsWritten) {
  std::vector<std::string> lines, caption;
  ASSERT_TRUE(Run({Record(&lines), Press(IDCANCEL)}));
  EXPECT_FALSE(ok_);
  EXPECT_EQ(kWalked, lines);
  EXPECT_EQ((std::vector<std::string>{"", "Microsoft Windows Network", "WORKGROUP", "OTHER"}), net_.opened);
  EXPECT_EQ("[TovakNetResource1.0]\n0 0 1 |WORKGROUP|\n1 0 0 |\\\\PC1|事務所\n1 0 0 |\\\\PC2|\n0 0 1 |OTHER|\n",
            ReadFileBytes(ini_));
}

// The tree written on leaving, with the configuration folder on a full volume: the old file
// stays whole (written in place, the bigger new tree would have been cut off midway).
TEST_F(NetResDialogTest, OnAFullVolumeTheOldTreeFileIsKept) {
  const std::string small = SmallDriveDir("netres");
  SKIP_OR_FAIL_UNLESS_AVAILABLE(!small.empty(), "no small volume in this run");
  sjis::CopyBounded(g_process.configDir, sizeof g_process.configDir, small);
  const std::string ini = small + "\\NetRes.ini";
  const std::string old = "[old tree]\n";
  ASSERT_TRUE(WriteFileBytes(ini, old));
  for (int i = 0; i < 60; ++i)
    net_.tree["WORKGROUP"].push_back(Resource("\\\\PC-" + std::to_string(i), std::string(100, 'c')));
  {
    FullVolume full(small + "\\filler");
    ASSERT_TRUE(full.Full());
    ASSERT_TRUE(Run({Press(IDCANCEL)}));
    EXPECT_EQ(old, ReadFileBytes(ini));
  }
  RemoveTree(small);
}

// A saved tree is shown as saved, opened nodes and all, without touching the network; the
// tree stays for the rest of the run.
TEST_F(NetResDialogTest, ASavedTreeIsShownWithoutTheNetwork) {
  ASSERT_TRUE(WriteFileBytes(ini_, "[TovakNetResource1.0]\n0 0 1 |SAVED|\n1 1 1 |\\\\S1|c\n2 1 0 |\\\\S1\\d|\n"));
  std::vector<std::string> lines;
  ASSERT_TRUE(Run({Record(&lines), Press(IDCANCEL)}));
  EXPECT_EQ((std::vector<std::string>{"[-] SAVED", "└[-] \\\\S1(c)", "   └[+] \\\\S1\\d"}), lines);
  EXPECT_TRUE(net_.opened.empty());
  DeleteFileA(ini_.c_str());
  ASSERT_TRUE(Run({Record(&lines), Press(IDCANCEL)}));
  EXPECT_EQ(3u, lines.size()) << "the run keeps its tree";
  EXPECT_TRUE(net_.opened.empty());
}

// Right opens the cursor node once, Left closes it, Left again goes to its parent; OK takes the
// cursor node's remote name.
TEST_F(NetResDialogTest, KeysOpenAndCloseAndOkChooses) {
  std::vector<std::string> opened, closed;
  size_t cursorAfterLeft = 0;
  ASSERT_TRUE(Run({Select(1), [&] { return Key(dialog_, VK_RIGHT); },
                   [&] { return Lines(dialog_).size() == 6; }, Record(&opened),
                   [&] { return Key(dialog_, VK_RIGHT); },  // already open: not read again
                   [&] { return Key(dialog_, VK_LEFT); }, [&] { return Lines(dialog_).size() == 4; },
                   Record(&closed), [&] { return Key(dialog_, VK_LEFT); },
                   [&] {
                     cursorAfterLeft = size_t(SendDlgItemMessageA(dialog_, IDC_NETRES_LIST, LB_GETCURSEL, 0, 0));
                     return cursorAfterLeft == 0;
                   },
                   Select(2), Press(IDOK)}));
  EXPECT_EQ((std::vector<std::string>{"[-] WORKGROUP", "├[-] \\\\PC1(事務所)", "│ ├[+] \\\\PC1\\共有",
                                      "│ └[+] \\\\PC1\\print", "└[+] \\\\PC2", "[-] OTHER"}),
            opened);
  EXPECT_EQ(kWalked, closed);
  EXPECT_EQ(1, std::count(net_.opened.begin(), net_.opened.end(), "\\\\PC1"));
  EXPECT_TRUE(ok_);
  EXPECT_EQ("\\\\PC2", chosen_);
}

// A node that refuses access asks for the logon: the right one opens it (and is remembered for
// the run), a cancelled one leaves it closed with the connect failure.
TEST_F(NetResDialogTest, ARefusedNodeAsksForTheLogon) {
  net_.refused.insert("\\\\PC1");
  struct Case {
    bool answer;
    size_t lines;
    std::vector<std::string> boxes;
  } cases[] = {
      {false, 4, {"ネットワークパスに接続できません\n\n\\\\PC1"}},
      {true, 6, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    BoxRecorder boxes;
    std::string target;
    ASSERT_TRUE(Run({Select(1), [&] { return Key(dialog_, VK_RIGHT); },
                     [&] {
                       HWND logon = DialogWith(IDC_LOGON_USER);
                       if (!logon) return false;
                       target = ItemText(logon, IDC_LOGON_TARGET);
                       SetDlgItemTextA(logon, IDC_LOGON_USER, "u");
                       SetDlgItemTextA(logon, IDC_LOGON_PASSWORD, "p");
                       return PostMessageA(logon, WM_COMMAND, c.answer ? IDOK : IDCANCEL, 0) != 0;
                     },
                     [&] { return DialogWith(IDC_LOGON_USER) == nullptr; },
                     [&] { return Lines(dialog_).size() == c.lines; }, Press(IDCANCEL)}));
    EXPECT_EQ("\\\\PC1", target);
    std::vector<std::string> texts;
    for (const auto& b : boxes.boxes) texts.push_back(b.text);
    EXPECT_EQ(c.boxes, texts);
  }
  // The remembered logon is tried first: a new refusal is passed without asking.
  net_.connected.clear();
  net_.tree["\\\\PC2"] = {Resource("\\\\PC2\\x", "", 1)};
  net_.refused.insert("\\\\PC2");
  std::vector<std::string> lines;
  ASSERT_TRUE(Run({Select(4), [&] { return Key(dialog_, VK_RIGHT); },
                   [&] { return Lines(dialog_).size() == 7; }, Record(&lines), Press(IDCANCEL)}));
  EXPECT_EQ("   └[+] \\\\PC2\\x", lines[5]);
}

TEST_F(NetResDialogTest, LookingUpAComputer) {
  net_.tree["\\\\NEWPC"] = {Resource("\\\\NEWPC\\pub", "", 1)};
  net_.missing.insert("\\\\GONE");
  struct Case {
    const char* typed;
    std::string box;
    std::vector<std::string> tail;  // the last lines afterwards
    int cursor;
  } cases[] = {
      {"PC3", "PC3 はネットワークリソースではありません", {"[-] OTHER"}, 0},
      {"\\\\pc2", "ネットワークリソースは既に検出されています\n\n\\\\pc2", {"[-] OTHER"}, 2},
      {"\\\\GONE", "ネットワークリソースは見つかりません\n\n\\\\GONE", {"[-] OTHER"}, 0},
      {"\\\\NEWPC", "", {"[-] \\\\NEWPC", "└[+] \\\\NEWPC\\pub"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ForgetNetworkSession();
    DeleteFileA(ini_.c_str());
    BoxRecorder boxes;
    std::vector<std::string> lines;
    int cursor = -1;
    ASSERT_TRUE(Run({Press(IDC_NETRES_FIND),
                     [&] {
                       HWND prompt = FindDialog(dialog_);
                       if (!prompt || !GetDlgItem(prompt, W_GetStringDlg::kEditId)) return false;
                       SetDlgItemTextA(prompt, W_GetStringDlg::kEditId, c.typed);
                       return PostMessageA(prompt, WM_COMMAND, IDOK, 0) != 0;
                     },
                     [&] { return FindDialog(dialog_) == nullptr; }, Record(&lines),
                     [&] {
                       cursor = int(SendDlgItemMessageA(dialog_, IDC_NETRES_LIST, LB_GETCURSEL, 0, 0));
                       return true;
                     },
                     Press(IDCANCEL)}));
    std::vector<std::string> texts;
    for (const auto& b : boxes.boxes) texts.push_back(b.text);
    EXPECT_EQ(c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box}, texts);
    ASSERT_GE(lines.size(), c.tail.size());
    EXPECT_EQ(c.tail, std::vector<std::string>(lines.end() - c.tail.size(), lines.end()));
    EXPECT_EQ(c.cursor, cursor) << testing::PrintToString(lines);
  }
}

// Removing takes the node with everything below it.
TEST_F(NetResDialogTest, RemovingTakesTheSubtree) {
  std::vector<std::string> lines;
  ASSERT_TRUE(Run({Select(0), Press(IDC_NETRES_REMOVE), [&] { return Lines(dialog_).size() == 1; }, Record(&lines),
                   Press(IDCANCEL)}));
  EXPECT_EQ((std::vector<std::string>{"[-] OTHER"}), lines);
  EXPECT_EQ("[TovakNetResource1.0]\n0 0 1 |OTHER|\n", ReadFileBytes(ini_));
}

// A disk share is connected to a free letter from the drive prompt; anything else is refused.
TEST_F(NetResDialogTest, MappingAShareToADriveLetter) {
  BoxRecorder boxes;
  std::string letter, caption;
  ASSERT_TRUE(Run({Select(1), [&] { return Key(dialog_, VK_RIGHT); }, [&] { return Lines(dialog_).size() == 6; },
                   Select(3), Press(IDC_NETRES_MAP), [&] { return boxes.boxes.size() == 1; }, Select(2),
                   Press(IDC_NETRES_MAP),
                   [&] {
                     HWND drives = DialogWith(IDC_TREE_DRIVES);
                     if (!drives) return false;
                     caption = WindowText(drives);
                     letter = ItemText(drives, IDC_TREE_DRIVES);
                     char first[8] = {};
                     SendDlgItemMessageA(drives, IDC_TREE_DRIVES, LB_GETTEXT, 0, LPARAM(first));
                     letter = first;
                     // Known answers are not enough: connecting needs the logon too.
                     return PostMessageA(drives, WM_COMMAND, IDOK, 0) != 0;
                   },
                   [&] {
                     HWND logon = DialogWith(IDC_LOGON_USER);
                     if (!logon) return false;
                     SetDlgItemTextA(logon, IDC_LOGON_USER, "u");
                     SetDlgItemTextA(logon, IDC_LOGON_PASSWORD, "p");
                     return PostMessageA(logon, WM_COMMAND, IDOK, 0) != 0;
                   },
                   [&] { return boxes.boxes.size() == 2; }, Press(IDCANCEL)}));
  EXPECT_EQ("ローカルドライブ指定", caption);
  ASSERT_EQ(2u, letter.size());
  EXPECT_FALSE(GetLogicalDrives() & (1u << (letter[0] - 'A'))) << "a letter in use was offered";
  EXPECT_EQ("ローカルドライブに割り当てできません\n\n\\\\PC1\\print", boxes.boxes[0].text);
  EXPECT_EQ("ネットワークドライブ \\\\PC1\\共有 を " + letter + "\\ に割り当てました", boxes.boxes[1].text);
  EXPECT_EQ("\\\\PC1\\共有>" + letter, net_.connections.back());
}

// "中断" in the search window asks; Yes ends the walk where it is.
TEST_F(NetResDialogTest, TheWalkCanBeEnded) {
  BoxRecorder boxes({IDYES});
  net_.onNext = [](const std::string& name) {
    if (name != "\\\\PC1") return;
    HWND status = DialogWith(IDC_SEARCHST_PATH);
    if (status) PostMessageA(status, WM_COMMAND, IDCANCEL, 0);
  };
  std::vector<std::string> lines;
  ASSERT_TRUE(Run({Record(&lines), Press(IDCANCEL)}));
  EXPECT_EQ((std::vector<std::string>{"[-] WORKGROUP", "└[+] \\\\PC1(事務所)"}), lines);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("ネットワークの検索を中止します", boxes.boxes[0].text);
}

// "ネットワークドライブへ変更" in the file list changes to the remote name chosen (here one the
// scripted network gives as a directory of this machine).
TEST_F(NetResDialogTest, TheFileListChangesToTheChosenResource) {
  const std::string here = ScratchDir("netres", "here");
  MakeDir(here, "share");
  net_.tree["OTHER"] = {Resource(here + "\\share", "", net_res::kTypeDisk)};
  ListHost host(500, 300);
  FileListControl* list = host.Open(here);
  ModalScript script;
  script.Then([&] {
          dialog_ = Dialog();
          return dialog_ && IsWindowEnabled(dialog_) && !DialogWith(IDC_SEARCHST_PATH);
        })
      .Then([&] {
        ChooseListItem(dialog_, IDC_NETRES_LIST, 4);
        return PostMessageA(dialog_, WM_COMMAND, IDOK, 0) != 0;
      });
  ASSERT_TRUE(script.Run([&] { SendMessageA(list->hwnd, WM_COMMAND, 0xB610, 0); }));
  EXPECT_EQ(here + "\\share", list->CurrentDirectory());
}

}  // namespace

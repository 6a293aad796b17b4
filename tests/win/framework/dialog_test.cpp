/*
 * Checks how a dialog built from a control map moves values between a Transfer buffer and its
 * controls. Each map entry pairs a control factory with a control ID and with the offset and size
 * of its field, and an entry with a null factory ends the map. ControlsDlg fills the list and
 * combo box in SetupDialog. RunModal runs each test's action inside the dialog's modal loop, and
 * the action closes the dialog itself, mostly by clicking OK or Cancel. The tests read the buffer,
 * the dialog's result and any recorded boxes afterwards.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/w_ctrl.h"
#include "framework/w_dlg.h"
#include "test_ids.h"
#include "framework_helpers.h"

namespace {

// The fixed char arrays bound the text that comes out of a control: name holds 11 bytes plus its
// terminator, and combo holds 15.
struct Transfer {
  char name[12];
  int32_t check;
  int32_t radio;
  int32_t list;
  char combo[16];
  int32_t scroll;
  COLORREF color;
};

// The group is made over three buttons, which the tests reach as IDC_GROUP + 1 to IDC_GROUP + 3.
W_Ctrl* MakeGroup(W_Dlg* dialog, int id) { return new W_RadioGroup(dialog, id, 3); }
// These arguments fit the steps the scroll test expects: from 50, a line step reaches 52 and a
// page step reaches 60.
W_Ctrl* MakeScroll(W_Dlg* dialog, int id) { return new W_ScrollBar(dialog, id, 2, 10); }
// The string lists the only characters this edit accepts, as the filtering test checks.
W_Ctrl* MakeDigits(W_Dlg* dialog, int id) { return new W_Edit(dialog, id, "0123456789"); }

// Expands to two int32 values, the offset and the size of the field, which fill the last two
// members of a map entry.
#define FIELD(f) static_cast<int32_t>(offsetof(Transfer, f)), static_cast<int32_t>(sizeof(Transfer::f))
// The transfer-in test expects the ID in the closing null-factory entry, IDC_LIST, to be the
// control that has the focus when the dialog opens.
const W_CtrlMapEntry kFullMap[] = {
    {W_MakeCtrl<W_Edit>, IDC_NAME, FIELD(name)},
    {W_MakeCtrl<W_Button>, IDC_CHECK, FIELD(check)},
    {MakeGroup, IDC_GROUP, FIELD(radio)},
    {W_MakeCtrl<W_ListBox>, IDC_LIST, FIELD(list)},
    {W_MakeCtrl<W_ComboBox>, IDC_COMBO, FIELD(combo)},
    {MakeScroll, IDC_SCROLL, FIELD(scroll)},
    {W_MakeCtrl<W_ColorBox>, IDC_COLOR, FIELD(color)},
    {nullptr, IDC_LIST, 0, 0},
};

// Feeds the texts of a vector to the Fill methods. First and Next each report whether a text
// remains at the new position, and the item data of element i is 100 + i, so the filler test reads
// back 100 and 101.
class VectorElements : public W_ListIterator {
 public:
  explicit VectorElements(std::vector<std::string> texts) : texts_(std::move(texts)) {}
  bool First() override { return (at_ = 0) < texts_.size(); }
  bool Next() override { return ++at_ < texts_.size(); }
  void Text(char* text, size_t size) override {
    std::strncpy(text, texts_[at_].c_str(), size);
  }
  LPARAM ItemData() override { return static_cast<LPARAM>(100 + at_); }

 private:
  std::vector<std::string> texts_;
  size_t at_ = 0;
};

// The test dialog fills its list and combo box before the values come in.
class ControlsDlg : public W_ModalDlg {
 public:
  ControlsDlg(const W_CtrlMapEntry* map, void* transfer)
      : W_ModalDlg("TestDialogControls", nullptr, map, transfer) {}
  // The dynamic_cast yields null when the window has no object of that type, so a map without the
  // list or combo box simply skips its fill. Selection -1 leaves nothing chosen, and the range 0
  // to 100 holds the positions 30, 55 and 77 that the tests use.
  void SetupDialog() override {
    VectorElements items({"一", "二", "三"});
    if (auto* list = dynamic_cast<W_ListBox*>(GetWin(GetDlgItem(hwnd, IDC_LIST))))
      list->Fill(items, -1);
    if (auto* combo = dynamic_cast<W_ComboBox*>(GetWin(GetDlgItem(hwnd, IDC_COMBO))))
      combo->Fill(items, -1);
    SetScrollRange(GetDlgItem(hwnd, IDC_SCROLL), SB_CTL, 0, 100, FALSE);
  }
  // Returns the framework object behind a child control, or null when it is not a T.
  template <class T>
  T* Ctrl(int id) {
    return dynamic_cast<T*>(GetWin(GetDlgItem(hwnd, id)));
  }
};

// These values all differ from those ChangeEverything sets, so a transfer on OK and its absence on
// Cancel can be told apart.
Transfer StartValues() {
  Transfer t = {};
  std::strcpy(t.name, "表ソ");
  t.check = BST_CHECKED;
  t.radio = 2;
  t.list = 1;
  std::strcpy(t.combo, "自由");
  t.scroll = 30;
  t.color = RGB(1, 2, 3);
  return t;
}

// Every control is read inside the modal loop before Cancel, so the values seen are the ones
// transferred in.
TEST(Dialog, TransferInFillsTheControlsAndStartFocusIsTheNamedControl) {
  Transfer t = StartValues();
  ControlsDlg dialog(kFullMap, &t);
  std::string name, combo;
  int check = -1, radio = -1, list = -1, scroll = -1;
  COLORREF color = 0;
  HWND focus = nullptr, listWindow = nullptr;
  ASSERT_TRUE(RunModal(dialog, [&](HWND d) {
    name = ItemText(d, IDC_NAME);
    combo = ItemText(d, IDC_COMBO);
    check = static_cast<int>(SendDlgItemMessageA(d, IDC_CHECK, BM_GETCHECK, 0, 0));
    // The radio group and the colour box are read through their framework objects rather than
    // through a standard control message.
    radio = dialog.Ctrl<W_RadioGroup>(IDC_GROUP)->Get();
    list = static_cast<int>(SendDlgItemMessageA(d, IDC_LIST, LB_GETCURSEL, 0, 0));
    scroll = GetScrollPos(GetDlgItem(d, IDC_SCROLL), SB_CTL);
    color = dialog.Ctrl<W_ColorBox>(IDC_COLOR)->Color();
    focus = GetFocus();
    listWindow = GetDlgItem(d, IDC_LIST);
    Click(d, IDCANCEL);
  }));
  EXPECT_EQ("表ソ", name);
  EXPECT_EQ("自由", combo);
  EXPECT_EQ(BST_CHECKED, check);
  EXPECT_EQ(2, radio);
  EXPECT_EQ(1, list);
  EXPECT_EQ(30, scroll);
  EXPECT_EQ(RGB(1, 2, 3), color);
  EXPECT_EQ(listWindow, focus);
  EXPECT_EQ(IDCANCEL, dialog.result);
}

// Changes every control; OK must bring the changes out, Cancel must leave the buffer alone.
void ChangeEverything(ControlsDlg& dialog, HWND d) {
  SetDlgItemTextA(d, IDC_NAME, "能力");
  SendDlgItemMessageA(d, IDC_CHECK, BM_SETCHECK, BST_UNCHECKED, 0);
  // Clicking the first button of the group selects index 0, which the OK case expects in radio.
  Click(d, IDC_GROUP + 1);
  SendDlgItemMessageA(d, IDC_LIST, LB_SETCURSEL, 2, 0);
  SetDlgItemTextA(d, IDC_COMBO, "変更");
  // Position 55 lies inside the 0 to 100 range that SetupDialog set.
  SetScrollPos(GetDlgItem(d, IDC_SCROLL), SB_CTL, 55, TRUE);
  dialog.Ctrl<W_ColorBox>(IDC_COLOR)->SetColor(RGB(9, 8, 7));
}

TEST(Dialog, OkTransfersOutAndCancelDoesNot) {
  for (int button : {IDOK, IDCANCEL}) {
    Transfer t = StartValues();
    ControlsDlg dialog(kFullMap, &t);
    ASSERT_TRUE(RunModal(dialog, [&](HWND d) {
      ChangeEverything(dialog, d);
      Click(d, button);
    }));
    EXPECT_EQ(button, dialog.result);
    // okPressed is expected to be nonzero for OK and zero for Cancel.
    EXPECT_EQ(button == IDOK, dialog.okPressed != 0);
    Transfer expected = StartValues();
    if (button == IDOK) {
      // On OK the expected buffer is rebuilt from zeros and holds only the changed values.
      expected = {};
      std::strcpy(expected.name, "能力");
      expected.check = BST_UNCHECKED;
      expected.radio = 0;
      expected.list = 2;
      std::strcpy(expected.combo, "変更");
      expected.scroll = 55;
      expected.color = RGB(9, 8, 7);
    }
    EXPECT_STREQ(expected.name, t.name) << button;
    EXPECT_EQ(expected.check, t.check) << button;
    EXPECT_EQ(expected.radio, t.radio) << button;
    EXPECT_EQ(expected.list, t.list) << button;
    EXPECT_STREQ(expected.combo, t.combo) << button;
    EXPECT_EQ(expected.scroll, t.scroll) << button;
    EXPECT_EQ(expected.color, t.color) << button;
  }
}

TEST(Dialog, TextLongerThanItsFieldIsCutOnACharacterBoundary) {
  Transfer t = StartValues();
  ControlsDlg dialog(kFullMap, &t);
  ASSERT_TRUE(RunModal(dialog, [&](HWND d) {
    // 11 bytes fit: "a" and five double-byte characters; the sixth must not be split.
    SendDlgItemMessageA(d, IDC_NAME, EM_LIMITTEXT, 0, 0);
    // The EM_LIMITTEXT call with 0 lifts the edit's own limit, so the whole text reaches the edit
    // and the cut happens in the transfer into the 12-byte name field.
    SetDlgItemTextA(d, IDC_NAME, "a表表表表表表表");
    Click(d, IDOK);
  }));
  EXPECT_STREQ("a表表表表表", t.name);
}

// The terminating entry has ID 0 and the transfer buffer is null, so no start-focus control is
// named and no values move.
TEST(Dialog, MapEntriesMissingFromTheTemplateAreReportedOnceEachAndTheDialogOpens) {
  const W_CtrlMapEntry map[] = {
      {W_MakeCtrl<W_Edit>, IDC_NAME, 0, 0},
      {W_MakeCtrl<W_Edit>, 298, 0, 0},
      {W_MakeCtrl<W_Button>, 299, 0, 0},
      {nullptr, 0, 0, 0},
  };
  BoxRecorder boxes;
  ControlsDlg dialog(map, nullptr);
  bool opened = false;
  HWND focus = nullptr, firstTabStop = nullptr;
  EXPECT_TRUE(RunModal(dialog, [&](HWND d) {
    opened = IsWindow(d) != FALSE;
    focus = GetFocus();
    firstTabStop = GetDlgItem(d, IDC_NAME);
    Click(d, IDCANCEL);
  }));
  EXPECT_TRUE(opened);
  EXPECT_EQ(firstTabStop, focus) << "without a start-focus control Windows chooses";
  EXPECT_EQ((std::vector<std::string>{"Error: ID 298 is in control map but not dialog!",
                                      "Error: ID 299 is in control map but not dialog!"}),
            boxes.TextsWithCaption("Error!"));
  EXPECT_EQ(2u, boxes.boxes.size());
}

// Each failed Create records two boxes, an error naming the template and then an assertion box
// from w_dlg.cpp, so the four boxes come in pairs starting at 0 and 2.
TEST(Dialog, MissingTemplateIsReportedAndCreateFails) {
  BoxRecorder boxes;
  W_ModalDlg modal("NoSuchDialog", nullptr);
  EXPECT_FALSE(modal.Create());
  W_ModelessDlg modeless("NoSuchDialog", nullptr);
  EXPECT_FALSE(modeless.Create());
  ASSERT_EQ(4u, boxes.boxes.size());
  for (int i : {0, 2}) {
    EXPECT_EQ("Couldn't load dialog: NoSuchDialog.", boxes.boxes[i].text);
    EXPECT_EQ("Error!", boxes.boxes[i].caption);
    EXPECT_EQ("ASSERTION FAILURE", boxes.boxes[i + 1].caption);
    EXPECT_NE(std::string::npos, boxes.boxes[i + 1].text.find("w_dlg.cpp: \"FALSE\""));
  }
}

// With a null buffer the group starts with nothing checked, so Get returns -1. After Set(0) only
// the first button is checked, and Set(-1) brings Get back to -1.
TEST(Dialog, RadioGroupGetAndSet) {
  ControlsDlg dialog(kFullMap, nullptr);
  std::vector<int> got;
  std::vector<LRESULT> checks;
  ASSERT_TRUE(RunModal(dialog, [&](HWND d) {
    W_RadioGroup* group = dialog.Ctrl<W_RadioGroup>(IDC_GROUP);
    got.push_back(group->Get());
    for (int index : {1, 2, 0}) {
      group->Set(index);
      got.push_back(group->Get());
    }
    for (int i = 1; i <= 3; ++i)
      checks.push_back(SendDlgItemMessageA(d, IDC_GROUP + i, BM_GETCHECK, 0, 0));
    group->Set(-1);
    got.push_back(group->Get());
    Click(d, IDCANCEL);
  }));
  EXPECT_EQ((std::vector<int>{-1, 1, 2, 0, -1}), got);
  EXPECT_EQ((std::vector<LRESULT>{BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED}), checks);
}

// The group claims four buttons while the template has three; Get still returns -1, and exactly
// one assertion from w_ctrl.cpp is recorded.
TEST(Dialog, RadioGroupWithAMissingButtonIsAnAssertion) {
  const W_CtrlMapEntry map[] = {
      {[](W_Dlg* d, int id) -> W_Ctrl* { return new W_RadioGroup(d, id, 4); }, IDC_GROUP, 0, 0},
      {nullptr, 0, 0, 0},
  };
  BoxRecorder boxes;
  ControlsDlg dialog(map, nullptr);
  int got = 0;
  ASSERT_TRUE(RunModal(dialog, [&](HWND d) {
    got = dialog.Ctrl<W_RadioGroup>(IDC_GROUP)->Get();
    Click(d, IDCANCEL);
  }));
  EXPECT_EQ(-1, got);
  std::vector<std::string> asserts = boxes.TextsWithCaption("ASSERTION FAILURE");
  ASSERT_EQ(1u, asserts.size());
  EXPECT_NE(std::string::npos, asserts[0].find("w_ctrl.cpp: \"butn\""));
}

// From 50 the steps go 52, 50, 60 and 50, with line steps of 2 and page steps of 10. Thumb track
// and thumb position then take the position from the message, giving 77 and then 5.
TEST(Dialog, ScrollMessagesMoveTheScrollBarControl) {
  ControlsDlg dialog(kFullMap, nullptr);
  std::vector<int> positions;
  ASSERT_TRUE(RunModal(dialog, [&](HWND d) {
    HWND bar = GetDlgItem(d, IDC_SCROLL);
    SetScrollPos(bar, SB_CTL, 50, FALSE);
    struct Step {
      int code, position;
    } steps[] = {{SB_LINEDOWN, 0}, {SB_LINEUP, 0},        {SB_PAGEDOWN, 0},
                 {SB_PAGEUP, 0},   {SB_THUMBTRACK, 77}, {SB_THUMBPOSITION, 5}};
    for (const Step& s : steps) {
      // The low word carries the scroll code and the high word the thumb position, and lParam
      // names the bar control that the message is for.
      SendMessageA(d, WM_HSCROLL, MAKEWPARAM(s.code, s.position), reinterpret_cast<LPARAM>(bar));
      positions.push_back(GetScrollPos(bar, SB_CTL));
    }
    Click(d, IDCANCEL);
  }));
  EXPECT_EQ((std::vector<int>{52, 50, 60, 50, 77, 5}), positions);
}

TEST(Dialog, EditWithAllowedCharactersSwallowsOthers) {
  const W_CtrlMapEntry map[] = {{MakeDigits, IDC_NAME, 0, 0}, {nullptr, IDC_NAME, 0, 0}};
  ControlsDlg dialog(map, nullptr);
  std::string text;
  ASSERT_TRUE(RunModal(dialog, [&](HWND d) {
    HWND edit = GetDlgItem(d, IDC_NAME);
    const unsigned char typed[] = {'1', 'a', '2', ' ', 0x95, 0x5C, '3', 0xB1, 8, '4'};
    // lParam 1 gives each character a repeat count of one.
    for (unsigned char c : typed) SendMessageA(edit, WM_CHAR, c, 1);
    text = ItemText(d, IDC_NAME);
    Click(d, IDCANCEL);
  }));
  // Letters, blanks, a double-byte character (both bytes) and half-width kana are refused;
  // the backspace (not printable) is passed on and removes the "3".
  EXPECT_EQ("124", text);
}

// CanClose refuses once, so the first Cancel leaves the dialog open; the WM_CLOSE posted
// afterwards is allowed and ends the dialog with IDCANCEL.
TEST(Dialog, CancelIsRefusedWhileCanCloseSaysNo) {
  struct Stubborn : public ControlsDlg {
    Stubborn() : ControlsDlg(nullptr, nullptr) {}
    int refusals = 1;
    int CanClose() override { return refusals-- > 0 ? 0 : 1; }
  } dialog;
  bool openAfterFirstCancel = false;
  ASSERT_TRUE(RunModal(dialog, [&](HWND d) {
    Click(d, IDCANCEL);
    openAfterFirstCancel = IsWindow(d) && dialog.hwnd == d;
    PostMessageA(d, WM_CLOSE, 0, 0);
  }));
  EXPECT_TRUE(openAfterFirstCancel);
  EXPECT_EQ(IDCANCEL, dialog.result);
}

// The buffer holds 8 bytes, so of "x" and four double-byte characters, "x" and three characters (7
// bytes) fit beside the terminator, and the fourth is dropped whole.
TEST(Dialog, StringInputDialogCopiesTheTypedTextBounded) {
  char text[8] = "abc";
  W_GetStringDlg dialog(nullptr, "入力", "名前:", text, sizeof text);
  std::string caption, prompt, initial;
  ASSERT_TRUE(RunModal(dialog, [&](HWND d) {
    char buffer[64] = {};
    GetWindowTextA(d, buffer, sizeof buffer);
    caption = buffer;
    prompt = ItemText(d, W_GetStringDlg::kPromptId);
    initial = ItemText(d, W_GetStringDlg::kEditId);
    // Lifting the edit's limit leaves the buffer size as the only bound on the copy.
    SendDlgItemMessageA(d, W_GetStringDlg::kEditId, EM_LIMITTEXT, 0, 0);
    SetDlgItemTextA(d, W_GetStringDlg::kEditId, "xソソソソ");
    Click(d, IDOK);
  }));
  EXPECT_EQ("入力", caption);
  EXPECT_EQ("名前:", prompt);
  EXPECT_EQ("abc", initial);
  EXPECT_STREQ("xソソソ", text);
  EXPECT_EQ(IDOK, dialog.result);
}

// globalBlocks is compared across the scope, so everything allocated for the dialog, its control
// objects and its node on the application list, must be freed again.
TEST(Dialog, ModelessDialogsAreOnTheApplicationListWhileTheyLive) {
  long blocks = W_TheApp.globalBlocks;
  {
    W_ModelessDlg dialog("TestDialogControls", nullptr, kFullMap, nullptr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(IsWindow(dialog.hwnd));
    EXPECT_NE(nullptr, dialog.FirstChild()) << "the map made control objects";
    dialog.Destroy();
    EXPECT_EQ(nullptr, dialog.hwnd);
  }
  EXPECT_EQ(blocks, W_TheApp.globalBlocks) << "controls and list node freed";
  BoxRecorder boxes;
  W_ModalDlg stranger("TestDialogControls", nullptr);
  // Removing a dialog that was never added records one box that names w_app.cpp.
  W_TheApp.RemoveModeless(&stranger);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_NE(std::string::npos, boxes.boxes[0].text.find("w_app.cpp"));
}

}  // namespace

namespace {

// Both fillers on controls that create their own windows in a plain host window.
TEST(Fillers, ReplaceTheContentWithTextsItemDataAndSelection) {
  HostWin host;
  RECT listRect = {0, 0, 150, 100}, comboRect = {160, 0, 300, 150};
  W_ListBox list(&host, 31, LBS_NOTIFY, &listRect);
  ASSERT_TRUE(list.Create());
  W_ComboBox combo(&host, 32, CBS_DROPDOWNLIST, &comboRect);
  ASSERT_TRUE(combo.Create());
  struct Kind {
    W_Ctrl* control;
    std::function<void(W_ListIterator&, int)> fill;
    UINT count, getText, getData, getSelection;
  } kinds[] = {
      {&list, [&](W_ListIterator& e, int s) { list.Fill(e, s); }, LB_GETCOUNT, LB_GETTEXT,
       LB_GETITEMDATA, LB_GETCURSEL},
      {&combo, [&](W_ListIterator& e, int s) { combo.Fill(e, s); }, CB_GETCOUNT, CB_GETLBTEXT,
       CB_GETITEMDATA, CB_GETCURSEL},
  };
  // The long text is longer than kListTextSize, so only kListTextSize - 1 of its bytes are
  // expected to be stored.
  const std::string longText(3000, 'x');
  for (Kind& kind : kinds) {
    HWND h = kind.control->hwnd;
    VectorElements first({"古い", "old", "older", "oldest"});
    // The second fill must replace the four items rather than append to them, and its selection 1
    // picks the second item.
    kind.fill(first, 0);
    VectorElements second({"表示", longText});
    kind.fill(second, 1);
    ASSERT_EQ(2, SendMessageA(h, kind.count, 0, 0)) << "the old content is gone";
    char text[4096] = {};
    SendMessageA(h, kind.getText, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ("表示", text);
    SendMessageA(h, kind.getText, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(kListTextSize - 1, std::strlen(text)) << "texts are taken up to 1024 bytes";
    EXPECT_EQ(100, SendMessageA(h, kind.getData, 0, 0));
    EXPECT_EQ(101, SendMessageA(h, kind.getData, 1, 0));
    EXPECT_EQ(1, SendMessageA(h, kind.getSelection, 0, 0));
  }
}

}  // namespace

/*
 * Tests the framework's memory accounting, in which the application and each module count the
 * global blocks and bytes they hold. Each test compares a snapshot of the application's counters
 * taken before and after its work. A replaceable allocation function makes allocations fail on
 * demand, so the out-of-memory handler's retry loop can be traced. Leak reports, the memory report
 * and assertion failures appear as message boxes that BoxRecorder records and answers. The last
 * tests check the module list and how the Windows version number is formed.
 */
#include <gtest/gtest.h>

#include "framework/w_app.h"
#include "framework/w_win.h"
#include "framework_helpers.h"

namespace {

// A snapshot of one block count and one byte count, compared as a pair.
struct Counters {
  long bytes, blocks;
  bool operator==(const Counters& o) const { return bytes == o.bytes && blocks == o.blocks; }
};
// Reads the application's live counters.
Counters Now() { return {W_TheApp.globalBytes, W_TheApp.globalBlocks}; }

class PlainWin : public W_Win {
 public:
  PlainWin() : W_Win("FwTestPlain") {}
  int zeroFilledProbe;  // not set by the constructor
};

// A static object, built outside the framework's allocator, so it must not count as deletable.
PlainWin g_staticWin;

TEST(Memory, ObjectsStartZeroFilledAndCountersReturnAfterDelete) {
  Counters start = Now();
  PlainWin* heap = new PlainWin;
  ASSERT_NE(nullptr, heap);
  // The bytes only need to grow, because their size is not fixed here. The block count must rise
  // by exactly one.
  EXPECT_GT(W_TheApp.globalBytes, start.bytes);
  EXPECT_EQ(start.blocks + 1, W_TheApp.globalBlocks);
  // The constructor leaves this field unset, so zero here shows that the storage handed out was
  // zero-filled.
  EXPECT_EQ(0, heap->zeroFilledProbe);
  delete heap;
  EXPECT_EQ(start, Now());
}

TEST(Memory, CreatedAndDestroyedWindowsGiveTheirMemoryBack) {
  Counters start = Now();
  for (int i = 0; i < 3; ++i) {
    PlainWin* window = new PlainWin;
    // Creating and destroying the window, then deleting it, must leave no block counted, even
    // after three rounds.
    ASSERT_TRUE(window->Create());
    window->Destroy();
    delete window;
  }
  EXPECT_EQ(start, Now());
}

TEST(Memory, HeapObjectsAreDeletableStaticAndStackObjectsAreNot) {
  BoxRecorder boxes;
  PlainWin onStack;
  PlainWin* heap = new PlainWin;
  EXPECT_EQ(0, g_staticWin.deletable);
  EXPECT_EQ(0, onStack.deletable);
  EXPECT_EQ(1, heap->deletable);
  delete heap;
  EXPECT_TRUE(boxes.boxes.empty());

  Counters start = Now();
  // Freeing an object that was not heap-made raises the assertion box, which names the condition
  // and source file, and frees nothing.
  W_TheApp.FreeWindow(&g_staticWin);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("ASSERTION FAILURE", boxes.boxes[0].caption);
  EXPECT_NE(std::string::npos, boxes.boxes[0].text.find("\"((W_Win*)ptr)->deletable\""));
  EXPECT_NE(std::string::npos, boxes.boxes[0].text.find("w_app.cpp"));
  EXPECT_EQ(start, Now()) << "nothing freed";
}

TEST(Memory, FreeingNullShowsTheBoxAndChangesNothing) {
  BoxRecorder boxes;
  Counters start = Now();
  // A null pointer shows a warning box and leaves both counters as they were.
  W_TheApp.Free(nullptr);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("Extra object freed!\n-- NULL pointer error --", boxes.boxes[0].text);
  EXPECT_EQ("Message!", boxes.boxes[0].caption);
  EXPECT_EQ(UINT(MB_OK | MB_ICONEXCLAMATION), boxes.boxes[0].flags);
  EXPECT_EQ(start, Now());
}

// Allocation failures on demand: the first g_failures calls fail.
int g_failures = 0;
// Fails the next g_failures calls, counting one down on each call, then passes on to GlobalAlloc.
HGLOBAL FailingAlloc(UINT flags, SIZE_T bytes) {
  if (g_failures > 0) {
    --g_failures;
    return nullptr;
  }
  return GlobalAlloc(flags, bytes);
}

int g_handlerCalls = 0;
int g_handlerAnswer = 1;
// Counts its calls and makes an allocation of its own, which must not enter the handler again. A
// nonzero answer asks for a retry and zero gives up.
int CountingHandler(W_Module* module) {
  ++g_handlerCalls;
  // A handler that allocates itself must not be entered again.
  void* nested = module->Alloc(8);
  if (nested) module->Free(nested);
  return g_handlerAnswer;
}

// Three failures: the first allocation fails, the handler runs and its own allocation fails
// without re-entering it, then the retry fails. The handler runs again, its allocation succeeds,
// and the second retry gets the block. With five failures and the answer 0, the one handler call
// ends it with null.
TEST(Memory, OutOfMemoryHandlerRetriesUntilItGivesUp) {
  W_GlobalAllocFn previous = W_SetGlobalAllocFn(FailingAlloc);
  W_OutOfMemoryFn previousHandler = W_TheApp.outOfMemory;
  W_TheApp.outOfMemory = CountingHandler;
  struct Case {
    int failures, answer, expectedCalls;
    bool expectBlock;
  } cases[] = {
      // Three failures: the first allocation, the handler's own, the first retry; the
      // handler asks to retry both times.
      {3, 1, 2, true},
      {5, 0, 1, false},  // the handler gives up at once
  };
  for (const Case& c : cases) {
    Counters start = Now();
    g_failures = c.failures;
    g_handlerCalls = 0;
    g_handlerAnswer = c.answer;
    void* block = W_TheApp.Alloc(100);
    EXPECT_EQ(c.expectBlock, block != nullptr);
    // The nested allocation inside the handler fails too and does not re-enter it.
    EXPECT_EQ(c.expectedCalls, g_handlerCalls);
    if (block) W_TheApp.Free(block);
    // A failed allocation counts nothing, so the counters return to the snapshot either way.
    EXPECT_EQ(start, Now());
  }
  // This restores the real allocation function and handler for the tests that follow.
  g_failures = 0;
  W_TheApp.outOfMemory = previousHandler;
  W_SetGlobalAllocFn(previous);
}

TEST(Memory, DefaultOutOfMemoryBoxRetriesOrEnds) {
  BoxRecorder boxes({IDRETRY, IDCANCEL});
  // Retry answers 1 and Cancel answers 0.
  EXPECT_EQ(1, W_OutOfMemoryBox(&W_TheApp));
  EXPECT_EQ(0, W_OutOfMemoryBox(&W_TheApp));
  ASSERT_EQ(2u, boxes.boxes.size());
  EXPECT_EQ(
      "The system has run out of memory.  You may be able to reclaim some memory by closing other "
      "applications; if so, close them now and then press 'Retry'; otherwise, press 'Cancel' to "
      "terminate this application",
      boxes.boxes[0].text);
  EXPECT_EQ("ATTENTION", boxes.boxes[0].caption);
  EXPECT_EQ(UINT(MB_RETRYCANCEL | MB_ICONSTOP), boxes.boxes[0].flags);
  // Cancel also asks to end the process with code -1, which the recorder notes instead.
  EXPECT_EQ(std::vector<int>{-1}, boxes.exitCodes);
}

TEST(Memory, LeakReportNamesWhatRemains) {
  BoxRecorder boxes;
  {
    W_Module module;
    module.globalBlocks = 3;
    module.globalBytes = 96;
    module.localBlocks = 2;
    module.localBytes = 40;
    module.memoryObjects = 5;
    // Each non-zero kind of counter gives its own box captioned "Error!".
    module.ReportLeaks();
    EXPECT_EQ((std::vector<std::string>{"3 Global memory objects\n96 Bytes - remaining!",
                                        "2 Local memory objects \n40 Bytes - remaining!",
                                        "5 Memory memory objects remaining!"}),
              boxes.TextsWithCaption("Error!"));
    EXPECT_EQ(3u, boxes.boxes.size());
    EXPECT_EQ(UINT(MB_ICONEXCLAMATION), boxes.boxes[0].flags);
    // Zeroing the counters before the scope ends keeps the destructor from adding boxes.
    module.globalBlocks = module.globalBytes = module.localBlocks = module.localBytes =
        module.memoryObjects = 0;
  }
  EXPECT_EQ(3u, boxes.boxes.size()) << "a clean module reports nothing when it ends";
}

TEST(Memory, ReportShowsTheApplicationThenEachModuleUntilCancel) {
  BoxRecorder boxes({IDOK, IDCANCEL});
  W_Module first, second;
  first.globalBlocks = 4;
  first.globalBytes = 128;
  // The first box covers the application and has OK only. Each module follows with OK and Cancel,
  // and Cancel ends the report, so the second module is never shown.
  W_TheApp.ReportMemory();
  ASSERT_EQ(2u, boxes.boxes.size()) << "Cancel on the first module stops the report";
  EXPECT_EQ("framework_tests", boxes.boxes[0].caption);
  EXPECT_EQ(UINT(MB_OK), boxes.boxes[0].flags);
  char expected[256];
  // The expected application text is built from the live counters, because the test program's own
  // allocations vary.
  wsprintfA(expected,
            "Global Obkects:\t%ld obj\t%ld bytes\nLocal  Objects:\t0 obj\t0 bytes\n"
            "Memory Objects:\t0 obj\n",
            W_TheApp.globalBlocks, W_TheApp.globalBytes);
  EXPECT_EQ(expected, boxes.boxes[0].text);
  EXPECT_EQ(
      "Global Obkects:\t4 obj\t128 bytes\nLocal  Objects:\t0 obj\t0 bytes\nMemory Objects:\t0 obj\n",
      boxes.boxes[1].text);
  EXPECT_EQ(UINT(MB_OKCANCEL), boxes.boxes[1].flags);
  // Cleared so that these modules report nothing when they end.
  first.globalBlocks = first.globalBytes = 0;
}

TEST(Memory, ModulesAreListedFromTheApplication) {
  // The module list starts at the application object.
  EXPECT_EQ(&W_TheApp, W_Module::FirstModule());
  EXPECT_EQ(1, W_TheApp.alive);
  EXPECT_STREQ("framework_tests", W_TheApp.Name());
}

TEST(Version, IsMajorTimesHundredPlusMinor) {
  DWORD v = GetVersion();
  // The major version is the low byte of GetVersion's low word and the minor is the high byte: 6.2
  // gives 602.
  EXPECT_EQ(LOBYTE(LOWORD(v)) * 100 + HIBYTE(LOWORD(v)), WindowsVersion());
  EXPECT_GE(WindowsVersion(), 400);
}

}  // namespace

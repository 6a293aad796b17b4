// The number a new instance takes from the main windows already there, one of which may hang.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "filer/app/instances.h"
#include "tests/support/pump.h"

namespace {

using test_support::WaitFor;

// A main window of the filer's class that answers the number query with its number.
LRESULT CALLBACK AnsweringProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kInstanceQuery) return GetWindowLongPtrA(hwnd, GWLP_USERDATA);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND MakeInstanceWindow(int number) {
  HWND window = CreateWindowExA(0, kMainWindowClass, "instance", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  if (!window) return nullptr;
  SetWindowLongPtrA(window, GWLP_USERDATA, number);
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AnsweringProc));
  return window;
}

// A thread whose window of the filer's class stops taking messages once made, until released.
class HungInstance {
 public:
  HungInstance() {
    made_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    release_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    WaitForSingleObject(made_, 10000);
  }
  ~HungInstance() {
    SetEvent(release_);
    WaitForSingleObject(thread_, 10000);
    CloseHandle(thread_);
    CloseHandle(release_);
    CloseHandle(made_);
  }
  HWND window() const { return window_; }

 private:
  static DWORD WINAPI Run(void* self) {
    auto* hung = static_cast<HungInstance*>(self);
    hung->window_ = MakeInstanceWindow(7);
    SetEvent(hung->made_);
    WaitForSingleObject(hung->release_, INFINITE);
    // Released: it answers what was sent meanwhile and goes.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    DestroyWindow(hung->window_);
    return 0;
  }
  HANDLE made_, release_, thread_;
  HWND window_ = nullptr;
};

// AskInstanceNumber on a thread of its own, so that a query that never ends can be seen.
class Asking {
 public:
  Asking() {
    done_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
  }
  ~Asking() {
    CloseHandle(thread_);
    CloseHandle(done_);
  }
  bool Done() const { return WaitForSingleObject(done_, 0) == WAIT_OBJECT_0; }
  int number() const { return number_; }

 private:
  static DWORD WINAPI Run(void* self) {
    auto* asking = static_cast<Asking*>(self);
    asking->number_ = AskInstanceNumber();
    SetEvent(asking->done_);
    return 0;
  }
  HANDLE done_, thread_;
  int number_ = -1;
};

class InstanceQuery : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA existing;
    if (!GetClassInfoA(GetModuleHandleA(nullptr), kMainWindowClass, &existing)) {
      WNDCLASSA wc = {};
      wc.lpfnWndProc = DefWindowProcA;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = kMainWindowClass;
      ASSERT_NE(0, RegisterClassA(&wc));
      registered_ = true;
    }
  }
  void TearDown() override {
    if (registered_) UnregisterClassA(kMainWindowClass, GetModuleHandleA(nullptr));
  }
  bool registered_ = false;
};

// The answering instance counts, the hung one is skipped, and the query ends within its limit
// although the hung window never answers while it is asked.
TEST_F(InstanceQuery, AHungInstanceIsSkippedWithinTheLimit) {
  HWND answering = MakeInstanceWindow(3);
  ASSERT_NE(nullptr, answering);
  std::unique_ptr<Asking> asking;
  {
    HungInstance hung;
    ASSERT_NE(nullptr, hung.window());
    // The query reaches the answering window through this thread's messages.
    asking = std::make_unique<Asking>();
    const bool finished = WaitFor([&] { return asking->Done(); }, kInstanceQueryLimitMs + 5000);
    EXPECT_TRUE(finished) << "the query waited on the hung window";
    if (finished) EXPECT_EQ(4, asking->number());
  }
  // Released, the hung window answers: the query ends in any case.
  EXPECT_TRUE(WaitFor([&] { return asking->Done(); }, 10000));
  DestroyWindow(answering);
}

}  // namespace

#include <gtest/gtest.h>

#include "framework/w_win.h"

namespace {

// The registry never dereferences its handles or objects, so plain numbers stand for them.
HWND H(int n) { return reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1000 + n)); }
W_Win* O(int n) { return reinterpret_cast<W_Win*>(static_cast<INT_PTR>(0x2000 + n * 16)); }

TEST(Registry, LookupsStayCorrectAfterRemovals) {
  long blocks = W_TheApp.globalBlocks;
  {
    W_WinRegistry registry;
    for (int n = 1; n <= 4; ++n) ASSERT_TRUE(registry.Add(O(n), H(n)));
    // Each step: an action, then every lookup must match the model.
    struct Step {
      char action;  // 'h' look up a handle (fills the cache), 'r' remove by handle,
                    // 'o' remove by object, 'a' add
      int n;
    } steps[] = {{'h', 3}, {'r', 3}, {'h', 4}, {'o', 4}, {'a', 5}, {'h', 1},
                 {'r', 1}, {'a', 3}, {'h', 5}, {'r', 5}, {'o', 2}, {'a', 6}};
    bool present[8] = {false, true, true, true, true, false, false, false};
    for (const Step& step : steps) {
      switch (step.action) {
        case 'h': registry.FindByHandle(H(step.n)); break;
        case 'r': registry.RemoveHandle(H(step.n)); present[step.n] = false; break;
        case 'o': registry.RemoveObject(O(step.n)); present[step.n] = false; break;
        case 'a': ASSERT_TRUE(registry.Add(O(step.n), H(step.n))); present[step.n] = true; break;
      }
      for (int n = 1; n < 8; ++n) {
        SCOPED_TRACE(testing::Message() << "after " << step.action << step.n << ", entry " << n);
        EXPECT_EQ(present[n] ? O(n) : nullptr, registry.FindByHandle(H(n)));
        EXPECT_EQ(present[n] ? H(n) : nullptr, registry.FindByObject(O(n)));
      }
    }
  }
  EXPECT_EQ(blocks, W_TheApp.globalBlocks) << "the registry frees its nodes";
}

TEST(Registry, ObjectOfAWindowIsFoundAndForgottenWhenTheWindowIsDestroyed) {
  class Plain : public W_Win {
   public:
    Plain() : W_Win("FwTestPlain") {}
  } window;
  ASSERT_TRUE(window.Create());
  HWND hwnd = window.hwnd;
  EXPECT_EQ(&window, W_Win::GetWin(hwnd));
  EXPECT_EQ(nullptr, W_Win::GetWin(nullptr));
  window.Destroy();
  EXPECT_EQ(nullptr, window.hwnd);
  EXPECT_EQ(nullptr, W_Registry.FindByHandle(hwnd));
}

}  // namespace

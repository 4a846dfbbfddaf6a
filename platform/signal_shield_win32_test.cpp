// The shield's console control handler, called as Windows calls it: from
// a thread of its own while the launch goes on.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <initializer_list>
#include <thread>

#include "platform/signal_shield.h"

namespace {

// Waits up to ten seconds for |done|.
bool becomes(const std::atomic<bool>& done) {
  for (int i = 0; i < 1000 && !done; ++i) Sleep(10);
  return done;
}

TEST(SignalShieldWin32Test, TheConsolesEndWaitsForTheLaunchToEnd) {
  for (const DWORD event : std::initializer_list<DWORD>{
           CTRL_CLOSE_EVENT, CTRL_LOGOFF_EVENT, CTRL_SHUTDOWN_EVENT}) {
    std::atomic<bool> noted{false};
    std::atomic<bool> returned{false};
    BOOL taken = FALSE;
    std::thread windows;
    {
      SignalShield shield;
      InterruptWatch watch;
      windows = std::thread([&] {
        taken = shieldConsoleEvent(event);
        returned = true;
      });
      for (int i = 0; i < 1000 && !watch.interrupted(); ++i) Sleep(10);
      noted = watch.interrupted();
      EXPECT_TRUE(noted) << "event " << event;
      // The handler has run up to its wait; it must stay there while the
      // sequence goes on, since Windows ends the process when it returns.
      Sleep(200);
      EXPECT_FALSE(returned)
          << "event " << event << " returned before the launch ended";
    }
    EXPECT_TRUE(becomes(returned))
        << "event " << event << " still waits after the launch ended";
    windows.join();
    EXPECT_TRUE(taken) << "event " << event;
  }
}

TEST(SignalShieldWin32Test, CtrlCIsTakenAndNotedWithoutWaiting) {
  for (const DWORD event :
       std::initializer_list<DWORD>{CTRL_C_EVENT, CTRL_BREAK_EVENT}) {
    std::atomic<bool> returned{false};
    BOOL taken = FALSE;
    std::thread windows;
    {
      SignalShield shield;
      InterruptWatch watch;
      windows = std::thread([&] {
        taken = shieldConsoleEvent(event);
        returned = true;
      });
      // The game ends by the same event; the launcher goes on at once.
      EXPECT_TRUE(becomes(returned)) << "event " << event;
      EXPECT_TRUE(watch.interrupted()) << "event " << event;
    }
    windows.join();
    EXPECT_TRUE(taken) << "event " << event;
  }
}

}  // namespace

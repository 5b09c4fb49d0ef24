#include "Common/Notice.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Common/ErrorDef.h"
#include "tests/support/TestWindow.h"

namespace {

TEST(Notice, ReachesTheWindowFromAnyThreadAndIsDroppedWithoutOne) {
  PostToMainWindow(Notice::LinkLost);

  TestWindow window;
  PostToMainWindow(Notice::Redraw, true);
  PostToMainWindow(Notice::ActiveHandleChanged, 0xFFFF'FFFFu, int16_t{-450});
  std::thread([] { PostToMainWindow(Notice::TcpClosed, teERROR_CODE::ConnectionEnded); }).join();
  window.RunPending();

  const std::vector<platform::Message> expected = {{0x8102, 1, 0}, {0x814B, 0xFFFF'FFFF, -450}, {0x816C, 387, 0}};
  EXPECT_EQ(window.Received(), expected);
}

}  // namespace

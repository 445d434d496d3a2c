// The message tip keeps the countdown it opened with whatever is shown over it, and a tap cuts it short.
#include <gtest/gtest.h>

#include "content/screens/screens_test.h"
#include "engine/ui/text.h"
#include "screens/tips/bv_msg_tip_window.h"

namespace content::testing {
namespace {
using game::BVMsgTipWindow;

TEST_F(ScreensTest, ASecondTipShowsItsTextForTheRestOfTheFirstCountdown) {
  BVMsgTipWindow::ShowTip("AD not ready");
  BVMsgTipWindow& tip = *BVMsgTipWindow::Instance();
  EXPECT_TRUE(tip.hasOpen);
  RunFor(1);
  BVMsgTipWindow::ShowTip("Not Enough Gems!");
  EXPECT_EQ(tip.txtTitle->text, "Not Enough Gems!");
  RunFor(0.8);  // the first countdown is over: the tip is closing
  EXPECT_TRUE(tip.hasOpen);
  RunFor(0.4);  // and closed half a second later
  EXPECT_FALSE(tip.hasOpen);
}

TEST_F(ScreensTest, ATapOnTheTipClosesItAtOnce) {
  BVMsgTipWindow::ShowTip("AD not ready");
  BVMsgTipWindow& tip = *BVMsgTipWindow::Instance();
  RunFor(0.4);  // past its opening
  Click(tip.object(), "Root/btnClose");
  RunFor(0.7);
  EXPECT_FALSE(tip.hasOpen);
}

}  // namespace
}  // namespace content::testing

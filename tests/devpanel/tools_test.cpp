/*
 * Exercises separate panel tools on one shared fixture: a frame-rate label, a collector of missing
 * language keys, and two behaviour tasks that work on one queue of calls. Time and key presses are
 * fed in through frames, so what is expected depends on how many frames have run.
 */
#include <string>

#include "devpanel/dev_widgets.h"
#include "devpanel/fps_display.h"
#include "devpanel/listen_new_key.h"
#include "devpanel/tree_demo.h"
#include "devpanel_test.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/lang/ref_language.h"
#include "framework/tables/d2_table_mgr.h"

namespace devpanel {
namespace {

using engine::bt::TaskStatus;

using ToolsTest = testing::DevpanelTest;

TEST_F(ToolsTest, FrameRateShowsNothingBeforeTheFirstIntervalThenTheSteadyRate) {
  auto& display = engine.scene().Create("FPS").Add<FPSDisplay>();
  Frames(5);
  EXPECT_EQ(display.GetFPSText(), "FPS: .00 (.00 ms)");
  Frames(60);
  // At 60 frames a second one frame takes 1000 / 60 = 16.67 ms.
  EXPECT_EQ(display.GetFPSText(), "FPS: 60.00 (16.67 ms)");
  EXPECT_FLOAT_EQ(display.fps, 60);
}

TEST_F(ToolsTest, FrameRateLabelOnTheRightEndsItsMarginFromTheEdge) {
  engine::Object& object = engine.scene().Create("FPS");
  // Kept inactive until the alignment is set, so that the label is laid out with it when the
  // object is activated.
  object.SetActive(false);
  auto& display = object.Add<FPSDisplay>();
  display.alignment = FPSDisplay::Alignment::Right;
  object.SetActive(true);
  Frames(2);
  engine::Object* label = object.Find("FPSDisplayCanvas/FPS");
  ASSERT_NE(label, nullptr);
  const auto* rect = label->Get<engine::RectTransform>();
  EXPECT_EQ(rect->anchorMax, engine::vec2(1, 1));
  // The anchor is the right edge, so a negative x moves the label inwards, 16 units from that
  // edge.
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -16);
  EXPECT_EQ(label->Get<engine::Text>()->alignment, engine::Alignment::UpperRight);
}

TEST_F(ToolsTest, MissingKeysAreListedOnceAndCaseSlipsApart) {
  auto& cache = framework::RefLanguage::cacheMap();
  framework::D2TableMgr::LoadByTable(
      cache, framework::D2TableMgr::LoadTable("notes\nKey\tCN\nHello\t你好\n", "language"), "language");
  auto& collector = engine.scene().Create("Keys").Add<ListenNewKey>();
  for (const char* key : {"Goodbye", "hello", "Goodbye"}) (void)framework::RefLanguage::GetValue(key);
  // The second "Goodbye" adds nothing. "hello" lands in both lists: the table has no such key as
  // spelled, but it has "Hello".
  EXPECT_EQ(collector.NewKey, (std::vector<std::string>{"Goodbye", "hello"}));
  EXPECT_EQ(collector.IgnoreCase, (std::vector<std::string>{"hello"}));
}

TEST_F(ToolsTest, TeaCallsAreTakenOneAtATimeAndHeldUntilCleared) {
  BreakCleanerForCallTeaDemo idle;
  CheckHasAnyOneCallTeaDemo check;
  idle.OnStart();
  EXPECT_EQ(idle.OnUpdate(), TaskStatus::Success);
  EXPECT_EQ(check.OnUpdate(), TaskStatus::Failure);

  // A press takes one frame down and one frame up, so that the second press counts as a new one.
  for (int press = 0; press < 2; ++press) {
    engine.input().InjectKey("A", true);
    Frames(1);
    engine.input().InjectKey("A", false);
    Frames(1);
  }
  auto& calls = behaviourDemeMgr::Instance();
  ASSERT_EQ(calls.CallForTea.size(), 2u);
  EXPECT_EQ(check.OnUpdate(), TaskStatus::Success);
  EXPECT_EQ(calls.CallForTea.size(), 1u);
  EXPECT_TRUE(*check.sharedBool);
  EXPECT_EQ(check.OnUpdate(), TaskStatus::Success);  // held: takes nothing more
  EXPECT_EQ(calls.CallForTea.size(), 1u);
  idle.OnStart();
  EXPECT_EQ(idle.OnUpdate(), TaskStatus::Failure);
  // The one call left is handed out, and the empty queue then answers kNoCall.
  EXPECT_EQ(calls.ReceiveCallForTea(), 1);
  EXPECT_EQ(calls.ReceiveCallForTea(), behaviourDemeMgr::kNoCall);
}

}  // namespace
}  // namespace devpanel

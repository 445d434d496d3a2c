/*
 * Opens and closes windows through WindowMgr under a UI root, with each window registered as a
 * template named after its type. Windows of group 2 replace one another when opened, while the one
 * of group 0 stays open beside them. Closings are observed through the WindowClose message, whose
 * handler writes to the log that the fixture reads back. Two tests at the end check the screen
 * classes and the frame rate without a scene.
 */
#include "framework/window/window_mgr.h"

#include <gtest/gtest.h>

#include "../framework_test.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "framework/bus/send.h"
#include "framework/window/safe_adapt.h"
#include "framework/window/ui_root.h"

namespace framework {
namespace {

// The callback is a function given as a template argument and has no access to the fixture, so it
// leaves the name, the first item of the payload, in the log.
void LogClosed(const Payload& objs) {
  engine::Engine::Current().log().Info("closed {}", objs.Get<std::string_view>(0));
}

class First : public BaseWindowWrapper<First> {};
class Second : public BaseWindowWrapper<Second> {};
class Third : public BaseWindowWrapper<Third> {};
class Plain : public BaseWindowWrapper<Plain> {};

class WindowMgrTest : public testing::FrameworkTest {
 protected:
  WindowMgrTest() {
    engine::Object& root = engine.scene().Create("UIRoot");
    // The canvases are made before UIRootTwoD is added to their parent, so they are there when the
    // component starts.
    for (std::string_view name : UIRootTwoD::kCanvasNames) engine.scene().Create(std::string(name), &root);
    root.Add<UIRootTwoD>();
    Register<First>(2);
    Register<Second>(2);
    Register<Third>(2);
    Register<Plain>(0);
  }
  template <class T>
  void Register(int group) {
    // The group is captured by value because the template may be built after Register has
    // returned. It is set on WindowInfo before the window's own component is added.
    engine.resources().AddTemplate("ui/Win_" + std::string(engine::TypeName<T>()), [group](engine::Object& root) {
      root.Add<WindowInfo>().group = group;
      root.Add<T>();
    });
  }
  std::vector<std::string> Closed() {
    std::vector<std::string> names;
    // The prefix "closed " is 7 characters long, so what follows it is the window's name, in the
    // order of closing.
    for (const auto& line : lines)
      if (line.text.starts_with("closed ")) names.push_back(line.text.substr(7));
    return names;
  }
};

TEST_F(WindowMgrTest, OpeningAGroupedWindowClosesItsGroupOnly) {
  auto& windows = WindowMgr::Instance();
  Send::RegisterMsg(SendType::WindowClose, BroadcastCallBack::Of<&LogClosed>());
  windows.OpenWindow<First>();
  windows.OpenWindow<Plain>();
  windows.OpenWindow<Second>();  // closes First
  windows.OpenWindow<Third>();   // closes Second
  EXPECT_EQ(Closed(), (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(windows.openList(), (std::vector<std::string>{"Plain", "Third"}));
  // Opening an open window does nothing, and does not bring it to the top.
  const int before = Plain::Instance()->object().siblingIndex();
  windows.OpenWindow<Plain>();
  EXPECT_EQ(Plain::Instance()->object().siblingIndex(), before);
  // Group 0 is spared when other windows open, but it can still be closed by its number.
  windows.CloseGroupWindow(0);
  EXPECT_EQ(windows.openList(), (std::vector<std::string>{"Third"}));
}

TEST_F(WindowMgrTest, AMissingTemplateIsLoggedOnceAndEveryOpenFailsQuietly) {
  auto& windows = WindowMgr::Instance();
  // No template is registered under this name. The failed load is remembered, while the failure to
  // open is reported at each call.
  windows.OpenWindow("Nowhere");
  windows.OpenWindow("Nowhere");
  EXPECT_EQ(Logged(engine::LogLevel::Error, "无法获得窗口Nowhere资源！"), 1);
  EXPECT_EQ(Logged(engine::LogLevel::Error, "open window fail window is null Nowhere"), 2);
}

TEST(SafeAdapt, ClassifiesScreensByTheirShape) {
  // Height over width is about 1.78 for the phone, 2.22 for the tall phone and 1.33 for the
  // tablet.
  const struct {
    engine::ivec2 screen;
    SafeAdapt::Device device;
  } cases[] = {{{1080, 1920}, SafeAdapt::Device::Phone},
               {{1080, 2400}, SafeAdapt::Device::PhoneX},
               {{1536, 2048}, SafeAdapt::Device::Ipad}};
  for (const auto& [screen, device] : cases) EXPECT_EQ(SafeAdapt::Classify(screen), device) << screen.x;
}

TEST(UIRootTwoD, FrameRateIsSixtyOrTheSlowerScreensRate) {
  EXPECT_EQ(UIRootTwoD::TargetFrameRate(144), 60);
  EXPECT_EQ(UIRootTwoD::TargetFrameRate(50), 50);
}

}  // namespace
}  // namespace framework

// The buttons' click in the whole game, by real taps: a tap on a button is heard once, also when what it does
// asks for a click of its own.
#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

#include "whole_game.h"

#include "app/launch.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "framework/save/local_save.h"
#include "framework/sound/settings_mgr.h"
#include "framework/sound/sound_mgr.h"

namespace app::testing {
namespace {

class ButtonSoundGameTest : public WholeGameTest {
 protected:
  void SetUp() override {
    StartPastTheGuides();
    ASSERT_TRUE(RunUntilTheSoundIsMade("click"));
    Run(1);
  }

  [[nodiscard]] const engine::Object* ButtonNamed(std::string_view name) const {
    std::vector<engine::Button*> buttons;
    engine->scene().FindAll(buttons);
    for (const engine::Button* button : buttons)
      if (button->object().name() == name) return &button->object();
    return nullptr;
  }

  // Presses and releases through the real input at the button's middle, then counts the clicks heard over the
  // next half second: each effect player that takes up the click clip is one.
  int ClicksOfATapOn(std::string_view name) {
    const engine::Object* button = ButtonNamed(name);
    EXPECT_NE(button, nullptr) << name;
    if (!button) return -1;
    const auto rect = engine->ui().ScreenRect(*button);
    EXPECT_TRUE(rect) << name << " is not on screen";
    if (!rect) return -1;
    const engine::Object* hit = engine->ui().HitTest(rect->center());
    EXPECT_TRUE(hit && button->Contains(*hit)) << name << " is covered";

    std::set<const engine::AudioSource*> sounding;
    int heard = 0;
    const auto listen = [&] {
      const auto players = Sounding("click");
      const std::set<const engine::AudioSource*> now(players.begin(), players.end());
      for (const engine::AudioSource* player : now) heard += sounding.contains(player) ? 0 : 1;
      sounding = now;
    };
    listen();
    heard = 0;
    engine->input().InjectPointer(engine::PointerPhase::Down, rect->center());
    engine->Frame();
    listen();
    engine->input().InjectPointer(engine::PointerPhase::Up, rect->center());
    RunUntil(
        [&] {
          listen();
          return false;
        },
        0.5);
    return heard;
  }
};

TEST_F(ButtonSoundGameTest, ATapOnAButtonClicksOnceThoughWhatItOpensAsksForAClickToo) {
  // The settings open in silence: the click is the button's.
  EXPECT_EQ(ClicksOfATapOn("Settings"), 1);
  EXPECT_EQ(framework::SoundMgr::Instance().lastPlayed, framework::SoundType::click);
  Run(1);
  // The sound switch turned back on asks for a click of its own, beside its button's.
  ClicksOfATapOn("btnSound");
  Run(1);
  ASSERT_FALSE(framework::SettingsMgr::Instance().OpenSound());
  EXPECT_EQ(ClicksOfATapOn("btnSound"), 1);
  EXPECT_TRUE(framework::SettingsMgr::Instance().OpenSound());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace app::testing

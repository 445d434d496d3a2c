// Income shown where it was earned, in the whole game: the pay for a use over the passenger who paid, and the coins
// for rubbish a player taps away over that rubbish. Each time a label pops up on screen 3.5 units above the place,
// with a coin burst 2 units above it; the label rises as it holds fully shown for 0.7 s, fades out by 1.3 s and
// goes back to the pool there.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "whole_game.h"

#include "agents/passengers/new_customer_view.h"
#include "agents/rubbish/rubbish_interact_mgr.h"
#include "agents/rubbish/rubbish_proxy.h"
#include "app/launch.h"
#include "content/effects/effects.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "framework/pool/object_pool.h"
#include "framework/save/local_save.h"
#include "train/economy/upgrade_mgr.h"
#include "train/model/carriage_mgr.h"

namespace app {
namespace {

constexpr float kLabelHeight = 3.5f;
constexpr float kBurstHeight = 2;
constexpr float kRise = 1.6f;
constexpr float kHold = 0.7f;
constexpr float kLife = 1.3f;
constexpr float kNear = 0.01f;

class IncomeGameTest : public testing::WholeGameTest {
 protected:
  // Every carriage, line and level, past the tutorials and the rate prompt that would stand in front of the train.
  void StartFullTrain() {
    StartPastTheGuides();
    game::CarriageMgr::Instance().CheatAllUnlock();
    game::UpgradeMgr::Instance().CheatAllUnlock();
  }

  static float FlatDistance(engine::vec3 a, engine::vec3 b) {
    return glm::distance(engine::vec2(a.x, a.z), {b.x, b.z});
  }
  bool OnScreen(engine::vec3 at) const {
    const auto point = engine->ui().WorldToScreen(at);
    const engine::vec2 size = engine->ui().screenSize();
    return point && point->x >= 0 && point->y >= 0 && point->x <= size.x && point->y <= size.y;
  }

  // The income labels that went up since the last call: the pool hands the same ones out again and again.
  std::vector<engine::Object*> Risen() {
    std::set<const engine::Object*> up;
    std::vector<engine::Object*> risen;
    for (content::FadeAfter* fading : All<content::FadeAfter>()) {
      engine::Object* label = fading->object().parent();
      if (!label || !label->activeInHierarchy()) continue;
      up.insert(label);
      if (!upBefore_.contains(label)) risen.push_back(label);
    }
    upBefore_ = std::move(up);
    return risen;
  }

  // The label starts on screen over `place`, with a coin burst under it, both under `parent`.
  void ExpectShownOver(const engine::Object& label, engine::vec3 place, const engine::Object& parent) {
    const engine::vec3 at = label.transform().position();
    EXPECT_TRUE(OnScreen(at));
    EXPECT_LT(FlatDistance(at, place), kNear);
    // Labels close by start above it.
    EXPECT_GE(at.y - place.y, kLabelHeight - kNear);
    const std::string burstName = "Particles/FX_Money" + std::string(framework::ObjectPool::kCloneSuffix);
    const engine::Object* burst = nullptr;
    for (size_t i = 0; i < parent.childCount(); ++i)
      if (const auto& child = parent.child(i);
          child.name() == burstName && child.activeSelf() && FlatDistance(child.transform().position(), place) < kNear)
        burst = &child;
    ASSERT_NE(burst, nullptr) << "no coin burst under the label";
    EXPECT_NEAR(burst->transform().position().y - place.y, kBurstHeight, kNear);
  }

  // Follows the label from its first frame until the pool takes it back: it keeps over `place()` as it rises,
  // stays fully shown for its first 0.7 s, then fades, and is parked, faded, after 1.3 s.
  void FollowLabel(engine::Object& label, const std::function<engine::vec3()>& place) {
    const engine::Handle<engine::Object> held = label;
    const auto* group = label.Find("Root")->Get<engine::CanvasGroup>();
    const float startHeight = label.transform().position().y - place().y;
    const double since = Now();
    float alpha = 1;
    ASSERT_TRUE(RunUntil(
        [&] {
          if (!held || !held->activeInHierarchy()) return true;
          const double age = Now() - since;
          const engine::vec3 at = held->transform().position();
          EXPECT_LT(FlatDistance(at, place()), kNear) << "off its place at " << age << " s";
          EXPECT_LE(at.y - place().y, startHeight + kRise + kNear);
          if (age < kHold - kFrames) {
            EXPECT_EQ(group->alpha, 1) << age;
          } else if (age > kHold + kFrames) {
            EXPECT_LT(group->alpha, 1) << age;
          }
          EXPECT_LE(group->alpha, alpha);
          alpha = group->alpha;
          return false;
        },
        kLife + 1));
    EXPECT_NEAR(Now() - since, kLife, kFrames) << "back in the pool once faded";
    EXPECT_LT(alpha, 0.1f);
  }

  // Held still at the end, so that the view does not fly on.
  void Drag(engine::vec2 from, engine::vec2 to) {
    constexpr int kSteps = 10;
    engine->input().InjectPointer(engine::PointerPhase::Down, from);
    engine->Frame();
    for (int step = 1; step <= 2 * kSteps; ++step) {
      const float along = std::min(1.0f, static_cast<float>(step) / kSteps);
      engine->input().InjectPointer(engine::PointerPhase::Moved, glm::mix(from, to, along));
      engine->Frame();
    }
    engine->input().InjectPointer(engine::PointerPhase::Up, to);
    Run(1);
  }

  std::set<const engine::Object*> upBefore_;
};

// A use's pay shows over the passenger who paid, and the label and coins ride along with it.
TEST_F(IncomeGameTest, AUseThatPaysShowsItsIncomeOverThePassengerWhoPaid) {
  StartFullTrain();
  engine::Object* label = nullptr;
  game::NewCustomerView* guest = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (engine::Object* risen : Risen()) {
          auto* payer = risen->parent() ? risen->parent()->Get<game::NewCustomerView>() : nullptr;
          if (payer && OnScreen(risen->transform().position())) {
            label = risen;
            guest = payer;
          }
        }
        return label != nullptr;
      },
      300));
  ExpectShownOver(*label, guest->transform().position(), guest->object());
  const engine::Handle<game::NewCustomerView> payer = *guest;
  FollowLabel(*label, [&] { return payer ? payer->transform().position() : engine::vec3(0); });
  EXPECT_EQ(errors, std::vector<std::string>{});
}

// Rubbish tapped in view clears itself and pays its coins under a label where it lay.
TEST_F(IncomeGameTest, RubbishTappedAwayShowsItsCoinsWhereItLay) {
  StartFullTrain();
  game::RubbishProxy* rubbish = nullptr;
  engine::vec2 point{0};
  ASSERT_TRUE(RunUntil(
      [&] {
        for (game::RubbishProxy* candidate : All<game::RubbishProxy>()) {
          const engine::SphereCollider* collider = candidate->clickCollider.get();
          if (!candidate->CanPlayerAutoClear() || !collider || !collider->object().activeInHierarchy()) continue;
          // In view and clear of the screens, which would take the press.
          const engine::vec3 middle = collider->bounds().center;
          const auto at = engine->ui().WorldToScreen(middle);
          if (at && OnScreen(middle) && !engine->ui().HitTest(*at)) {
            rubbish = candidate;
            point = *at;
          }
        }
        return rubbish != nullptr;
      },
      300));
  const engine::Handle<game::RubbishProxy> tapped = *rubbish;
  // Drawn down the view by the finger, so that what rises over it is seen.
  Drag(point, point - engine::vec2(0, 150));
  ASSERT_TRUE(tapped);
  const engine::vec3 middle = tapped->clickCollider->bounds().center;
  point = engine->ui().WorldToScreen(middle).value_or(engine::vec2(-1));
  ASSERT_TRUE(OnScreen(middle) && OnScreen(middle + engine::vec3(0, kLabelHeight + kRise, 0)) &&
              !engine->ui().HitTest(point))
      << point.x << ", " << point.y;
  Risen();
  TapAt(point);
  ASSERT_TRUE(rubbish->isAutoClearing()) << "the tap did not reach the rubbish";
  // Where it lies as it goes: the carriage rides on meanwhile.
  engine::vec3 place{0};
  engine::Object* label = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!tapped) return false;
        place = tapped->transform().position();
        for (engine::Object* risen : Risen())
          if (FlatDistance(risen->transform().position(), place) < kNear) label = risen;
        return label != nullptr;
      },
      game::RubbishInteractMgr::PLAYER_AUTO_CLEAR_SECONDS + 1));
  const auto* text = label->Find("Root/Label")->Get<engine::Text>();
  EXPECT_EQ(text->text, "+" + std::to_string(static_cast<int>(game::RubbishInteractMgr::kAutoClearCoins)));
  ExpectShownOver(*label, place, *label->parent());
  FollowLabel(*label, [&] { return place; });
  EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace app

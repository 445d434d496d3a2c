// The unlock panel on a few carriage rows: which carriage it offers, when the ad button shows, where it stands
// behind the train, and how the first tutorial tops the wallet up.
#include "train/unlock/unlock_ui_ctr.h"

#include <memory>

#include "../train_test.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/spline/spline.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/pool/object_pool.h"
#include "framework/time/ease.h"
#include "framework/tools/colors.h"
#include "screens/manage/manage_window.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/model/carriage_info.h"
#include "train/track/train_line_mgr.h"

namespace game::testing {
namespace {
using framework::CarriageType;

// The table has two open carriages and three locked ones: Toilet at 1000, Dining and Bar both at
// 1500. The expected offers, the ad button's threshold and the tutorial's top-up rest on these
// prices, so a changed row changes them too.
class UnlockPanelTest : public TrainTest {
 protected:
  UnlockPanelTest() {
    StartWithTables({{"carriage", std::string(kCarriageHeader) + "1\tReception\t1\t0\t1\tReception\t0\n"
                                                                 "2\tSleeper\t1\t0\t1\tSleeper\t1\n"
                                                                 "3\tDining\t1\t1500\t0\tDining\t3\n"
                                                                 "4\tBar\t1\t1500\t0\tBar\t7\n"
                                                                 "5\tToilet\t1\t1000\t0\tToilet\t8\n"}});
    AddStraightLane();
    panel = std::make_unique<UnlockUICTR>(MakePanel());
    panel->Refresh();
  }

  static engine::Engine& Eng() { return engine::Engine::Current(); }

  // One lane along -z from z = 135, so track distance d lies at z = 135 - d.
  static void AddStraightLane() {
    framework::ObjectPool::Instance().Init();
    // Each lane name gets the same straight spline, 535 units long, so a given distance lands on
    // the same point whichever lane is current.
    Eng().resources().AddTemplate("Prefab/Carriage/BaseLines", [](engine::Object& root) {
      for (std::string_view name : TrainLineMgr::kLaneNames)
        Eng()
            .scene()
            .Create(std::string(name), &root)
            .Add<engine::SplineComputer>(
                std::vector<engine::SplinePoint>{{.position = {0, 0, 135}}, {.position = {0, 0, -400}}},
                engine::SplineType::Linear);
    });
    TrainLineMgr::Instance().Init();
  }

  static engine::Object& Child(engine::Object& parent, std::string name) {
    return Eng().scene().Create(std::move(name), &parent);
  }
  static engine::Object& MakePanel() {
    engine::Object& ui = Eng().scene().Create("UnlockUI");
    Child(ui, "btnADS").Add<engine::Button>();
    engine::Object& hire = Child(ui, "btnHire");
    hire.Add<engine::Button>();
    // The image sits on the same object as the button because the tutorial test reads the button's
    // colour from there.
    hire.Add<engine::Image>();
    Child(hire, "txtCount").Add<engine::Text>();
    Child(hire, "txt");
    Child(hire, "imgMax");
    // The management row's own parts.
    Child(ui, "txtName").Add<engine::Text>();
    Child(ui, "txtName (1)").Add<engine::Text>();
    engine::Object& picture = Child(ui, "staff");
    Child(picture, "Not hired").Add<engine::Image>();
    Child(Child(picture, "staff (1)"), "txtName (2)").Add<engine::Text>();
    return ui;
  }

  // Reads the button's own flag, not its state in the hierarchy, so a hidden panel alone does not
  // make this false.
  [[nodiscard]] bool AdShown() const { return panel->BtnAD->object().activeSelf(); }
  static CarriageInfo& Carriage(CarriageType type) { return *Carriages().GetCarriageInfo(type, SidOf(type)); }
  // Mirrors the last column of the carriage table for the three locked rows. Any type other than
  // Dining and Bar yields 8, so Reception and Sleeper must not be passed.
  static int SidOf(CarriageType type) { return type == CarriageType::Dining ? 3 : type == CarriageType::Bar ? 7 : 8; }

  std::unique_ptr<UnlockUICTR> panel;
};

TEST_F(UnlockPanelTest, OffersTheCheapestLockedCarriageAndTheFirstOfEqualPrices) {
  EXPECT_EQ(panel->GetNextUnlockInfo(), &Carriage(CarriageType::Toilet));
  // No Refresh follows, so unlocking by itself has to move the panel on to its next offer.
  Carriage(CarriageType::Toilet).Unlock();
  EXPECT_EQ(panel->nextUnlockInfo, &Carriage(CarriageType::Dining)) << "dining and bar cost the same";
  EXPECT_TRUE(panel->UI->activeSelf());
}

TEST_F(UnlockPanelTest, WithEverythingBoughtThePanelAndItsAdButtonHide) {
  for (CarriageType type : {CarriageType::Toilet, CarriageType::Dining, CarriageType::Bar}) Carriage(type).Unlock();
  EXPECT_EQ(panel->GetNextUnlockInfo(), nullptr);
  EXPECT_FALSE(panel->UI->activeSelf());
  EXPECT_FALSE(AdShown());
}

TEST_F(UnlockPanelTest, TheAdButtonShowsForAModestPriceThePlayerCannotPay) {
  const struct {
    double coins;
    // The offer is Toilet at 1000: with 999 coins the button shows, and with exactly 1000 the
    // player can pay and it hides.
    bool shown;
  } cases[] = {{0, true}, {999, true}, {1000, false}, {5000, false}};
  for (const auto& [coins, shown] : cases) {
    SetCoins(coins);
    panel->OnGoldChange({});
    EXPECT_EQ(AdShown(), shown) << coins;
  }
}

TEST_F(UnlockPanelTest, AWatchedAdUnlocksWhatIsOnOfferWhenItEnds) {
  // The offer passes from Toilet to Dining before the ad ends. The reward must go to the offer
  // held at that moment, which then leaves Bar as the next one.
  Carriage(CarriageType::Toilet).Unlock();  // meanwhile, the offer moved on
  panel->SuccesAD();
  EXPECT_TRUE(Carriage(CarriageType::Dining).IsUnlcok());
  EXPECT_EQ(panel->nextUnlockInfo, &Carriage(CarriageType::Bar));
}

TEST_F(UnlockPanelTest, StandsBehindTheLastCarriageByWorldModel) {
  // A fixed train length makes the distance predictable: in world 2 the panel stands at StartPos +
  // 32 + 13, that is StartPos + 45.
  NewCarriageViewMgr::Instance().MaxTruckLength = 32;
  const struct {
    int world;
    float behind;
  } cases[] = {{1, 10}, {2, 13}, {3, 10}};
  for (const auto& [world, behind] : cases) {
    // The index is set directly, without a world change, so nothing but UpdatePos has to react to
    // it.
    WorldMgr::Instance().CurWorldIndex = world;
    panel->UpdatePos();
    // Turns the world position back into track distance, the inverse of the lane's z = 135 - d.
    const float distance = 135 - panel->UI->transform().position().z;
    EXPECT_NEAR(distance, NewCarriageViewMgr::StartPos + 32 + behind, 1e-3) << world;
    EXPECT_NEAR(panel->UI->transform().position().y, UnlockUICTR::GUIDE_UI_HEIGHT, 1e-4);
    // A dot product of 1 means the panel's up vector points along +z; the tolerance allows a tilt
    // of about 0.8 degrees.
    EXPECT_NEAR(glm::dot(panel->UI->transform().up(), engine::vec3{0, 0, 1}), 1, 1e-4) << "its top faces back";
  }
}

TEST_F(UnlockPanelTest, TheTutorialTopsTheWalletUpToThePriceUnlessFreeAndItsButtonNeverLooksLocked) {
  engine::Object& anchor = Eng().scene().Create("Anchor");
  const struct {
    double coins;
    bool isFree;
    // Toilet costs 1000: 300 coins are raised to 1000, 1200 are left alone, and a free offer
    // leaves the 300 as they were. The free case stays last because the label is checked after the
    // loop.
    double after;
  } cases[] = {{300, false, 1000}, {1200, false, 1200}, {300, true, 300}};
  for (const auto& [coins, isFree, after] : cases) {
    SetCoins(coins);
    // The guide is shown again for each case without ending it in between, so a repeated call has
    // to replace the earlier state.
    panel->ShowForGuide(CarriageType::Toilet, isFree, &anchor.transform(), nullptr);
    EXPECT_DOUBLE_EQ(Wallet().GetCoin(), after) << coins << isFree;
    EXPECT_FALSE(AdShown());
    EXPECT_FALSE(panel->GuideButton->enabled()) << "the tutorial takes the tap itself";
    // The button's colour eases over a moment, on the tweens the main loop steps.
    for (const double end = Eng().time().time() + 2 * ButtonProxy::kColorSeconds; Eng().time().time() < end;) {
      Eng().Frame();
      framework::EaseAnimMgr::Instance().Update();
    }
    EXPECT_EQ(panel->GuideButton->object().Get<engine::Image>()->color, framework::ColorDistribute::BtnUnlock.Color())
        << coins << isFree;
  }
  EXPECT_EQ(panel->GuideCost->text, "Free");
  panel->EndGuideMode();
  EXPECT_TRUE(panel->GuideButton->enabled());
  EXPECT_FALSE(panel->IsInGuideMode());
}

TEST_F(UnlockPanelTest, TheTutorialPanelStandsTenUnitsFromItsAnchorTowardTheTarget) {
  engine::Object& anchor = Eng().scene().Create("Anchor");
  engine::Object& target = Eng().scene().Create("Target");
  anchor.transform().SetPosition({0, 1, 0});
  target.transform().SetPosition({30, 7, 40});
  // The third argument is the point to move toward, the fourth the point the ten units are
  // measured from.
  panel->ShowForGuide(CarriageType::Toilet, true, &target.transform(), &anchor.transform());
  const engine::vec3 focus = panel->GuideFocusPosition();
  // The horizontal offset (30, 40) has length 50, so ten units along it give (6, 8). Counting the
  // height difference of 6 as well would give an x of about 5.96 and miss the tolerance.
  EXPECT_NEAR(focus.x, 6, 1e-4);
  EXPECT_NEAR(focus.z, 8, 1e-4);
  EXPECT_NEAR(focus.y, 1, 1e-4) << "moved in the horizontal plane only";
  EXPECT_NEAR(panel->UI->transform().position().y, 1 + UnlockUICTR::GUIDE_UI_HEIGHT, 1e-4);
}

}  // namespace
}  // namespace game::testing

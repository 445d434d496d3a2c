/*
 * Checks how ad offers and timed boosts run on game time, with the real managers started afresh
 * for each fixture test. Tests act through direct calls or bus messages, let time pass with Play,
 * then read the boost getters and the messages heard since the last clear. Offers go out on a
 * one-minute countdown that stops while a button shows one, and boosts lose their time in the same
 * updates. The last test needs no game, only the text function of the left-time view.
 */
#include "progression/rewards/reward_mgr.h"

#include "../progression_test.h"
#include "engine/core/scene.h"
#include "progression/rewards/ad_reward_window.h"
#include "progression/shop/new_shop_mgr.h"

namespace game {
namespace {

using framework::LocalSave;
using framework::Send;
using framework::SendType;
using Type = RewardItemType;

class RewardMgrTest : public testing::ProgressionTest {
 protected:
  RewardMgrTest() { StartGame(); }

  static RewardMgr& Rewards() { return RewardMgr::Instance(); }
  // The offers sent so far, in order.
  [[nodiscard]] std::vector<Type> Offers() const {
    // Reads the whole record each time, so the result grows over a test until the messages are
    // cleared.
    std::vector<Type> offers;
    for (const auto& message : Heard(SendType::ShowRewardBtn)) offers.push_back(static_cast<Type>(message.numbers[0]));
    return offers;
  }
  // An offer button of the bottom panel, as the main window drives it.
  BottomAdItemVeiw& AddOfferButton(Type type) {
    engine::Object& object = engine::Engine::Current().scene().Create(std::string(framework::EnumName(type)));
    auto& button = object.Add<BottomAdItemVeiw>();
    button.rewardItemType = type;
    button.Init();
    button.SetData();
    return button;
  }
};

TEST_F(RewardMgrTest, OffersComeEveryMinuteInRotationAndALostOneStartsTheCountdownAgain) {
  // No offer button listens, as while the main window is closed: each offer is lost, and the next comes a minute
  // later instead of never.
  messages.clear();
  Play(59);
  EXPECT_TRUE(Offers().empty());
  Play(2);
  EXPECT_EQ(Offers(), std::vector<Type>{Type::MoneyUp});
  // Offers fall due at 60, 120 and 180 s. By now 181 s have been played, so exactly two more have
  // come.
  Play(120);
  EXPECT_EQ(Offers(), (std::vector<Type>{Type::MoneyUp, Type::IncomeUp, Type::SpeedUp}));
}

TEST_F(RewardMgrTest, AShownOfferWaitsForItsButtonAndTheRotationSkipsRunningBoosts) {
  auto& money = AddOfferButton(Type::MoneyUp);
  auto& income = AddOfferButton(Type::IncomeUp);
  messages.clear();
  Play(61);
  ASSERT_TRUE(money.isShow);
  Play(30);
  // 91 s have passed, but the countdown does not run while the money offer is up.
  EXPECT_EQ(Offers().size(), 1u) << "no new offer while one is shown";
  // The shown money offer runs out after its 60 s; the next offer comes a minute after that.
  money.OnUpdate(61);
  EXPECT_FALSE(money.isShow);
  EXPECT_EQ(Heard(SendType::ResetRewardLimitTime).size(), 1u);
  // Income would be next in the rotation. Its 600 s outlast the 61 s played below, so the turn
  // passes to speed.
  Rewards().AddReward(Type::IncomeUp, 600);
  Play(61);
  EXPECT_EQ(Offers(), (std::vector<Type>{Type::MoneyUp, Type::SpeedUp})) << "income runs: skipped";
  EXPECT_FALSE(income.isShow);
}

TEST_F(RewardMgrTest, WithEveryOfferedBoostRunningNoOfferIsMadeButTheCountdownGoesOn) {
  // 1000 s each outlasts the 130 s played, so no boost ends and frees its place in the rotation.
  for (Type type : RewardMgr::rewardItemTypes) Rewards().AddReward(type, 1000);
  messages.clear();
  Play(130);
  EXPECT_TRUE(Offers().empty());
  // After 130 s the countdown has run out twice, at 60 and 120 s, and about 50 s of the third
  // round are left.
  EXPECT_GT(Rewards().ToNextSHowTime, 0) << "restarted at 60 s, not stuck at 0";
}

TEST_F(RewardMgrTest, AWatchedAdDoublesForThreeMinutesOfPlay) {
  messages.clear();
  // The test sends these messages itself, so no window or ad is needed to grant the boost.
  Send::SendMsg(SendType::HideRewardBtn, {Type::IncomeUp});
  Send::SendMsg(SendType::AddRewardTime, {Type::IncomeUp});
  EXPECT_FLOAT_EQ(Rewards().GetReawrdTime(Type::IncomeUp), 180);
  EXPECT_FLOAT_EQ(Rewards().GetIncomeMul(), 2);
  EXPECT_FLOAT_EQ(Rewards().GetProfitUp(), 1);
  // 179 s and then 181 s lie on either side of the 180 s end.
  Play(179);
  EXPECT_FLOAT_EQ(Rewards().GetIncomeMul(), 2);
  Play(2);
  EXPECT_FLOAT_EQ(Rewards().GetIncomeMul(), 1);
  const auto reports = Heard(SendType::RewardTimeChange);
  ASSERT_FALSE(reports.empty());
  // The last report must carry exactly 0, not a small remainder below it, because the numbers are
  // compared without tolerance.
  EXPECT_EQ(reports.back().numbers, (std::vector<double>{static_cast<double>(Type::IncomeUp), 0}));
}

TEST_F(RewardMgrTest, SpeedTellsTheAgentsWhenItStartsAndWhenItEnds) {
  messages.clear();
  Rewards().AddReward(Type::SpeedUp, 2);
  EXPECT_EQ(Heard(SendType::ChangeSpeed).size(), 1u);
  EXPECT_FLOAT_EQ(Rewards().GetSpeedMul(), 2);
  Play(3);
  // One message for the start and one for the end; the frames between them send none.
  EXPECT_EQ(Heard(SendType::ChangeSpeed).size(), 2u);
  EXPECT_FLOAT_EQ(Rewards().GetSpeedMul(), 1);
}

TEST_F(RewardMgrTest, ProfitItemsOfTheShopAddTheirMinutesAndAddUp) {
  const NewShopItemInfo* profit = nullptr;
  for (const auto& item : NewShopMgr::Instance().itemInfoList)
    if (item.refShop->ShopType == framework::ShopType::Profit && item.refShop->Reward == 30) profit = &item;
  ASSERT_NE(profit, nullptr);
  Send::SendMsg(SendType::ShopReward, {profit});
  // The table gives minutes and the boost counts seconds: 30 * 60 = 1800. The second purchase adds
  // to what is left instead of setting it again.
  EXPECT_FLOAT_EQ(Rewards().GetReawrdTime(Type::ProfitUp), 1800);
  Send::SendMsg(SendType::ShopReward, {profit});
  EXPECT_FLOAT_EQ(Rewards().GetReawrdTime(Type::ProfitUp), 3600);
}

TEST_F(RewardMgrTest, ABoostResumesAfterARestartWithTheTimeItHadLeft) {
  Rewards().AddReward(Type::ProfitUp, 100);
  Play(10);
  RestartGame();
  // Play stops at the first frame past its end, so slightly more than 10 s may be gone; hence the
  // tolerance.
  EXPECT_NEAR(Rewards().GetReawrdTime(Type::ProfitUp), 90, 0.1);
  EXPECT_FLOAT_EQ(Rewards().GetProfitUp(), 2);
  // The offer countdown is not carried over: 10 s of it had passed before the restart, yet it
  // starts at the full 60.
  EXPECT_FLOAT_EQ(Rewards().ToNextSHowTime, 60);
  EXPECT_NEAR(LocalSave::GetFloat("REWARD_TIME_ProfitUp", 0), 90, 0.1);
}

// Smaller units are cut off, not rounded: 3725 s is 1 h 2 min 5 s and shows "1h2m", and 59.9 s
// stays "59s". Exactly 60 or 3600 s already belongs to the larger unit, with a zero behind it.
TEST(LeftItemView, ShowsHoursAndMinutesThenMinutesAndSecondsThenSeconds) {
  const struct {
    float seconds;
    std::string_view shown;
  } cases[] = {{3725, "1h2m"}, {125.7f, "2m5s"}, {59.9f, "59s"}, {3600, "1h0m"}, {60, "1m0s"}};
  for (const auto& [seconds, shown] : cases) EXPECT_EQ(LeftItemView::TimeText(seconds), shown) << seconds;
}

}  // namespace
}  // namespace game

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "../../train/train_test.h"
#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/rich_man_proxy.h"
#include "engine/core/scene.h"
#include "framework/bus/send.h"
#include "framework/tables/ref_rows.h"
#include "train/model/carriage_mgr.h"

namespace game {
namespace {

using framework::CarriageType;

class PassengerWishesTest : public testing::TrainTest {
 protected:
  PassengerWishesTest() { Start(); }
  static engine::Scene& Scene() { return engine::Engine::Current().scene(); }
};

// Every wish is a kind the table names, none twice; the kinds the train has come first, and as many of them as
// fit; kinds it lacks only pad the list to three.
TEST_F(PassengerWishesTest, APassengerWantsTheCarriagesTheTrainHasFirstAndThreeInAll) {
  std::vector<CarriageType> named;
  for (const auto& [key, row] : framework::RefCustomerTask::cacheMap()) named.push_back(row.CarriageType);
  ASSERT_GE(named.size(), 3u);
  const CarriageMgr& carriages = Carriages();
  const auto unlocked = [&](CarriageType type) { return carriages.CheckCarriageIsUnlock(type); };
  const auto aboard = static_cast<size_t>(std::ranges::count_if(named, unlocked));

  auto& passenger = Scene().Create("Passenger").Add<NewCustomerView>();
  std::set<std::vector<CarriageType>> drawn;
  for (int draw = 0; draw < 40; ++draw) {
    passenger.InitCarriageType();
    const auto& wishes = passenger.tasks;
    ASSERT_EQ(wishes.size(), 3u);
    EXPECT_EQ(std::set(wishes.begin(), wishes.end()).size(), wishes.size()) << "a kind wanted twice";
    for (CarriageType wish : wishes) EXPECT_NE(std::ranges::find(named, wish), named.end());
    const auto kept = std::min<size_t>(aboard, wishes.size());
    for (size_t i = 0; i < wishes.size(); ++i) EXPECT_EQ(unlocked(wishes[i]), i < kept) << "wish " << i;
    drawn.insert(wishes);
  }
  EXPECT_GT(drawn.size(), 1u) << "every passenger wants the same";
}

// The VIP's pay comes in 2 s instalments; the arrival pays what is left, once, so the whole total is paid. (The
// wallet counts whole coins, so each payment may round by one.)
TEST_F(PassengerWishesTest, AVipPaysInInstalmentsAndTheArrivalPaysTheRestOnce) {
  constexpr double kTotal = 9000;
  auto& pay = Scene().Create("Vip").Add<RichManProxy>();
  const double before = Wallet().GetCoin();
  pay.StartWork(kTotal);
  ASSERT_GT(pay.LogPerAdd, 0);
  ASSERT_LT(pay.LogPerAdd * 3, kTotal);

  constexpr double kRounding = 1;
  RunFor(RichManProxy::kPaySeconds * 2 + 1);
  EXPECT_DOUBLE_EQ(pay.LogReward, pay.LogPerAdd * 3) << "at once, after 2 s and after 4 s";
  EXPECT_NEAR(Wallet().GetCoin() - before, pay.LogReward, 3 * kRounding);

  framework::Send::SendMsg(framework::SendType::TrainArrival);
  EXPECT_DOUBLE_EQ(pay.LogReward, kTotal);
  EXPECT_FALSE(pay.Inwork);
  const double paid = Wallet().GetCoin() - before;
  EXPECT_NEAR(paid, kTotal, 4 * kRounding);
  framework::Send::SendMsg(framework::SendType::TrainArrival);
  RunFor(RichManProxy::kPaySeconds + 1);
  EXPECT_DOUBLE_EQ(Wallet().GetCoin() - before, paid) << "nothing more after the total";
}

}  // namespace
}  // namespace game

/*
 * Pays a total out in equal instalments from Update and settles the remainder when the arrival
 * message comes. LogReward counts what has been paid, which ties the two paths together.
 */
#include "agents/passengers/rich_man_proxy.h"

#include "engine/core/engine.h"
#include "framework/bus/send.h"
#include "framework/tools/tool_mgr.h"
#include "train/economy/currency_mgr.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {
// The whole reward is spread over half the nominal ride time's worth of instalments, one every 2 s.
constexpr float kRideShare = 0.5f;

framework::BroadcastCallBack ArrivalHandler(RichManProxy& proxy) {
  return framework::BroadcastCallBack::Of<&RichManProxy::OnTrainArrival>(proxy);
}
}  // namespace

void RichManProxy::Awake() { framework::Send::RegisterMsg(framework::SendType::TrainArrival, ArrivalHandler(*this)); }

void RichManProxy::OnDestroy() {
  framework::Send::UnregisterMsg(framework::SendType::TrainArrival, ArrivalHandler(*this));
}

void RichManProxy::StartWork(double total) {
  AllReward = total;
  LogReward = 0;
  // With an expected ride of 120 s the divisor is 60, so a total of 600 pays 10 every 2 s and is
  // used up after 120 s.
  LogPerAdd = total / static_cast<double>(kRideShare * WorldMgr::Instance().ExpectedTrainArrivalTime());
  Inwork = true;
}

void RichManProxy::Update() {
  if (!Inwork || !updateTimer.Update(engine::Engine::Current().time().deltaTime())) return;
  Pay(LogPerAdd);
  LogReward += LogPerAdd;
  if (LogReward >= AllReward) Inwork = false;
}

void RichManProxy::OnTrainArrival(const framework::Payload& /*objs*/) {
  Inwork = false;
  if (AllReward - LogReward > 0) Pay(AllReward - LogReward);
  // Marks everything as paid, so another arrival finds no remainder and pays nothing.
  LogReward = AllReward;
}

void RichManProxy::Pay(double amount) {
  CurrencyMgr::Instance().AddCoin_Abs(amount);
  framework::ToolMgr::ShowIncome(amount, transform(), 1, 1, true);
}

}  // namespace game

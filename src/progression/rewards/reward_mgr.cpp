/*
 * Counts the boost timers down frame by frame and decides when the next offer may appear. Update
 * advances the timers before the offer countdown, so a boost that ends this frame can already be
 * offered again. Grants arrive as bus messages and end in AddReward, while readers get a
 * multiplier of 2 or 1. Init reloads the timers from the save before it registers the handlers.
 */
#include "progression/rewards/reward_mgr.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "framework/bus/send.h"
#include "framework/save/local_save.h"
#include "progression/shop/new_shop_mgr.h"
#include "train/model/carriage_mgr.h"

namespace game {
namespace {

using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;

constexpr double kFlyRewardFactor = 5;
constexpr float kReportPeriod = 1;  // seconds between progress messages

}  // namespace

RewardItemInfo::RewardItemInfo(RewardItemType type)
    : rewardType(type), saveKey_(fmt::format("{0}_{1}", REWARD_TIME, framework::EnumName(type))) {
  // Read in the body because saveKey_ is declared after rewardTime: an initializer for rewardTime
  // would use the key before it is built.
  rewardTime = framework::LocalSave::GetFloat(saveKey_, 0);
}

void RewardItemInfo::SetRewardTime(float seconds) {
  rewardTime = seconds;
  framework::LocalSave::SetFloat(saveKey_, rewardTime);
}

void RewardItemInfo::Update(float deltaTime) {
  if (rewardTime <= 0) return;
  SetRewardTime(rewardTime - deltaTime);
  curTime += deltaTime;
  // The surplus is dropped, so these messages come at least a second apart: frames of 0.3 s report
  // every 1.2 s.
  if (curTime >= kReportPeriod) {
    curTime = 0;
    Send::SendMsg(SendType::RewardTimeChange, {rewardType, rewardTime});
  }
  if (rewardTime <= 0) {
    SetRewardTime(0);
    Send::SendMsg(SendType::RewardTimeChange, {rewardType, 0.0f});
    // Sent once the time is 0, so a listener that asks GetSpeedMul gets 1.
    if (rewardType == RewardItemType::SpeedUp) Send::SendMsg(SendType::ChangeSpeed);
  }
}

void RewardItemInfo::AddRewardTime(float seconds) {
  // Extends what is left: 100 s and a 180 s ad make 280 s.
  SetRewardTime(rewardTime + seconds);
  Send::SendMsg(SendType::RewardTimeChange, {rewardType, rewardTime});
}

RewardMgr::RewardMgr()
    : rewardItemInfoDic{RewardItemInfo(kTimerTypes[0]), RewardItemInfo(kTimerTypes[1]), RewardItemInfo(kTimerTypes[2]),
                        RewardItemInfo(kTimerTypes[3]), RewardItemInfo(kTimerTypes[4])} {}

void RewardMgr::Init() {
  InitData();
  InitMsg();
}

void RewardMgr::InitData() {
  for (size_t i = 0; i < kTimerTypes.size(); ++i) rewardItemInfoDic[i] = RewardItemInfo(kTimerTypes[i]);
}

void RewardMgr::InitMsg() {
  Send::RegisterMsg(SendType::AddRewardTime, BroadcastCallBack::Of<&RewardMgr::OnAddRewardTime>(*this));
  Send::RegisterMsg(SendType::ResetRewardLimitTime, BroadcastCallBack::Of<&RewardMgr::OnResetRewardLimitTime>(*this));
  Send::RegisterMsg(SendType::HideRewardBtn, BroadcastCallBack::Of<&RewardMgr::OnHideRewardBtn>(*this));
  Send::RegisterMsg(SendType::ShopReward, BroadcastCallBack::Of<&RewardMgr::OnShopReward>(*this));
}

void RewardMgr::Update() {
  const float deltaTime = engine::Engine::Current().time().deltaTime();
  for (auto& timer : rewardItemInfoDic) timer.Update(deltaTime);
  UpdateShow(deltaTime);
}

double RewardMgr::GetFlyRewardGold() const {
  const auto& carriages = CarriageMgr::Instance();
  return carriages.GetAllIncome() * carriages.HasBedNum() * kFlyRewardFactor;
}

const RewardItemInfo* RewardMgr::Find(RewardItemType type) const {
  for (const auto& timer : rewardItemInfoDic)
    if (timer.rewardType == type) return &timer;
  // RichMan and ShowUnlockWaiter have no timer and end here.
  return nullptr;
}

RewardItemInfo* RewardMgr::Find(RewardItemType type) {
  // as_const selects the const overload; without it this function would call itself endlessly.
  return const_cast<RewardItemInfo*>(std::as_const(*this).Find(type));
}

float RewardMgr::Mul(RewardItemType type) const {
  const RewardItemInfo* timer = Find(type);
  return timer && timer->Running() ? ProfiUpMul : 1;
}

float RewardMgr::GetReawrdTime(RewardItemType type) const {
  const RewardItemInfo* timer = Find(type);
  return timer ? timer->RewardTime() : 0;
}

void RewardMgr::AddReward(RewardItemType type, float boostTime) {
  RewardItemInfo* timer = Find(type);
  if (!timer) return;
  timer->AddRewardTime(boostTime);
  if (type == RewardItemType::SpeedUp) Send::SendMsg(SendType::ChangeSpeed);
}

void RewardMgr::UpdateShow(float deltaTime) {
  // At or below zero the countdown stands still while a button reports itself shown, and restarts
  // at 60 once none does.
  if (ToNextSHowTime <= 0) {
    if (shownOffers <= 0) ToNextSHowTime = ToNextSHowTimeGap;
    return;
  }
  ToNextSHowTime -= deltaTime;
  if (ToNextSHowTime > 0) return;
  RewardItemType offer{};
  // With every offered boost running there is nothing to offer: the countdown starts again.
  if (GetShowIndexhowReward(offer)) Send::SendMsg(SendType::ShowRewardBtn, {offer});
  if (shownOffers <= 0) ToNextSHowTime = ToNextSHowTimeGap;
}

// showIndex outlives the call, so the rotation resumes after the last offer. With showIndex 2 and
// SpeedUp running, it wraps to 0, offers MoneyUp if that is idle and leaves showIndex at 1. On
// false, `type` is untouched.
bool RewardMgr::GetShowIndexhowReward(RewardItemType& type) {
  for (size_t looked = 0; looked < rewardItemTypes.size(); ++looked) {
    const RewardItemType candidate = rewardItemTypes[static_cast<size_t>(showIndex)];
    showIndex = (showIndex + 1) % static_cast<int>(rewardItemTypes.size());
    // Not tested for null: each type in rewardItemTypes must also be in kTimerTypes.
    if (!Find(candidate)->Running()) {
      type = candidate;
      return true;
    }
  }
  return false;
}

void RewardMgr::OnAddRewardTime(const framework::Payload& objs) {
  AddReward(objs.Get<RewardItemType>(0), kAdBoostSeconds);
  ToNextSHowTime = ToNextSHowTimeGap;
}

void RewardMgr::OnHideRewardBtn(const framework::Payload& objs) {
  // RichMan is not part of the rotation, so its button leaves the countdown alone.
  if (objs.Get<RewardItemType>(0) != RewardItemType::RichMan) ToNextSHowTime = ToNextSHowTimeGap;
}

void RewardMgr::OnResetRewardLimitTime(const framework::Payload& /*objs*/) { ToNextSHowTime = ToNextSHowTimeGap; }

void RewardMgr::OnShopReward(const framework::Payload& objs) {
  const NewShopItemInfo* item = objs.Get<NewShopItemInfo*>(0);
  if (!item || item->refShop->ShopType != framework::ShopType::Profit) return;
  // A Reward of 30 becomes 30 * 60 = 1800 s.
  AddReward(RewardItemType::ProfitUp, static_cast<float>(item->refShop->Reward * kSecondsPerShopMinute));
}

}  // namespace game

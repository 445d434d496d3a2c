/*
 * Turns a gap in seconds into a reward and hands both to the offline window. The start-up gap
 * comes from OfflineModule, later gaps arrive with OfflineTimeGain, and both end in
 * GetOfflineReward. HasBuyKey, loaded from the save, sets the cap through PlusAddHour, while
 * pendingOfflineTime carries unclaimed time from one absence to the next until the window closes.
 * OfflineModule must have measured its gap before Init runs here.
 */
#include "progression/offline/offline_mgr.h"

#include <algorithm>

#include "engine/core/type_name.h"
#include "framework/bus/send.h"
#include "framework/save/local_save.h"
#include "framework/tools/tool_mgr.h"
#include "framework/window/window_mgr.h"
#include "progression/offline/offline_module.h"
#include "progression/rewards/reward_mgr.h"
#include "screens/offline/offline_window.h"
#include "train/model/carriage_mgr.h"

namespace game {
namespace {

using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;

constexpr double kSecondsPerMinute = 60;
// Away, the train earns a fifth of what it earns with the player watching.
constexpr double kOfflineShare = 5;

bool OfflineWindowOpen() { return framework::WindowMgr::Instance().IsOpen(engine::TypeName<OfflineWindow>()); }

}  // namespace

void OfflineMgr::Init() {
  HasBuyKey = framework::LocalSave::GetList<std::string>(HasBuy_SAVE_KEY);
  // Copied now, so the delayed call pays the gap as it stood at this moment.
  const auto startGap = static_cast<float>(OfflineModule::Instance().OpenGameOfflineTime);
  framework::ToolMgr::DelayCallBack([startGap] { OfflineMgr::Instance().GetOfflineReward(startGap); });
  Send::RegisterMsg(SendType::OfflineTimeGain, BroadcastCallBack::Of<&OfflineMgr::OnOfflineTimeGain>(*this));
  Send::RegisterMsg(SendType::WindowClose, BroadcastCallBack::Of<&OfflineMgr::OnWindowClose>(*this));
}

void OfflineMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::OfflineTimeGain, BroadcastCallBack::Of<&OfflineMgr::OnOfflineTimeGain>(*this));
  Send::UnregisterMsg(SendType::WindowClose, BroadcastCallBack::Of<&OfflineMgr::OnWindowClose>(*this));
}

// With 600 s pending and the window open, a new gap of 60 s becomes 660 s and passes the minimum
// that 60 s alone would miss. A zero or negative gap is not added to, so it stops at that minimum
// and leaves the pending time as it was.
void OfflineMgr::OnOfflineTimeGain(const framework::Payload& objs) {
  auto away = static_cast<float>(objs.Get<int64_t>(0));
  // A second absence before the first was collected adds to it instead of replacing it.
  if (OfflineWindowOpen() && away > 0) away += pendingOfflineTime;
  GetOfflineReward(away);
}

void OfflineMgr::OnWindowClose(const framework::Payload& objs) {
  if (objs.Get<std::string_view>(0) == engine::TypeName<OfflineWindow>()) pendingOfflineTime = 0;
}

void OfflineMgr::GetOfflineReward(float offlineTime) {
  if (offlineTime < minOfflineGap) return;
  const float time = std::min(GetMaxOfflineTime(), offlineTime);
  const auto& carriages = CarriageMgr::Instance();
  // Two hours away with no manager is cut to 3600 s: 3600 / 60 / 5 = 12, so the pay is income
  // times beds times 12, times the reward factor.
  const double reward = carriages.GetAllIncome() * carriages.HasBedNum() / kSecondsPerMinute / kOfflineShare * time *
                        RewardMgr::Instance().GetOfflineReward();
  pendingOfflineTime = time;
  framework::WindowMgr::Instance().OpenWindow<OfflineWindow>();
  if (OfflineWindow* window = OfflineWindow::Instance()) window->SetData(reward, time);
}

float OfflineMgr::GetMaxOfflineTime() const { return kSecondsPerHour * (1 + PlusAddHour()); }

float OfflineMgr::PlusAddHour() const {
  float hours = 0;
  // All three managers add 1 + 2 + 3 = 6 hours, which lifts the cap to 7 hours, or 25200 s.
  for (const auto& manager : kManagers)
    if (HasAcive(manager.key)) hours += manager.hours;
  return hours;
}

void OfflineMgr::AdNewManager(std::string_view key) {
  // A key already owned causes no second entry, save or message.
  if (HasAcive(key)) return;
  HasBuyKey.emplace_back(key);
  framework::LocalSave::SetList(HasBuy_SAVE_KEY, HasBuyKey);
  Send::SendMsg(SendType::OfflineManagerAdded);
}

bool OfflineMgr::HasAcive(std::string_view key) const { return std::ranges::find(HasBuyKey, key) != HasBuyKey.end(); }

bool OfflineMgr::isAllUnlock() const {
  return std::ranges::all_of(kManagers, [this](const Manager& manager) { return HasAcive(manager.key); });
}

}  // namespace game

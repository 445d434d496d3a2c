#include "progression/offline/offline_module.h"

#include <charconv>
#include <string>

#include "engine/core/engine.h"
#include "framework/bus/send.h"
#include "framework/save/local_save.h"
#include "framework/time/time_mgr.h"

namespace game {

int64_t OfflineModule::Now() { return framework::TimeMgr::GetTimeStamp(true); }

int64_t OfflineModule::ReadSavedDate() {
  const std::string text = framework::LocalSave::GetString(OFFLINE_DATE_KEY, "0");
  int64_t date = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), date);
  if (error != std::errc{} || end != text.data() + text.size() || date < 0) {
    // A damaged date must not pay a fortune or stop the start: it counts as never.
    engine::Engine::Current().log().Warning("OfflineDate \"{}\" is not a time; counted as never", text);
    framework::LocalSave::KeepDamaged();
    return 0;
  }
  return date;
}

void OfflineModule::SetOfflineDate(int64_t date) {
  m_offlineDate = date;
  framework::LocalSave::SetString(OFFLINE_DATE_KEY, std::to_string(date));
}

int64_t OfflineModule::CountOffTime() const {
  const int64_t saved = ReadSavedDate();
  return saved == 0 ? 0 : Now() - saved;
}

void OfflineModule::Init() {
  m_offlineDate = ReadSavedDate();
  OpenGameOfflineTime = m_offlineDate == 0 ? 0 : Now() - m_offlineDate;
  // A clock set back pays nothing (the reward needs a gap of minutes), but it is worth a line in the log.
  if (OpenGameOfflineTime < 0)
    engine::Engine::Current().log().Warning("the clock stands {} s before the last play; no time away counted",
                                            -OpenGameOfflineTime);
  SetOfflineDate(Now());
  hasInit = true;
}

void OfflineModule::OnPause(bool pause) {
  if (!hasInit) return;
  if (pause) {
    // Quitting while already in the background keeps the moment the player left.
    if (paused_) return;
    paused_ = true;
    SetOfflineDate(Now());
    return;
  }
  paused_ = false;
  const int64_t gap = m_offlineDate == 0 ? 0 : Now() - m_offlineDate;
  engine::Engine::Current().log().Info("OffTime :{}", gap);
  SetOfflineDate(Now());
  framework::Send::SendMsg(framework::SendType::OfflineTimeGain, {gap});
}

}  // namespace game

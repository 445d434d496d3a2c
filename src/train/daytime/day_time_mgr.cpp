/*
 * Advances a clock of game seconds each frame and sends RefreshDayTime when the minute within the
 * hour changes. Init and a world change both reset it through initData. The minute shown is the
 * stored lastMinute, while the hour is worked out from currentTime.
 */
#include "train/daytime/day_time_mgr.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "framework/bus/send.h"

namespace game {
namespace {
constexpr float kSecondsPerHour = 3600;
constexpr float kSecondsPerMinute = 60;
constexpr int kHalfDayHours = 12;
}  // namespace

void DayTimeMgr::Init() {
  initData();
  framework::Send::RegisterMsg(framework::SendType::WorldChange_View,
                               framework::BroadcastCallBack::Of<&DayTimeMgr::OnWorldChange_View>(*this));
}

void DayTimeMgr::ClearMsg() {
  framework::Send::UnregisterMsg(framework::SendType::WorldChange_View,
                                 framework::BroadcastCallBack::Of<&DayTimeMgr::OnWorldChange_View>(*this));
}

void DayTimeMgr::initData() {
  currentTime = kStartTime;
  // Matches a start on the full hour, so the first announcement comes at 08:01, half a real second
  // in.
  lastMinute = 0;
}

void DayTimeMgr::Update() {
  currentTime += Mul * engine::Engine::Current().time().deltaTime();
  // The day restarts exactly at midnight; the overshoot is dropped.
  if (currentTime >= dayLength) currentTime = 0;
  // At 29100 seconds the remainder within the hour is 300, which gives minute 5.
  const int minute = static_cast<int>(std::fmod(currentTime, kSecondsPerHour) / kSecondsPerMinute);
  if (minute == lastMinute) return;
  lastMinute = minute;
  framework::Send::SendMsg(framework::SendType::RefreshDayTime);
}

int DayTimeMgr::GetHour() const { return static_cast<int>(currentTime / kSecondsPerHour); }

std::string DayTimeMgr::GetTimeFormat() const {
  const float hours = currentTime / kSecondsPerHour;
  int hour = static_cast<int>(hours) % kHalfDayHours;
  const bool afternoon = hours >= kHalfDayHours;
  // The remainder turns both 0 and 12 into 0; only noon is put back to 12, while 13 becomes 1.
  if (hour == 0 && afternoon) hour = kHalfDayHours;
  return fmt::format("{:02}:{:02} {}", hour, lastMinute, afternoon ? "PM" : "AM");
}

void DayTimeMgr::OnWorldChange_View(const framework::Payload& /*objs*/) { initData(); }

}  // namespace game

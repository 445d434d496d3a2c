/*
 * Maps the A/B group's number to one of the variants built by InitAfterSDK, which must run before
 * GetCurVersion can find any. The group is read from SDKBundle again on each call rather than
 * stored here.
 */
#include "sdk/ab/version_mgr.h"

#include <fmt/format.h>
#include <utility>

#include "engine/core/engine.h"
#include "sdk/ab/ab_manager.h"
#include "sdk/core/sdk_bundle.h"

namespace sdk {
namespace {

// Indexed by group number minus one: group 1 gets 1.2, group 3 gets 0.6.
constexpr float kLightRates[VersionMgr::ABGroupNum] = {1.2f, 0.8f, 0.6f};

}  // namespace

std::string BaseVersion::LogMes() const { return fmt::format("修改后的最大暗度是之前的:{}", LightRate); }

void VersionMgr::InitAfterSDK() {
  enableVersionDiffirent_ = true;
  InitVersionData();
  auto& engine = engine::Engine::Current();
  if (versionData_.size() != ABGroupNum) engine.log().Error("数量不对！！！！！！！！！！！！");
  if (auto found = versionData_.find(ABGroupID()); found != versionData_.end()) found->second->SwitchToThis();
  engine.log().Info("SDKBundle.GetCurrentABGroup():{}", SDKBundle::GetCurrentABGroup());
}

void VersionMgr::InitVersionData() {
  for (int group = 1; group <= ABGroupNum; ++group)
    versionData_[group] = std::make_unique<BaseVersion>(kLightRates[group - 1]);
}

int VersionMgr::ABGroupID() const { return StringToInt(SDKBundle::GetCurrentABGroup()); }

// Empty text, text that yields no number and numbers outside int all become group 1. A number such
// as 5 is kept, and GetCurVersion then returns null.
int VersionMgr::StringToInt(std::string_view text) {
  if (text.empty()) {
    engine::Engine::Current().log().Warning("字符串为空");
    return 1;
  }
  const std::optional<long long> number = ReadWholeNumber(text);
  return number && std::in_range<int>(*number) ? static_cast<int>(*number) : 1;
}

const BaseVersion* VersionMgr::GetCurVersion() const {
  auto found = versionData_.find(ABGroupID());
  return found == versionData_.end() ? nullptr : found->second.get();
}

void VersionMgr::Clear() { SDKBundle::SetBuildSuffix(""); }

// Puts a zero before the number, so 2 becomes "02".
void VersionMgr::ForceSet(int abId) { SDKBundle::SetBuildSuffix(fmt::format("0{}", abId)); }

}  // namespace sdk

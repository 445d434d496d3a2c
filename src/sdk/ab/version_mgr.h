// The game's three variants, picked by the A/B group's number. They differ only in how dark the scenery may get
// at night.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/core/singleton.h"

namespace sdk {

class BaseVersion {
 public:
  explicit BaseVersion(float lightRate) : LightRate(lightRate) {}
  virtual ~BaseVersion() = default;
  virtual void SwitchToThis() {}
  [[nodiscard]] virtual std::string LogMes() const;

  float LightRate;
};

class VersionMgr : public Singleton<VersionMgr> {
 public:
  static constexpr int ABGroupNum = 3;

  void InitAfterSDK();
  [[nodiscard]] int ABGroupID() const;
  [[nodiscard]] static int StringToInt(std::string_view text);
  // The variant of the current group, or none.
  [[nodiscard]] const BaseVersion* GetCurVersion() const;
  [[nodiscard]] bool EnableVersionDiffirent() const { return enableVersionDiffirent_; }
  // The group number as the game runs (the game is always playing here, so never the -1 of a stopped one).
  [[nodiscard]] int ReadLocalVersionData() const { return ABGroupID(); }
  void Clear();
  void ForceSet(int abId);

 private:
  void InitVersionData();

  std::map<int, std::unique_ptr<BaseVersion>> versionData_;
  bool enableVersionDiffirent_ = false;
};

}  // namespace sdk

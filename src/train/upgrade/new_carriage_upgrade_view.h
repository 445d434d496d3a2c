// The upgrade models of one carriage: builds a model for each of its upgrade lines from the carriage's "Upgrade"
// child, shows the models of the saved levels, previews the cheapest line not yet bought, and turns a tap on the
// carriage into clearing the rubbish under the finger or, failing that, the upgrade window.
//
// Sits on the carriage object next to its carriage view and a ClickProxy (added when missing, with the carriage's
// collider). The carriage view calls Init when the carriage is placed; models are rebuilt at every Init, so a copy
// of the component (a template's) starts without any.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
}

namespace framework {
class ClickProxy;
}

namespace game {

class CarriageInfo;
class CarriageUpgradeInfo;
class ICarriageUpgradeView;
class RubbishProxy;

class NewCarriageUpgradeView : public engine::Component {
 public:
  static constexpr std::string_view RUBBISH_LAYER_NAME = "Rubbish";
  static constexpr float RUBBISH_RAY_DISTANCE = 500;
  static constexpr std::string_view kUpgradeRoot = "Upgrade";

  NewCarriageUpgradeView() = default;
  NewCarriageUpgradeView(const NewCarriageUpgradeView& other);
  ~NewCarriageUpgradeView() override;

  void Init(CarriageInfo* carriageInfo);
  virtual void OnCarriageClick();
  // A level of one of the carriage's lines was bought.
  virtual void OnCarriagUpgrade(CarriageUpgradeInfo* line);
  // What the scene holds and the lines ask for that it lacks are logged; the models that can be built are.
  virtual void InitUpgrade();

  // The model of the line's SID; null, logged, when there is none.
  [[nodiscard]] ICarriageUpgradeView* GetUpgradeViewFromInfo(const CarriageUpgradeInfo* info) const;
  // Previews the cheapest line not yet bought (the first of equal ones); false when every line is bought.
  bool ShowNextLockedUpgradePreview();
  void HideNextLockedUpgradePreview();

  CarriageInfo* Data = nullptr;  // the model's: built once per run, reset in place, destroyed after the scene
  std::map<std::string, std::unique_ptr<ICarriageUpgradeView>> upgradeViewDic;
  engine::Handle<framework::ClickProxy> clickProxy;
  ICarriageUpgradeView* unlockPreviewView = nullptr;  // one of upgradeViewDic's

 private:
  // The rubbish under the pointer, cleared by the carriage; true when that ends the tap.
  bool TryClickRubbish();
  // The rubbish in use on a hit object: a more specific kind wins, else the last plain one.
  static RubbishProxy* TappedRubbish(const engine::Object& hit);
  void OpenUpgradeWindow();
};

}  // namespace game

// The two guides that follow the first tutorial: one points at the sleeper carriage and its upgrade button right
// after it, the other (forced: the reception timer and the cleaning stand still meanwhile) at the first VIP that
// can be tapped.
#pragma once

#include "engine/core/handle.h"
#include "framework/bus/payload.h"
#include "progression/guide/guide_chain_mgr.h"
#include "progression/guide/guide_hand.h"

namespace engine {
class Object;
}

namespace game {

class NewCarriageView;
class NewCustomerView;

class GuideUnlockBed : public GuideChain {
 public:
  // The first tutorial leaves the player at least this many coins for the sleeper's first upgrade.
  static constexpr double kGoldFloor = 600;
  static constexpr float kStartDelay = 0.05f;

  GuideUnlockBed();
  ~GuideUnlockBed() override;
  void OnFirstGuideOver(const framework::Payload& objs);

 protected:
  void DOListen() override;
};

class GuideUnlockBedNode_1 : public GuideNode {
 public:
  void Start() override;
  void Update() override;
  void Over() override { GuideObj.Return(); }

  GuideHand GuideObj;
  engine::Handle<NewCarriageView> Sleep;
  engine::Handle<engine::Object> Bg;
};

class GuideUnlockBedNode_2 : public GuideNode {
 public:
  ~GuideUnlockBedNode_2() override;
  void Start() override;
  void Update() override;
  void Over() override;
  void OnCarriageUpgrade(const framework::Payload& objs);

  GuideHand GuideObj;

 private:
  void Unlisten();
  bool listening_ = false;
};

class GuideClickRichMan : public GuideChain {
 public:
  GuideClickRichMan();
  ~GuideClickRichMan() override;
  void OnRichManCanClick(const framework::Payload& objs);

 protected:
  void DOListen() override;
};

// Holds the camera on the train's head while the hand follows the VIP. Over when the VIP is tapped or leaves, and
// also when it is gone without a word or the world changes, so a vanished VIP never holds the game still.
class GuideClickRichManNode_1 : public GuideNode {
 public:
  static constexpr float kLogPosAhead = 20;
  static constexpr std::string_view kTapTargetName = "ClickProxy";

  ~GuideClickRichManNode_1() override;
  void Start() override;
  void Update() override;
  void Over() override;
  void OnRichManDone(const framework::Payload& objs);

  GuideHand GuideObj;
  engine::Handle<NewCustomerView> Sleep;
  engine::Handle<engine::Object> Bg;
  engine::Handle<engine::Object> LogPos;

 private:
  void Unlisten();
  [[nodiscard]] bool StillWaiting() const;
  bool started_ = false;
  bool listening_ = false;
};

}  // namespace game

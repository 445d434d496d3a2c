// The progress bar over an agent for a timed action, and its emoji bursts. A check-in runs in register mode: it
// pauses while the player looks at a VIP offer, resumes when the VIP leaves or takes another bed, and gives up
// (unpaid, the passenger sent away) when the VIP takes this passenger's own held bed.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/bus/payload.h"

namespace engine {
class Image;
}

namespace game {

class EquipmentRegister;
class NewCustomerView;
enum class EmojiType;

class HeadTips : public engine::Component {
 public:
  void ShowProgress(float time, NewCustomerView* newCustomerView, std::function<void()> callback);
  void SetInRegister(EquipmentRegister& equipment);
  void InitMsg();
  void ClearMsg();
  // The end of the bar: leaves register mode, runs the callback.
  void Over();
  // Drops the bar without running the callback.
  void Clear();
  void ClearInRegister();
  // Completes the action at once, callback (and so its pay) included.
  void ForceClear();
  void ShowEmoji(EmojiType emoji);

  void OnRichManPreReception(const framework::Payload& objs);
  void OnRichManLeave(const framework::Payload& objs);
  void OnRichManReception(const framework::Payload& objs);

  engine::Handle<engine::Image> _imgProgress;  // its parent is the bar
  engine::Handle<engine::Object> _Emoji;
  float filltimer = 0;
  float CurTimer = 0;
  bool InWork = false;
  bool InPause = false;
  bool InRegister = false;
  bool isForceStop = false;
  std::function<void()> callback;
  engine::Handle<NewCustomerView> newCustomerView;
  engine::Handle<EquipmentRegister> equipmentRegister;

  void Update() override;
  void OnDestroy() override { ClearMsg(); }

 private:
  void ShowBar(bool shown);
};

}  // namespace game

// What the player's taps do to rubbish: a tap on a plain rubbish cleans it by itself in 1.5 s under a filling
// bubble with two puffs of dust and pays 10 coins (boosted); a lost item answers the tap with its owner bubble
// instead. Also chooses, for each new rubbish, whether it is a lost item. Holds no state.
#pragma once

#include "framework/core/singleton.h"

namespace game {

class LostItemRubbishProxy;
class NewCarriageView;
class RubbishProxy;

class RubbishInteractMgr : public framework::Singleton<RubbishInteractMgr> {
 public:
  static constexpr float LOST_ITEM_RATE = 0.05f;
  static constexpr float PLAYER_AUTO_CLEAR_SECONDS = 1.5f;
  static constexpr float PLAYER_AUTO_CLEAR_DUST_REPLAY_DELAY = 1.0f;
  static constexpr float PLAYER_AUTO_CLEAR_DUST_SCALE = 0.8f;
  static constexpr double kAutoClearCoins = 10;

  [[nodiscard]] static float PlayerAutoClearSeconds() { return PLAYER_AUTO_CLEAR_SECONDS; }

  // The component that will show a new rubbish in this slot: now and then the slot's lost-item kind.
  RubbishProxy& CreateRubbishProxy(RubbishProxy& slotRubbish);
  // True when the tap was consumed.
  bool TryClickRubbish(NewCarriageView* carriageView, RubbishProxy* rubbish);
  bool TryStartPlayerAutoClear(NewCarriageView* carriageView, RubbishProxy* rubbish);
  bool StartPlayerAutoClear(NewCarriageView* carriageView, RubbishProxy* rubbish);
  void OpenLostItemsWindow(LostItemRubbishProxy& rubbish);

 private:
  void FinishPlayerAutoClearRubbish(NewCarriageView* carriageView, RubbishProxy* rubbish);
  void ReplayPlayerClearDust(NewCarriageView* carriageView, RubbishProxy* rubbish, int worldIndex);
  [[nodiscard]] static bool CanContinueAutoClear(NewCarriageView* carriageView, RubbishProxy* rubbish);
  static void PlayPlayerClearDust(NewCarriageView& carriageView, RubbishProxy& rubbish);
};

}  // namespace game

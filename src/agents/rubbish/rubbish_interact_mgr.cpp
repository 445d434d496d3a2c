/*
 * Decides what a tap on rubbish does and runs the player's own clean. Starting a clean takes the
 * rubbish off the carriage's used list, marks it and plays dust; two delayed calls then replay the
 * dust and finish with the coins and the removal. Both delayed calls check that the carriage and
 * rubbish still exist and that the clean is still on.
 */
#include "agents/rubbish/rubbish_interact_mgr.h"

#include "agents/lost/lost_item_rubbish_proxy.h"
#include "agents/lost/lost_items_window.h"
#include "agents/rubbish/rubbish_proxy.h"
#include "engine/core/engine.h"
#include "framework/pool/object_pool.h"
#include "framework/pool/recycle_fx.h"
#include "framework/random/random_tool.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"
#include "framework/window/window_mgr.h"
#include "train/economy/currency_mgr.h"
#include "train/views/new_carriage_view.h"
#include "train/world/world_mgr.h"

namespace game {

namespace {
constexpr std::string_view kDustFolder = "Particles";
constexpr std::string_view kDustName = "Dust";
constexpr float kDustRecycleSeconds = 2;
}  // namespace

// A won toss puts a lost-item component on the slot's own object and returns that; otherwise the
// slot's plain rubbish is used.
RubbishProxy& RubbishInteractMgr::CreateRubbishProxy(RubbishProxy& slotRubbish) {
  if (!framework::RandomTool::TossCoin(LOST_ITEM_RATE)) return slotRubbish;
  return framework::Util::AddMissingComponent<LostItemRubbishProxy>(slotRubbish.object());
}

bool RubbishInteractMgr::TryClickRubbish(NewCarriageView* carriageView, RubbishProxy* rubbish) {
  // A rubbish the player is already clearing has left the used list, so another tap on it ends
  // here with false.
  if (!carriageView || !rubbish || !carriageView->HasUsingRubbish(rubbish)) return false;
  if (rubbish->CanPlayerAutoClear()) return rubbish->OnPlayerClick(*carriageView);
  // A staff agent is clearing it: the tap is spent, and no further tap reaches it.
  rubbish->DisableClickCollider();
  return true;
}

bool RubbishInteractMgr::TryStartPlayerAutoClear(NewCarriageView* carriageView, RubbishProxy* rubbish) {
  if (!carriageView || !rubbish || !carriageView->HasUsingRubbish(rubbish)) return false;
  return StartPlayerAutoClear(carriageView, rubbish);
}

bool RubbishInteractMgr::StartPlayerAutoClear(NewCarriageView* carriageView, RubbishProxy* rubbish) {
  if (!carriageView || !rubbish) return false;
  // Off the used list, no staff agent can choose it any more.
  if (!carriageView->RemoveUsingRubbishRecord(rubbish)) return false;
  rubbish->BeginPlayerAutoClear();
  PlayPlayerClearDust(*carriageView, *rubbish);
  // The delayed calls outlive this one, so they hold handles instead of the raw pointers, which
  // could dangle by then.
  engine::Handle<NewCarriageView> carriage = carriageView;
  engine::Handle<RubbishProxy> held = rubbish;
  // Remembered so that the second puff is dropped if the player has moved to another world in the
  // meantime.
  const int world = WorldMgr::Instance().CurWorldIndex;
  framework::ToolMgr::DelayCallBack(
      [this, carriage, held, world] { ReplayPlayerClearDust(carriage.get(), held.get(), world); },
      PLAYER_AUTO_CLEAR_DUST_REPLAY_DELAY);
  framework::ToolMgr::DelayCallBack(
      [this, carriage, held] { FinishPlayerAutoClearRubbish(carriage.get(), held.get()); }, PLAYER_AUTO_CLEAR_SECONDS);
  return true;
}

void RubbishInteractMgr::OpenLostItemsWindow(LostItemRubbishProxy& rubbish) {
  const double reward = LostItemsWindow::GetLostItemReward();
  framework::WindowMgr::Instance().OpenWindow<LostItemsWindow>();
  if (LostItemsWindow* window = LostItemsWindow::Instance())
    window->SetData(&rubbish, reward, rubbish.OwnerCustomerView());
}

void RubbishInteractMgr::FinishPlayerAutoClearRubbish(NewCarriageView* carriageView, RubbishProxy* rubbish) {
  if (!CanContinueAutoClear(carriageView, rubbish)) return;
  CurrencyMgr::Instance().AddCoin(kAutoClearCoins);
  framework::ToolMgr::ShowIncome(kAutoClearCoins, rubbish->transform(), 1, 1, false);
  // Comes last, because the income display above still needs the rubbish's transform.
  carriageView->RemoveRubbish(rubbish);
}

void RubbishInteractMgr::ReplayPlayerClearDust(NewCarriageView* carriageView, RubbishProxy* rubbish, int worldIndex) {
  if (worldIndex != WorldMgr::Instance().CurWorldIndex || !CanContinueAutoClear(carriageView, rubbish)) return;
  PlayPlayerClearDust(*carriageView, *rubbish);
}

bool RubbishInteractMgr::CanContinueAutoClear(NewCarriageView* carriageView, RubbishProxy* rubbish) {
  return carriageView && rubbish && rubbish->isAutoClearing();
}

void RubbishInteractMgr::PlayPlayerClearDust(NewCarriageView& carriageView, RubbishProxy& rubbish) {
  // The dust hangs under the carriage's parent, not under the rubbish, so removing the rubbish
  // does not take it away.
  engine::Object* dust =
      framework::ObjectPool::Instance().Get(kDustFolder, kDustName, carriageView.object().parent(), false);
  if (!dust) return;
  if (auto* recycle = dust->Get<framework::RecycleProxy>()) recycle->waitTime = kDustRecycleSeconds;
  dust->transform().SetPosition(rubbish.transform().position());
  dust->transform().SetLocalScale(engine::vec3(PLAYER_AUTO_CLEAR_DUST_SCALE));
}

}  // namespace game

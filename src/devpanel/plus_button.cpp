/*
 * Wires the cheat buttons to their actions and carries those actions out. The constructor walks
 * the cheat table once and binds each button it finds to that line's function, handing over the
 * button's own image so that a switch can show its state by colour. The coin, diamond and unlock
 * cheats act through the game's managers, while the canvas and effect switches keep their state
 * here, in a flag and two lists of held effects, and flip it at each press.
 */
#include "devpanel/plus_button.h"

#include <array>

#include "agents/staff/cleaner_mgr.h"
#include "devpanel/dev_widgets.h"
#include "engine/core/bind.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "framework/window/ui_root.h"
#include "train/economy/currency_mgr.h"
#include "train/economy/upgrade_mgr.h"
#include "train/model/carriage_mgr.h"
#include "train/world/world_mgr.h"

namespace devpanel {
namespace {

constexpr double kCheatCoins = 1e9;
constexpr int kCheatDiamonds = 100000;

// clang-format off
constexpr std::array kCheatTable{
    PlusButton::Cheat{"btnCheating", "Rich", [](PlusButton& cheats, engine::Image*) { cheats.MoneyCheat(); }},
    PlusButton::Cheat{"btnCheating2", "Broke", [](PlusButton& cheats, engine::Image*) { cheats.ADCheat(); }},
    PlusButton::Cheat{"btnCheating3", "UI", [](PlusButton& cheats, engine::Image* image) { cheats.UITest(image); }},
    PlusButton::Cheat{"btnCheating4", "Shadows",
                      [](PlusButton& cheats, engine::Image* image) { cheats.LaunchTest(image); }},
    PlusButton::Cheat{"btnCheating5", "Unlock", [](PlusButton& cheats, engine::Image*) { cheats.TeskParticalSystem(); }},
    PlusButton::Cheat{"btnCheating6", "Outlines",
                      [](PlusButton& cheats, engine::Image* image) { cheats.OutLineTest(image); }},
};
// clang-format on

// The UI canvases in the order the switches walk them.
std::array<engine::Object*, 4> UiCanvases() {
  auto& root = framework::UIRootTwoD::Instance();
  return {root.tipCanvas.get(), root.modalCanvas.get(), root.normalCanvas.get(), root.systemCanvas.get()};
}

}  // namespace

const std::span<const PlusButton::Cheat> PlusButton::kCheats = kCheatTable;

PlusButton::PlusButton(engine::Object& root) {
  engine::Object* layer = root.Find("Right/Layer");
  // Kept even when null: OpenAndClose then does nothing, and the open button can be wired before
  // the early return below.
  layerRoot_ = layer;
  if (layer) layer->SetActive(false);
  if (engine::Object* open = root.Find("Right/btnOpen"))
    if (auto* button = open->Get<engine::Button>()) button->onClick.Add(engine::Bind(*this, &PlusButton::OpenAndClose));
  if (!layer) return;
  for (const Cheat& cheat : kCheats) {
    engine::Object* object = layer->Find(cheat.button);
    auto* button = object ? object->Get<engine::Button>() : nullptr;
    if (!button) continue;
    // Each press looks the image up again through this handle and may pass null, so a cheat that
    // takes an image has to test it.
    engine::Handle<engine::Image> image = object->Get<engine::Image>();
    button->onClick.Add(
        engine::Bind(*this, [press = cheat.press, image](PlusButton& plus) { press(plus, image.get()); }));
  }
}

void PlusButton::OpenAndClose() {
  if (engine::Object* layer = layerRoot_.get()) layer->SetActive(!layer->activeSelf());
}

void PlusButton::MoneyCheat() {
  auto& wallet = game::CurrencyMgr::Instance();
  wallet.AddCoin(kCheatCoins);
  wallet.AddDiamond(kCheatDiamonds);
}

void PlusButton::ADCheat() {
  auto& wallet = game::CurrencyMgr::Instance();
  wallet.MinusCoin(wallet.GetCoin());
  wallet.MinusDiamond(wallet.Diamond());
}

void PlusButton::UITest(engine::Image* image) {
  // The flag starts true, so the first press hides the four canvases and the second shows them. It
  // is set on all of them alike, whatever state each one was in before.
  isOpenUI_ = !isOpenUI_;
  for (engine::Object* canvas : UiCanvases())
    if (canvas) canvas->SetActive(isOpenUI_);
  if (image) image->color = StateColor(isOpenUI_);
}

void PlusButton::LaunchTest(engine::Image* image) { SwitchEffects<engine::ShadowEffect>(shadows_, image); }

void PlusButton::OutLineTest(engine::Image* image) { SwitchEffects<engine::OutlineEffect>(outLines_, image); }

void PlusButton::TeskParticalSystem() {
  // Outside the game (the sample scene) no world is built, and the carriage manager has nothing to unlock.
  auto& carriages = game::CarriageMgr::Instance();
  // This test comes before all three unlocks, so without a train neither upgrades nor cleaners are
  // unlocked.
  if (!carriages.GetCarriageWorldInfo(game::WorldMgr::Instance().CurWorldIndex)) {
    engine::Engine::Current().log().Warning("unlock cheat: no train is loaded");
    return;
  }
  carriages.CheatAllUnlock();
  game::UpgradeMgr::Instance().CheatAllUnlock();
  game::CleanerMgr::Instance().CheatAllUnlock();
}

template <class Effect>
void PlusButton::SwitchEffects(std::vector<engine::Handle<engine::ShadowEffect>>& held, engine::Image* image) {
  // An empty list means that nothing is held off. A first press that finds 12 effects holds those
  // 12 and switches them off; the next switches the same 12 on, including any that were off
  // beforehand, and empties the list.
  if (held.empty()) {
    std::vector<Effect*> found;
    for (engine::Object* canvas : UiCanvases()) {
      if (!canvas) continue;
      // Effects on inactive objects are left alone; effects already disabled are collected all the same.
      canvas->Visit(
          [&](engine::Object& object) {
            for (const auto& component : object.components())
              if (auto* effect = dynamic_cast<Effect*>(component.get()); effect && !effect->removed())
                found.push_back(effect);
            return true;
          },
          false);
    }
    // Switched off only after the walk, so nothing changes under the iteration over objects and
    // their components.
    for (Effect* effect : found) {
      held.emplace_back(effect);
      effect->SetEnabled(false);
    }
  } else {
    for (const auto& effect : held)
      if (effect) effect->SetEnabled(true);
    held.clear();
  }
  // Read after the switch: if no effect was found, the list is still empty and the button keeps
  // the colour for on.
  if (image) image->color = StateColor(held.empty());
}

}  // namespace devpanel

/*
 * Builds a view for each upgrade line that has a model and files it under the line's SID; bought
 * levels, previews and look-ups then go through that map. Init has to run first, as it sets Data,
 * fills the map and hooks up the tap. unlockPreviewView only borrows from the map, so the two are
 * reset together. A tap is tried in a fixed order: UI over the scene swallows it, then rubbish
 * under the pointer may take it, and otherwise the upgrade window opens on the previewed line.
 */
#include "train/upgrade/new_carriage_upgrade_view.h"

#include <algorithm>
#include <set>
#include <typeinfo>

#include "agents/rubbish/rubbish_proxy.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/tools/tool_mgr.h"
#include "framework/view/view_helpers.h"
#include "framework/window/window_mgr.h"
#include "screens/upgrade/upgrade_window.h"
#include "train/camera/camera_mgr.h"
#include "train/equipment/building_base.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/model/carriage_world_info.h"
#include "train/upgrade/carriage_upgrade_view.h"

namespace game {
namespace {
constexpr std::string_view kMainWindow = "MainWindow";
constexpr std::string_view kUpgradeWindow = "UpgradeWindow";

engine::Log& Log() { return engine::Engine::Current().log(); }

std::unique_ptr<ICarriageUpgradeView> MakeLineView(engine::Object& model, CarriageUpgradeInfo& line) {
  if (line.refCarriageUpgrade && line.refCarriageUpgrade->Employee) return std::make_unique<EmployeeView>(model, line);
  return std::make_unique<CarriageUpgradeView>(model, line);
}
}  // namespace

// Copies the Data pointer alone: the map owns its views through unique_ptr and cannot be copied,
// and the preview pointer would lead into the other component's map.
NewCarriageUpgradeView::NewCarriageUpgradeView(const NewCarriageUpgradeView& other)
    : engine::Component(other), Data(other.Data) {}

// Defined here, where ICarriageUpgradeView is complete: unique_ptr needs the full type to delete
// the views, and the header only declares it.
NewCarriageUpgradeView::~NewCarriageUpgradeView() = default;

void NewCarriageUpgradeView::Init(CarriageInfo* carriageInfo) {
  Data = carriageInfo;
  InitUpgrade();
  auto* click = Get<framework::ClickProxy>();
  if (!click) click = &object().Add<framework::ClickProxy>();
  // The callback holds a handle, not a raw this, so a tap arriving after the component is gone
  // does nothing.
  click->SetEvent([self = engine::Handle<NewCarriageUpgradeView>(this)] {
    if (self) self->OnCarriageClick();
  });
  clickProxy = click;
}

void NewCarriageUpgradeView::InitUpgrade() {
  upgradeViewDic.clear();
  unlockPreviewView = nullptr;
  engine::Object* upgradeTR = object().Find(kUpgradeRoot);
  if (!upgradeTR) {
    Log().Error("upgradeTR is null {}", object().name());
    return;
  }
  if (!Data) return;
  std::set<framework::CarriageUpgradeType> seen;
  for (const auto& owned : Data->UpgradeInfosList()) {
    // A type is handled at its first line, because the call below fetches all lines of that type
    // together: owned types A, B, A give two passes.
    if (!seen.insert(owned->upgradeType).second) continue;
    const auto lines = Data->GetCarriageUpgradeInfo(owned->upgradeType);
    const std::string_view typeName = lines.front()->ModleName();
    engine::Object* partTR = upgradeTR->Find(typeName);
    if (!partTR) {
      Log().Error("partTR == null:{}", typeName);
      continue;
    }
    if (lines.size() != partTR->childCount())
      Log().Error("CarriageUpgrade Child Error {}_{}_{}_{}", lines.size(), partTR->childCount(), object().name(),
                  partTR->name());
    // A mismatch still builds the pairs that exist: 4 lines over 3 children give views for k = 0
    // to 2, and the fourth line gets no map entry. Hence the checked look-ups by SID in the
    // methods below.
    const size_t models = std::min(lines.size(), partTR->childCount());
    for (size_t k = 0; k < models; ++k) {
      auto view = MakeLineView(partTR->child(k), *lines[k]);
      // Taken before the move, which leaves view null; the object itself stays put on the heap.
      ICarriageUpgradeView& made = *view;
      upgradeViewDic[lines[k]->SID] = std::move(view);
      made.SetData();
    }
  }
}

ICarriageUpgradeView* NewCarriageUpgradeView::GetUpgradeViewFromInfo(const CarriageUpgradeInfo* info) const {
  if (!info) {
    Log().Error("info is null!");
    return nullptr;
  }
  auto found = upgradeViewDic.find(info->SID);
  if (found == upgradeViewDic.end()) {
    Log().Error("carriageUpgradeInfo is null:  {}", info->SID);
    return nullptr;
  }
  return found->second.get();
}

void NewCarriageUpgradeView::OnCarriagUpgrade(CarriageUpgradeInfo* line) {
  if (!line) return;
  auto found = upgradeViewDic.find(line->SID);
  if (found == upgradeViewDic.end()) return;
  // Comes before the burst, which is sized to the model as it stands after the purchase.
  found->second->Refresh(true);
  // The outline of a bought level marks the chosen line. A line bought without being chosen (the developer
  // panel buys them all at once) is left unmarked: nothing would ever take its outline off again.
  if (line != CarriageMgr::Instance().GetCurCarriageWorldInfo().ChooseUpgradeInfo()) found->second->HideHighlight();
  found->second->PlayUpgradeEffect(object());
}

bool NewCarriageUpgradeView::ShowNextLockedUpgradePreview() {
  if (unlockPreviewView) return true;
  if (!Data) return false;
  // The strict comparison keeps the first of equal costs: level-0 lines at 300, 200 and 200 yield
  // the second. If that line has no model the method returns false and does not try the next
  // cheapest.
  const CarriageUpgradeInfo* cheapest = nullptr;
  for (const auto& line : Data->UpgradeInfosList())
    if (line->Level() == 0 && (!cheapest || line->cost < cheapest->cost)) cheapest = line.get();
  if (!cheapest) return false;
  auto found = upgradeViewDic.find(cheapest->SID);
  if (found == upgradeViewDic.end()) return false;
  found->second->ShowPreviewEffect();
  unlockPreviewView = found->second.get();
  unlockPreviewView->PlayPreviewAppearAnim();
  return true;
}

void NewCarriageUpgradeView::HideNextLockedUpgradePreview() {
  if (unlockPreviewView) unlockPreviewView->HideSelectEffect();
  unlockPreviewView = nullptr;
}

void NewCarriageUpgradeView::OnCarriageClick() {
  auto& engine = engine::Engine::Current();
  if (framework::ToolMgr::ScenePosOnUI(engine.input().pointerPosition())) return;
  if (TryClickRubbish()) return;
  if (!Data) {
    Log().Error("CarriageInfo is null!");
    return;
  }
  OpenUpgradeWindow();
}

bool NewCarriageUpgradeView::TryClickRubbish() {
  auto& engine = engine::Engine::Current();
  engine::Camera* camera = CameraMgr::Instance().MainCamera();
  if (!camera) return false;
  const int layer = engine.layers().NameToLayer(RUBBISH_LAYER_NAME);
  // A negative index must be caught before the shift below, which would be undefined for it; layer
  // 9, say, gives the mask 512.
  if (layer < 0) return false;
  const engine::Ray ray = camera->ScreenPointToRay(engine.input().pointerPosition());
  // Nearest first: the rubbish on top of the pile under the finger.
  for (const engine::RaycastHit& hit : engine.physics().RaycastAll(ray, RUBBISH_RAY_DISTANCE, 1u << layer)) {
    RubbishProxy* rubbish = TappedRubbish(hit.collider->object());
    // Hits without rubbish in use are passed over, but the first that has some decides: if the
    // carriage declines to clear it, the tap goes on to the upgrade window and pieces further back
    // are not tried.
    if (!rubbish) continue;
    auto* building = Get<BuildingBase>();
    return building && building->TryPlayerAutoClearRubbish(rubbish);
  }
  return false;
}

RubbishProxy* NewCarriageUpgradeView::TappedRubbish(const engine::Object& hit) {
  RubbishProxy* plain = nullptr;
  for (const auto& component : hit.components()) {
    auto* rubbish = dynamic_cast<RubbishProxy*>(component.get());
    if (!rubbish || component->removed() || !rubbish->IsUse) continue;
    // A lost item lying in the slot is what the player sees, so it wins over the slot's plain rubbish.
    if (typeid(*rubbish) != typeid(RubbishProxy)) return rubbish;
    // Only a fallback: the search goes on because a subclass may come later in the component list.
    plain = rubbish;
  }
  return plain;
}

void NewCarriageUpgradeView::OpenUpgradeWindow() {
  auto& windows = framework::WindowMgr::Instance();
  if (!windows.IsOpen(kMainWindow) || windows.IsOpen(kUpgradeWindow)) return;
  windows.OpenWindow<UpgradeWindow>();
  CarriageUpgradeInfo* preview = unlockPreviewView ? unlockPreviewView->UpgradeInfo : nullptr;
  if (UpgradeWindow* window = UpgradeWindow::Instance()) window->SetData(Data, preview);
}

}  // namespace game

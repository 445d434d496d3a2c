// The train layout on the real engine: the straight test lanes of the stage, and small carriage templates of every
// type and world model (entries, beds or seats, rubbish slots, walls, the cleaning bar, the unlock effect), built
// by the real layout from the saved world's carriages.
#pragma once

#include <string>

#include "../track/stage_test.h"
#include "agents/rubbish/rubbish_proxy.h"
#include "engine/anim/particles.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/core/enum_names.h"
#include "train/equipment/equipment_seats.h"
#include "train/equipment/equipment_sleep.h"
#include "train/equipment/path_point_node.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/views/new_carriage_view.h"
#include "train/views/register_carriage_view.h"

namespace game::testing {

class LayoutTest : public StageTest {
 protected:
  static constexpr int kPieces = 4;
  // Rubbish slots lie along the carriage at these local z.
  static constexpr float kSlotZ[] = {-3, 0, 3};

  LayoutTest() {
    for (int model = 1; model <= 3; ++model) {
      const std::string folder = "Prefab/Carriage/W" + std::to_string(model) + "/";
      Eng().resources().AddTemplate(folder + "TrainRoot_W" + std::to_string(model),
                                    [](engine::Object& root) { Eng().scene().Create("Train", &root); });
      for (int type = 0; type <= static_cast<int>(framework::CarriageType::Waiter); ++type) {
        const auto kind = static_cast<framework::CarriageType>(type);
        Eng().resources().AddTemplate(folder + std::string(framework::EnumName(kind)) + "_W" + std::to_string(model),
                                      [kind](engine::Object& root) { BuildCarriage(root, kind); });
      }
    }
    Eng().scene().Create("LayoutDriver").Add<LayoutDriver>();
  }

  // The train of the saved world, as the start-up builds it.
  static void Build() { Layout().Init(); }

  static NewCarriageViewMgr& Layout() { return NewCarriageViewMgr::Instance(); }
  static NewCarriageView& View(framework::CarriageType type, size_t copy = 0) {
    return *(*Layout().GetCarriageViews(type))[copy];
  }
  static float DistanceOf(const engine::Object& object) { return 135 - object.transform().position().z; }
  static EquipmentSleep& Bed(NewCarriageView& view, size_t i) {
    return dynamic_cast<EquipmentSleep&>(*view.EquipmentsList[i]);
  }
  // Every piece of the carriage usable (as if its lines were bought), then `taken` of them in use.
  static void OpenPieces(NewCarriageView& view, int taken = 0) {
    for (size_t i = 0; i < view.EquipmentsList.size(); ++i) {
      view.EquipmentsList[i]->IsUnlock = true;
      view.EquipmentsList[i]->SetUse(static_cast<int>(i) < taken);
    }
  }
  static void FillAll(NewCarriageView& view) { OpenPieces(view, kPieces); }
  static CarriageInfo& CarriageOf(framework::CarriageType type, size_t copy = 0) {
    int bought = 0;
    CarriageInfo* next = nullptr;
    return *Carriages().GetCarriageInfoData(type, bought, next)[copy];
  }

 private:
  static bool Sleeps(framework::CarriageType type) {
    using framework::CarriageType;
    return type == CarriageType::Sleeper || type == CarriageType::SleeperPlus || type == CarriageType::Lobby;
  }

  static engine::Object& Child(engine::Object& parent, std::string name, engine::vec3 at = engine::vec3{0}) {
    engine::Object& made = Eng().scene().Create(std::move(name), &parent);
    made.transform().SetLocalPosition(at);
    return made;
  }

  static void BuildCarriage(engine::Object& root, framework::CarriageType type) {
    using framework::CarriageType;
    if (type == CarriageType::Reception) {
      root.Add<RegisterCarriageView>();
      Child(Child(root, "VIPStandRoot"), "Pos1").Add<PathPointNode>();
      Child(*root.Find("VIPStandRoot"), "Pos2").Add<PathPointNode>();
      Child(root, "WaiterReceptPos").Add<PathPointNode>();
      return;
    }
    if (Sleeps(type)) {
      root.Add<SleepCarriageView>();
    } else {
      root.Add<NewSetIndexCarriageView>();
    }
    Child(root, "EnterPoint", {0, 0, 4}).Add<PathPointNode>();
    Child(root, "EnterPoint2", {0, 0, -4}).Add<PathPointNode>();
    engine::Object& point = Child(root, "EquipmentPoint");
    for (int i = 0; i < kPieces; ++i) {
      engine::Object& piece = Child(point, "Piece" + std::to_string(i), {0, 0, 2.0f * static_cast<float>(i)});
      Child(piece, "Body");
      if (Sleeps(type)) {
        piece.Add<EquipmentSleep>().Index = i;
      } else {
        piece.Add<EquipmentBar>().Index = i;
      }
    }
    engine::Object& rubbish = Child(root, "Rubbish");
    for (float z : kSlotZ) {
      engine::Object& slot = Child(rubbish, "Slot", {0, 0, z});
      slot.Add<PathPointNode>();
      slot.Add<RubbishProxy>();
    }
    Child(root, "wall_1");
    Child(root, "wall_2");
    engine::Object& bar = Child(root, "TrainUI");
    bar.Add<engine::Canvas>().space = engine::Canvas::Space::World;
    Child(Child(bar, "Slider"), "Slider").Add<engine::Image>();
    Child(root, "Complete").Add<engine::ParticleSystem>().playOnAwake = false;
  }

  // The layout's step of the main loop.
  class LayoutDriver : public engine::Component {
   public:
    void Update() override { NewCarriageViewMgr::Instance().Update(); }
  };
};

}  // namespace game::testing

// Passengers on the real framework for the task tests: a plain object with the passenger component and a tree
// runner, its trees given by the test, and the reception carriage's desks as the train builds them.
#pragma once

#include <string>

#include "../../train/train_test.h"
#include "agents/passengers/new_customer_view.h"
#include "engine/bt/behavior_tree.h"
#include "engine/bt/builder.h"
#include "engine/core/scene.h"
#include "train/equipment/path_point_node.h"
#include "train/reception/equipment_register.h"
#include "train/reception/special_building_base.h"

namespace game::testing {

// Marks in the shared bool "Ran" that the tree got this far.
class Mark : public engine::bt::Action {
 public:
  void OnStart() override { ran.Set(true); }
  engine::bt::Shared<bool> ran{"Ran"};
};

// Stands for ever: the leave trees of a test, which only show that the passenger was switched.
class Stand : public engine::bt::Action {
 public:
  engine::bt::TaskStatus OnUpdate() override { return engine::bt::TaskStatus::Running; }
};

class TaskTest : public TrainTest {
 protected:
  static constexpr int kSlots = 3;

  TaskTest() { Start(); }

  static engine::Scene& Scene() { return engine::Engine::Current().scene(); }
  static engine::Object& Child(engine::Object& parent, const std::string& name) {
    engine::Object& child = Scene().Create(name);
    child.SetParent(&parent, false);
    return child;
  }

  // A passenger running `tree`, with its guest variable set; its force-leave tree only stands.
  static NewCustomerView& Passenger(const std::string& name, engine::bt::TreeDefinition tree) {
    engine::Object& object = Scene().Create(name);
    auto& runner = object.Add<engine::BehaviorTree>();
    auto& guest = object.Add<NewCustomerView>();
    runner.variables().Set(var::Guest, engine::Handle<NewCustomerView>(guest));
    guest.defaultBehavior = std::move(tree);
    guest.forceLeaveBehavior = engine::bt::Tree("ForceLeave", engine::bt::Do<Stand>());
    guest.OnCreate();
    guest.SetBehavior(true);
    return guest;
  }
  static NewCustomerView& Bystander(const std::string& name) { return Scene().Create(name).Add<NewCustomerView>(); }
  static engine::BehaviorTree& Runner(NewCustomerView& guest) { return *guest.Get<engine::BehaviorTree>(); }

  static CarriageInfo& Reception() {
    int bought = 0;
    CarriageInfo* next = nullptr;
    return *Carriages().GetCarriageInfoData(framework::CarriageType::Reception, bought, next)[0];
  }
  // The reception carriage with one open desk per attendant line, each with kSlots queue slots.
  static SpecialBuildingBase& MakeReception() {
    for (auto* line : Reception().GetCarriageUpgradeInfo(framework::CarriageUpgradeType::Attendant)) line->SetLevel(1);
    engine::Object& carriage = Scene().Create("Reception");
    auto& building = carriage.Add<SpecialBuildingBase>();
    Child(carriage, "EnterPoint").Add<PathPointNode>();
    Child(carriage, "ExitPoint").Add<PathPointNode>();
    const int desks =
        static_cast<int>(Reception().GetCarriageUpgradeInfo(framework::CarriageUpgradeType::Attendant).size());
    for (int i = 0; i < desks; ++i) {
      engine::Object& desk = Child(carriage, "Desk" + std::to_string(i));
      desk.transform().SetLocalPosition({static_cast<float>(i) * 4, 0, 0});
      desk.Add<EquipmentRegister>().Index = i;
      desk.Add<PathPointNode>();
      engine::Object& points = Child(desk, "QueuePoints");
      for (int slot = 0; slot < kSlots; ++slot) Child(points, "Slot" + std::to_string(slot)).Add<PathPointNode>();
    }
    building.Init(&Reception());
    return building;
  }
};

}  // namespace game::testing

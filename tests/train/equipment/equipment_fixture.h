// Carriages of plain objects for the equipment tests: entries, an "EquipmentPoint" and pieces of one kind, each
// with a first child and whatever markers the kind looks for, on the real model of a fresh game.
#pragma once

#include <functional>
#include <string>

#include "../train_test.h"
#include "agents/passengers/new_customer_view.h"
#include "engine/core/scene.h"
#include "train/equipment/building_base.h"
#include "train/equipment/path_point_node.h"

namespace game::testing {

class EquipmentTest : public TrainTest {
 protected:
  EquipmentTest() { Start(); }

  static CarriageInfo& Carriage(framework::CarriageType type) {
    int bought = 0;
    CarriageInfo* next = nullptr;
    return *Carriages().GetCarriageInfoData(type, bought, next)[0];
  }
  static engine::Scene& Scene() { return engine::Engine::Current().scene(); }

  static engine::Object& Marker(engine::Object& parent, std::string name, engine::vec3 at) {
    engine::Object& marker = Scene().Create(std::move(name));
    marker.SetParent(&parent, false);
    marker.transform().SetLocalPosition(at);
    marker.Add<PathPointNode>();
    return marker;
  }

  // A carriage object with both entries and `count` pieces of equipment of kind T under "EquipmentPoint".
  template <class T>
  BuildingBase& MakeCarriage(CarriageInfo& info, int count, bool secondEntry = true,
                             const std::function<void(engine::Object&)>& dress = nullptr) {
    engine::Object& carriage = Scene().Create("Carriage");
    auto& building = carriage.Add<BuildingBase>();
    Marker(carriage, "EnterPoint", {0, 0, 4});
    if (secondEntry) Marker(carriage, "EnterPoint2", {0, 0, -4});
    engine::Object& point = Scene().Create("EquipmentPoint");
    point.SetParent(&carriage, false);
    for (int i = 0; i < count; ++i) {
      engine::Object& piece = Scene().Create("Seat" + std::to_string(i));
      piece.SetParent(&point, false);
      piece.Add<T>().Index = i;
      Marker(piece, "Sit", {0, 0.5f, 0});
      if (dress) dress(piece);
    }
    building.Init(&info);
    return building;
  }

  static NewCustomerView& Passenger() { return Scene().Create("Passenger").Add<NewCustomerView>(); }
  // The passenger's only wish is that carriage, the train rides, and the next few draws of the generator all come
  // out under the stay chance, so the coin toss lets it stay whenever in the use it is thrown.
  static void StayNextTime(NewCustomerView& guest, framework::CarriageType type) {
    constexpr int kDraws = 8;
    guest.tasks = {type};
    WorldMgr::Instance().moveState = WorldMgr::TrainMoveState::Move;
    engine::Random& random = engine::Engine::Current().random();
    const auto allWin = [&] {
      engine::Random next = random;
      for (int i = 0; i < kDraws; ++i)
        if (next.value() > NewCustomerView::POST_TASK_STAY_CHANCE) return false;
      return true;
    };
    while (!allWin()) (void)random.value();
  }

  double Coins() { return Wallet().GetCoin(); }
};

}  // namespace game::testing

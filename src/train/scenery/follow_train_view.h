// The scenery that streams past the standing train. Each piece rides along the track from its front (distance 0,
// ahead of the locomotive) toward the back and, past its end distance, gives its object back to the pool and has
// a fresh piece made at the front, so the counts stay constant. Pieces are placed through the lane samples, so
// they follow a lane change like the carriages.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/view/view_list.h"

namespace game {

class FollowTrainView : public framework::BaseJustView {
 public:
  // Run length behind the locomotive before a piece is done.
  static constexpr float FollowMaxLenght = 230;

  // Keeps the object, the offset (across, up, along the track) and the track distance, shows and places it.
  void SetData(engine::vec3 offset, engine::Object& item, float distance);
  void SetPos();

  void Update() override;
  [[nodiscard]] bool isComplete() override;
  void ClearView() override;

  engine::Handle<engine::Object> ItemGO;
  engine::vec3 PosOffset{0};
  float CurAtLength = 0;

 private:
  // The pool's root that a piece hangs under stands still, so its inverse is kept for as long as it does, not
  // worked out again for every piece in every frame.
  struct ParentInverse {
    const engine::Transform* parent = nullptr;
    uint64_t version = 0;
    engine::mat4 toLocal{1};
    engine::quat unturn{1, 0, 0, 0};
  };
  ParentInverse parent_;
};

// A tree of the current world model, "Env/Tree_W{0}".
class TreeView : public FollowTrainView {
 public:
  void SetData(engine::vec3 offset, float distance);
  void OnComplete() override;
  void Hidden();
  [[nodiscard]] static std::string TemplateName();
};

// A stone, "Env/Stone".
class StoreView : public FollowTrainView {
 public:
  static constexpr std::string_view kTemplate = "Stone";
  void SetData(engine::vec3 offset, float distance);
  void OnComplete() override;
  void Hidden();
};

// A five-unit piece of rail under the train, "Env/SingleRail".
class SingleRailView : public FollowTrainView {
 public:
  static constexpr std::string_view kTemplate = "SingleRail";
  void SetData(float distance);
  [[nodiscard]] bool isComplete() override;
  void OnComplete() override;
};

}  // namespace game

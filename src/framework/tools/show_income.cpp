// Apart from the rest of ToolMgr, so that only code showing income needs the object pool.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/lang/text.h"
#include "framework/pool/object_pool.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"

namespace framework {
namespace {
constexpr std::string_view kCoinBurst = "Particles/FX_Money";
constexpr std::string_view kIncomeLabel = "Particles/FX_Income";
constexpr std::string_view kLabelPath = "Root/Label";
constexpr engine::vec3 kBurstOffset{0, 2, 0};
constexpr engine::vec3 kLabelOffset{0, 3.5f, 0};
// Labels closer than this across start one above the other: about a line's height apart.
constexpr float kStackRadius = 3;
constexpr float kStackGap = 1.4f;

// The income labels still in the air, so that a new one by them starts above them instead of over them.
struct LabelsInTheAir {
  std::vector<engine::Handle<engine::Object>> labels;
};

// Where a label wanted at `wanted` starts: there, or above the labels still rising close by.
engine::vec3 ClearSpot(engine::Object& label, engine::vec3 wanted) {
  auto& air = engine::Engine::Current().services().Get<LabelsInTheAir>();
  std::erase_if(air.labels, [&](const engine::Handle<engine::Object>& other) {
    return !other || !other->activeInHierarchy() || other.get() == &label;
  });
  std::vector<float> heights;
  for (const auto& other : air.labels) {
    const engine::vec3 at = other->transform().position();
    if (std::hypot(at.x - wanted.x, at.z - wanted.z) < kStackRadius) heights.push_back(at.y);
  }
  std::ranges::sort(heights);
  engine::vec3 spot = wanted;
  for (const float height : heights)
    if (std::abs(height - spot.y) < kStackGap) spot.y = height + kStackGap;
  air.labels.push_back(label.handle());
  return spot;
}
}  // namespace

void ToolMgr::ShowIncome(double income, engine::Transform& Root, float mul, float ShowMul, bool SetParentFollow) {
  const engine::vec3 at = Root.position();
  auto& pool = ObjectPool::Instance();
  engine::Object* burst = pool.Get(kCoinBurst, false);
  engine::Object* label = pool.Get(kIncomeLabel, false);
  if (!burst || !label) return;
  if (SetParentFollow) {
    burst->SetParent(&Root.object(), true);
    label->SetParent(&Root.object(), true);
  }
  if (Text* text = Util::GetChildControl<Text>(label, kLabelPath)) text->text = IncomeText(income, mul, ShowMul);
  burst->transform().SetPosition(at + kBurstOffset);
  label->transform().SetPosition(ClearSpot(*label, at + kLabelOffset));
}

}  // namespace framework

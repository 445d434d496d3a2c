// Apart from the rest of ToolMgr, so that only code showing income needs the object pool.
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
  label->transform().SetPosition(at + kLabelOffset);
}

}  // namespace framework

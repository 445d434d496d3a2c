/*
 * Runs a timed fill on a pooled object: Play resets it, Update advances it and recycles the object
 * when time is up.
 */
#include "agents/rubbish/cleaning_schedule_proxy.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "framework/pool/object_pool.h"
#include "framework/tools/util.h"

namespace game {

namespace {
constexpr std::string_view kFillName = "imgFill";
}

void CleaningScheduleProxy::Play(float seconds) {
  duration = seconds;
  timer = 0;
  // Looked up only while unset, so later plays of a reused object skip the search.
  if (!imgFill)
    if (engine::Object* fill = framework::Util::DeepFind(&object(), kFillName)) imgFill = fill->Get<engine::Image>();
  if (imgFill) imgFill->fillAmount = 0;
}

void CleaningScheduleProxy::Update() {
  if (!imgFill) return;
  timer += engine::Engine::Current().time().deltaTime();
  // A duration of zero shows a full bar and recycles on the first update.
  imgFill->fillAmount = duration > 0 ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
  if (timer < duration) return;
  timer = 0;
  framework::ObjectPool::Instance().Recycle(&object(), false);
}

}  // namespace game

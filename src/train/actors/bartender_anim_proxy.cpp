/*
 * Keeps bartenders moving through random poses and has the one nearest a calling stool talk. Each
 * proxy counts down NextAnimWatingTimer and picks again once it drops below zero. Talking
 * overwrites that same countdown, so it interrupts the current pose and random play resumes
 * afterwards. The group manager hears CallBar only while enabled and hands it to a single
 * bartender.
 */
#include "train/actors/bartender_anim_proxy.h"

#include <optional>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "framework/bus/send.h"
#include "framework/random/random_tool.h"

namespace game {
namespace {
using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;

// A random pose runs two or three times before the next is chosen.
constexpr int kMinRepeats = 2;
constexpr int kMaxRepeats = 3;
constexpr float kTalkRepeats = 2;
// A model without the clip still waits before the next choice, instead of choosing every frame.
constexpr float kUnknownLength = 1;

float LengthOf(const engine::Animator& model, std::string_view state) {
  const float length = model.ClipLength(state);
  return length > 0 ? length : kUnknownLength;
}
}  // namespace

void BartenderAnimProxy::Awake() {
  // An animator already assigned is kept; the object itself is searched before its children.
  if (!animator) animator = Get<engine::Animator>();
  if (!animator) animator = object().GetInChildren<engine::Animator>(true);
}

void BartenderAnimProxy::OnEnable() { PlayRandomAnim(); }

void BartenderAnimProxy::Update() {
  NextAnimWatingTimer -= engine::Engine::Current().time().deltaTime();
  if (NextAnimWatingTimer < 0) PlayRandomAnim();
}

void BartenderAnimProxy::PlayRandomAnim() {
  std::optional<size_t> chosen;
  // With no poses listed, or when the toss picks idle, `chosen` stays empty, which means the idle
  // state and no props.
  if (!AnimKey.empty() && !framework::RandomTool::TossCoin(kIdleChance))
    chosen = static_cast<size_t>(framework::RandomTool::Range(0, static_cast<int>(AnimKey.size())));
  const std::string_view state = chosen ? std::string_view(AnimKey[*chosen]) : kIdleState;
  float length = kUnknownLength;
  if (engine::Animator* model = animator.get(); model && model->isActiveAndEnabled()) {
    model->CrossFade(state, kRandomFade);
    length = LengthOf(*model, state);
  }
  // Range leaves out its upper bound, hence the + 1. A clip of 2 seconds gives a wait of 4 or 6
  // seconds.
  NextAnimWatingTimer = length * static_cast<float>(framework::RandomTool::Range(kMinRepeats, kMaxRepeats + 1));
  // Clears the previous pose's props before showing the new ones. A pose whose index lies beyond
  // PerAnimHandOn shows none.
  HideHandProps();
  if (chosen && *chosen < PerAnimHandOn.size())
    for (const auto& prop : PerAnimHandOn[*chosen])
      if (prop) prop->SetActive(true);
}

void BartenderAnimProxy::PlayTalkingAnim() {
  float length = kUnknownLength;
  if (engine::Animator* model = animator.get(); model && model->isActiveAndEnabled()) {
    model->CrossFade(kTalkState, kTalkFade);
    length = LengthOf(*model, kTalkState);
  }
  NextAnimWatingTimer = kTalkRepeats * length;
  HideHandProps();
}

void BartenderAnimProxy::HideHandProps() {
  for (const auto& prop : AllHandOn)
    if (prop) prop->SetActive(false);
}

void BartenderGroupMgr::OnEnable() {
  Send::RegisterMsg(SendType::CallBar, BroadcastCallBack::Of<&BartenderGroupMgr::OnCallBar>(*this));
}

void BartenderGroupMgr::OnDisable() {
  Send::UnregisterMsg(SendType::CallBar, BroadcastCallBack::Of<&BartenderGroupMgr::OnCallBar>(*this));
}

void BartenderGroupMgr::OnCallBar(const framework::Payload& objs) {
  const engine::vec3 stool = objs.Get<engine::vec3>(0);
  BartenderAnimProxy* nearest = nullptr;
  float best = 0;
  for (const auto& handle : bartenderAnimProxies) {
    BartenderAnimProxy* bartender = handle.get();
    // Bartenders that are gone or inactive are passed over, so a call may find nobody and do
    // nothing.
    if (!bartender || !bartender->object().activeInHierarchy()) continue;
    const float distance = glm::distance(bartender->transform().position(), stool);
    // The first candidate is taken at any distance, so the starting value of `best` never matters.
    // On a tie the earlier one in the list stays.
    if (!nearest || distance < best) {
      nearest = bartender;
      best = distance;
    }
  }
  if (nearest) nearest->PlayTalkingAnim();
}

}  // namespace game

/*
 * Brings the bundle up from one scene object, then keeps its watchdog, frame-rate reading and
 * overlay running. Awake checks placement, settings and duplicates, settles the build version to
 * report and enters the chain: StartChain, OnConsent, SkipTracking, StartAgeSignals, OnAgeSignals,
 * TryInitialize, InitializeSdk. Three completion flags gate the last step, and a consent or age
 * step that throws on starting is marked done so the chain moves on. While the chain waits, Update
 * counts the time, and at the limit OnWatchdogTimeout sets the flags itself. initialized_ has no
 * value before the start, and any value, true or false, bars another one.
 */
#include "sdk/core/sdk_behaviour.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/ab/version_mgr.h"
#include "sdk/ads/ad_behavior_score.h"
#include "sdk/ads/ad_manager.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/consent/age_signals_mgr.h"
#include "sdk/consent/consent_mgr.h"
#include "sdk/consent/tracking.h"
#include "sdk/core/co_delegator.h"
#include "sdk/core/sdk_bundle.h"
#include "sdk/core/sdk_time.h"

namespace sdk {
namespace {

// The component that runs the bundle. Awake records it after the root, settings and duplicate
// checks, so a rejected component does not appear here.
struct LiveInstance {
  engine::Handle<VIZUROdovovBehaviour> component;
};

LiveInstance& Held() { return engine::Engine::Current().services().Get<LiveInstance>(); }

constexpr const char* kTag = VIZUROdovovBehaviour::TAG;
void Log(const std::string& text) { BVLog::Log(kTag, text); }
void Warn(const std::string& text) { BVLog::LogW(kTag, text); }
void Error(const std::string& text) { BVLog::LogE(kTag, text); }
const char* Bool(bool value) { return value ? "True" : "False"; }

// Two decimals, halves to even.
float RoundTwo(double value) { return static_cast<float>(std::nearbyint(value * 100) / 100); }

// The overlay: green bold type of 40 on a screen canvas above the game's, each label hanging from the top left.
constexpr int kOverlaySortOrder = 2000;
constexpr float kOverlayTypeSize = 40;
constexpr engine::Color kOverlayGreen{0, 1, 0, 1};
struct OverlayBox {
  engine::vec2 position, size;
};
constexpr OverlayBox kFpsBox{{40, 0}, {200, 100}};
constexpr OverlayBox kDevBox{{40, 60}, {200, 100}};
constexpr OverlayBox kAgeBox{{40, 120}, {300, 100}};

engine::Text& MakeOverlayLabel(const char* name, engine::Object& canvas, const OverlayBox& box) {
  engine::Object& object = engine::Engine::Current().scene().Create(name, &canvas);
  auto& rect = object.Add<engine::RectTransform>();
  rect.Anchor({0, 1});
  rect.anchoredPosition = {box.position.x, -box.position.y};
  rect.sizeDelta = box.size;
  auto& label = object.Add<engine::Text>();
  label.size = label.maxSize = kOverlayTypeSize;
  label.color = kOverlayGreen;
  label.wrap = false;
  label.raycastTarget = false;
  return label;
}

void ShowLine(engine::Text* label, const std::string& line) {
  if (!label) return;
  label->text = line.empty() ? "" : "<b>" + line + "</b>";
}

// Text of one build entry, trimmed; a blank entry is named by its one-based position, so index 1
// gives "02". The index is not checked and must lie within the list.
std::string EntryText(const std::vector<std::string>& builds, int index) {
  std::string entry = Trim(builds[static_cast<size_t>(index)]);
  return entry.empty() ? fmt::format("{:02}", index + 1) : entry;
}

}  // namespace

// A held component that was already removed counts as none, which lets a later Awake take its
// place.
VIZUROdovovBehaviour* VIZUROdovovBehaviour::Live() {
  VIZUROdovovBehaviour* held = Held().component.get();
  return held && !held->removed() ? held : nullptr;
}

void VIZUROdovovBehaviour::Awake() {
  auto& engine = engine::Engine::Current();
  if (object().parent()) {
    engine.log().Error("The VIZUROdovov object has to sit at the root level of the scene");
    return SetEnabled(false);
  }
  settings_ = SDKBundleSettings::Load();
  if (!settings_) {
    engine.log().Error("Can't find VIZUROdovov Settings file.");
    return SetEnabled(false);
  }
  // Has to come before Held() is set: afterwards Live() would return this very component and it
  // would destroy itself as a duplicate.
  if (Live()) {
    Warn("检测到重复的VIZUROdovov实例，销毁当前对象");
    return object().Destroy();
  }
  Held().component = this;
  // Written once, while still empty, and before SetUpLocalBuildSuffix, which falls back on it when
  // no version was stored with the suffix.
  if (SDKBundle::GetFirstAppVersion().empty()) SDKBundle::SetFirstAppVersion(SDKBundle::ApplicationVersion());
  SetUpLocalBuildSuffix();
  VersionMgr::Instance().InitAfterSDK();
  StartBaseComponents();
  Log("VIZUROdovov初始化开始");
}

// Chooses the suffix appended to the version reported to analytics. A saved suffix is kept while
// the version stays the same and drawn anew after an update or when it is blank. With version
// "1.3" and builds {"a", " "}, drawing index 1 reports "1.302".
void VIZUROdovovBehaviour::SetUpLocalBuildSuffix() {
  if (!SDKBundle::IsLocalBuildConfigEnabled()) return Log("跳过手动设置");
  const std::string version = SDKBundle::ApplicationVersion();
  const auto& builds = settings_->manualBuilds;
  if (builds.empty()) {
    Error("错误：manualBuilds 数组为空！使用默认版本号");
    return SDKBundle::SetGameStatsBuild(version);
  }
  SDKBundle::LoadLocalTestOverrides();
  // A forced test group wins over the draw and returns before the saved suffix is read or written,
  // so the player's stored group is unchanged once the override is gone. A failed report is logged
  // and still ends here.
  if (auto forced = SDKBundle::GetTestForcedGroupOrNull()) {
    Warn("[AB][TEST] LocalAB 强制进组: " + *forced + ", GA上报: " + version + *forced);
    try {
      SDKBundle::SetGameStatsBuild(version + *forced);
    } catch (const std::exception& error) {
      Error(std::string("强制进组上报失败: ") + error.what());
    }
    return;
  }
  std::string suffix = SDKBundle::GetBuildSuffix();
  std::string last = SDKBundle::GetLocalABLastVersion();
  // A suffix saved without its version is judged by the first version seen: with first "1.2" and
  // current "1.3" this counts as an update and leads to a new draw.
  if (last.empty()) last = SDKBundle::GetFirstAppVersion();
  // Stores suffix and version together, since the next launch compares that version to decide
  // whether the suffix still holds. The new draw may land on the same entry again.
  const auto draw = [&] {
    suffix = EntryText(builds, engine::Engine::Current().random().Range(0, static_cast<int>(builds.size())));
    SDKBundle::SetBuildSuffix(suffix);
    SDKBundle::SetLocalABLastVersion(version);
  };
  std::string message;
  if (Trim(suffix).empty()) {
    draw();
    message = "首次启动，随机选择后缀: " + suffix;
  } else if (last == version) {
    suffix = Trim(suffix);
    if (SDKBundle::GetLocalABLastVersion().empty()) SDKBundle::SetLocalABLastVersion(version);
    message = "使用已保存的后缀: " + suffix;
  } else {
    Log("检测到版本更新 (" + last + " -> " + version + ")，重新分配后缀");
    draw();
    message = "版本更新后的新后缀: " + suffix;
  }
  Log(message);
  Log("Local AB分组: " + suffix + ", GA上报版本: " + version + suffix);
  // A failing analytics service must not keep the bundle from starting.
  try {
    SDKBundle::SetGameStatsBuild(version + suffix);
    Log("已上报GA版本号: " + version + suffix);
  } catch (const std::exception& error) {
    Error(std::string("上报失败: ") + error.what());
  }
}

void VIZUROdovovBehaviour::StartBaseComponents() {
  try {
    auto& engine = engine::Engine::Current();
    BVCoDelegator::Ensure();
    BVSDKTime::Instance();
    engine.scene().KeepOnClear(object());
    MakeOverlay();
    // The level set on the scene object applies from here on; lines logged earlier in Awake pass
    // under whatever level was in force before.
    BVLog::Initialize(logLevel);
    Log("基础组件初始化完成");
    StartChain();
  } catch (const std::exception& error) {
    Error(std::string("基础组件初始化失败: ") + error.what());
  }
}

void VIZUROdovovBehaviour::StartChain() {
  waiting_ = true;
  waitTime_ = 0;
  Log("开始GDPR/UMP初始化流程");
  Log("[UMP_ATT] runtime_mode=legacy_independent");
  try {
    // Subscribed before Init, so that a completion raised during Init itself is heard and its id
    // is already stored for OnConsent to unsubscribe.
    consentSubscription_ = ConsentMgr::Instance().ConsentCallBackEvent.Subscribe([this] { OnConsent(); });
    ConsentMgr::Instance().Init();
  } catch (const std::exception& error) {
    Error(std::string("GDPR流程启动失败: ") + error.what());
    UnsubscribeConsent();
    SkipTracking("legacy_ump_start_exception");
  }
}

// Zero stands for no subscription, as Event numbers its subscribers from 1; this makes repeated
// calls harmless. Leaving from inside the callback works because Raise walks a copy of the list.
void VIZUROdovovBehaviour::UnsubscribeConsent() {
  if (consentSubscription_) ConsentMgr::Instance().ConsentCallBackEvent.Unsubscribe(consentSubscription_);
  consentSubscription_ = 0;
}

void VIZUROdovovBehaviour::OnConsent() {
  Log("收到GDPR/UMP回调");
  // Restarts the watchdog's count, so the age step gets a full 60 seconds of its own instead of
  // what consent left over.
  waitTime_ = 0;
  consentCompleted_ = true;
  UnsubscribeConsent();
  SkipTracking("legacy_non_ios");
}

// Marks consent and tracking as done, whatever the reason given, and goes on to the age step. Both
// the normal consent answer and the failure paths come through here.
void VIZUROdovovBehaviour::SkipTracking(const std::string& reason) {
  Log("[UMP_ATT] action=skip_att reason=" + reason + ", continueSdkInit=true");
  attCompleted_ = consentCompleted_ = true;
  // Tests whether initialized_ has a value, not whether it is true. After a failed start it holds
  // false, so the call is logged as late and the chain is not run again.
  if (!sdkInitStarted_ && !initialized_) return StartAgeSignals();
  Log(fmt::format("[UMP_ATT] late_consent_decision handled=true, sdkInitStarted={}, sdkInitialized={}",
                  Bool(sdkInitStarted_), initialized_ ? Bool(*initialized_) : ""));
}

void VIZUROdovovBehaviour::StartAgeSignals() {
  if (!consentCompleted_ || !attCompleted_)
    return Log(
        fmt::format("Age Signals流程启动条件未满足 - GDPR: {}, ATT: {}", Bool(consentCompleted_), Bool(attCompleted_)));
  if (ageSignalsCompleted_) return Log("Age Signals流程已完成，跳过");
  Log("开始Age Signals流程");
  if (!enableAgeSignals) {
    Log("Age Signals已禁用，直接跳过");
    ageSignalsCompleted_ = true;
    return TryInitialize();
  }
  try {
    Log("初始化Age Signals管理器...");
    AgeSignalsMgr& age = AgeSignalsMgr::Instance();
    age.Init();
    // Subscribed before the routine is started, because RunRoutine executes the routine's first
    // stretch before it returns and an answer could come within it.
    ageSubscription_ = age.AgeSignalsCallBackEvent.Subscribe([this] { OnAgeSignals(); });
    BVCoDelegator::RunRoutine(age.RequestAgeSignalsRoutine(ageSignalsTimeout));
  } catch (const std::exception& error) {
    Error(std::string("Age Signals初始化失败: ") + error.what());
    ageSignalsCompleted_ = true;
    TryInitialize();
  }
}

void VIZUROdovovBehaviour::OnAgeSignals() {
  try {
    AgeSignalsMgr& age = AgeSignalsMgr::Instance();
    age.AgeSignalsCallBackEvent.Unsubscribe(ageSubscription_);
    const auto& result = age.CurrentResult;
    const auto status = result ? result->GetVerificationStatus() : std::nullopt;
    Log("Age Signals检测完成");
    Log(std::string("  - 验证状态: ") + (status ? std::string(VerificationStatusName(*status)) : "null"));
    Log("  - 年龄范围: " + (result ? result->GetAgeRangeDescription() : "N/A"));
    Log(fmt::format("  - 需要限制: {}", Bool(age.ShouldRestrictAds())));
  } catch (const std::exception& error) {
    Error(std::string("Age Signals回调处理异常: ") + error.what());
  }
  // Kept outside the try, so an exception while reading or logging the result cannot hold up the
  // start.
  ageSignalsCompleted_ = true;
  TryInitialize();
}

// The gate before the services: it goes through only with all three flags set and no start made
// yet. A call that comes too early just logs which step is outstanding; the step that finishes
// later calls again.
void VIZUROdovovBehaviour::TryInitialize() {
  if (initialized_) return Log("SDK已经初始化过，跳过重复初始化");
  if (sdkInitStarted_) return Log("SDK初始化已经开始，跳过重复调用");
  if (!consentCompleted_) return Log("GDPR/UMP未完成，延迟SDK初始化");
  if (!attCompleted_) return Log("ATT流程未完成，延迟SDK初始化");
  if (!ageSignalsCompleted_) return Log("Age Signals流程未完成，延迟SDK初始化");
  Log("所有前置条件满足，开始初始化SDK");
  InitializeSdk();
}

// Starts analytics, then ads. Setting initialized_ to false before the work gives it a value at
// once, so a second call returns at the first check. On failure it stays false rather than being
// emptied, which is why there is no retry. Clearing waiting_ stops the watchdog in either case.
void VIZUROdovovBehaviour::InitializeSdk() {
  if (initialized_) return Warn("SDK已初始化，避免重复初始化");
  sdkInitStarted_ = true;
  initialized_ = false;
  waiting_ = false;
  try {
    Log(fmt::format("[UMP_ATT] sdk_init_start consentCompleted={}, attCompleted={}, ageSignalsCompleted={}",
                    Bool(consentCompleted_), Bool(attCompleted_), Bool(ageSignalsCompleted_)));
    Log("=== 开始SDK核心初始化 ===");
    Log("正在初始化Analytics...");
    AnalyticsManager::Initialize(*settings_, true);
    Log("Analytics初始化完成");
    Log("正在初始化Ads...");
    AdManager::Instance().Init();
    Log("Ads初始化完成");
    initialized_ = true;
    Log("=== SDK初始化完成 ===");
    Log("[UMP_ATT] sdk_init_complete success=true");
  } catch (const std::exception& error) {
    Error(std::string("SDK初始化失败: ") + error.what());
    initialized_ = false;
    sdkInitStarted_ = false;
    waiting_ = false;
    Error("[UMP_ATT] sdk_init_complete success=false, exceptionType=" + BVLog::TypeName(error));
  }
}

void VIZUROdovovBehaviour::Update() {
  // Components rejected in Awake stop here. The live one has its settings loaded, so settings_ can
  // be dereferenced below without a check.
  if (Live() != this) return;
  if (waiting_) StepWatchdog();
  if (settings_->enableFPS) StepFps();
  StepOverlay();
}

// With both switches off no labels are made, and their handles stay empty; ShowLine ignores those.
void VIZUROdovovBehaviour::MakeOverlay() {
  if (!settings_->enableFPS && !settings_->enableDevMode) return;
  engine::Object& canvas = engine::Engine::Current().scene().Create("VIZUROdovovOverlay", &object());
  canvas.Add<engine::RectTransform>();
  canvas.Add<engine::Canvas>().sortOrder = kOverlaySortOrder;
  fpsLabel_ = &MakeOverlayLabel("FPS", canvas, kFpsBox);
  devLabel_ = &MakeOverlayLabel("DevTest", canvas, kDevBox);
  ageLabel_ = &MakeOverlayLabel("Age", canvas, kAgeBox);
}

// A line's position decides its label: 0 is the frame rate, 1 the mark, 2 the age. The first is
// therefore listed even while fpsText_ is empty, as in developer mode without the frame rate,
// where leaving it out would move "Dev Test" into the wrong label.
std::vector<std::string> VIZUROdovovBehaviour::OverlayLines() const {
  if (!settings_ || (!settings_->enableFPS && !settings_->enableDevMode)) return {};
  std::vector<std::string> lines{fpsText_, "Dev Test"};
  const auto& age = AgeSignalsMgr::Instance().CurrentResult;
  if (settings_->enableDevMode && age) lines.push_back("Age: " + age->GetAgeRangeDescription());
  return lines;
}

void VIZUROdovovBehaviour::StepOverlay() {
  const std::vector<std::string> lines = OverlayLines();
  // Labels without a line get an empty string, which clears text left from an earlier frame.
  const auto line = [&](size_t index) { return index < lines.size() ? lines[index] : std::string(); };
  ShowLine(fpsLabel_.get(), line(0));
  ShowLine(devLabel_.get(), line(1));
  ShowLine(ageLabel_.get(), line(2));
}

// Adds up the wait and logs progress past 30 seconds in whole seconds divisible by 10. With short
// frames that means at 30, 40 and 50, and once more on the frame that reaches 60 and times out.
// lastLogSec_ keeps the many frames within one such second down to a single line.
void VIZUROdovovBehaviour::StepWatchdog() {
  waitTime_ += engine::Engine::Current().time().deltaTime();
  const int whole = static_cast<int>(waitTime_);
  if (waitTime_ > kFirstWaitLog && whole % kWaitLogEvery == 0 && whole != lastLogSec_) {
    lastLogSec_ = whole;
    Log(fmt::format("等待回调中... GDPR: {}, ATT: {}, AgeSignals: {}, ATT状态: {}, 已等待: {:.1f}秒",
                    Bool(consentCompleted_), Bool(attCompleted_), Bool(ageSignalsCompleted_),
                    Tracking::StateName(Tracking::CurrentATTState), waitTime_));
  }
  if (waitTime_ >= kWaitCallBackTime) OnWatchdogTimeout();
}

void VIZUROdovovBehaviour::OnWatchdogTimeout() {
  try {
    Warn(fmt::format("等待回调超时({}秒)，执行强制初始化", kWaitCallBackTime));
    // Dropped first, so a consent answer arriving after the timeout no longer reaches OnConsent.
    UnsubscribeConsent();
    Warn(fmt::format("[UMP_ATT] flow_timeout consentCompleted={}, attCompleted={}, attState={}, continueSdkInit=true",
                     Bool(consentCompleted_), Bool(attCompleted_), Tracking::StateName(Tracking::CurrentATTState)));
    if (!ageSignalsCompleted_) {
      Warn("强制完成Age Signals流程");
      // If this raises the age event while consent is already done, OnAgeSignals starts the
      // services from here, and the InitializeSdk call below returns at its first check.
      AgeSignalsMgr::Instance().ForceComplete();
    }
    waiting_ = false;
    waitTime_ = 0;
    consentCompleted_ = attCompleted_ = ageSignalsCompleted_ = true;
    Warn("超时强制初始化SDK");
    InitializeSdk();
  } catch (const std::exception& error) {
    // InitializeSdk catches its own failures, so this is for the steps before it. The count
    // restarts and the chain goes on through the age step.
    Error(std::string("超时处理异常: ") + error.what());
    waitTime_ = 0;
    consentCompleted_ = true;
    SkipTracking("timeout_handler_exception");
  }
}

// Averages over at least half a second of unscaled time, so slowing the game's clock does not
// alter the reading. 30 frames in 0.5 seconds give 30 / 0.5 = 60 and 500 / 30 = 16.67, shown as
// "FPS: 60.00 (16.67 ms)".
void VIZUROdovovBehaviour::StepFps() {
  ++intervalFrames_;
  elapsedInterval_ += engine::Engine::Current().time().unscaledDeltaTime();
  if (elapsedInterval_ < kUpdateInterval) return;
  fps_ = RoundTwo(intervalFrames_ / static_cast<double>(elapsedInterval_));
  frameMs_ = RoundTwo(elapsedInterval_ * 1000.0 / intervalFrames_);
  elapsedInterval_ = 0;
  intervalFrames_ = 0;
  fpsText_ = GetFPSText();
}

// StepFps zeroes both counters when a reading ends, so until the next frame is counted this is 0 /
// 0 again, as it is in GetIntervalFrameMS.
float VIZUROdovovBehaviour::GetIntervalFPS() const { return static_cast<float>(intervalFrames_) / elapsedInterval_; }

float VIZUROdovovBehaviour::GetIntervalFrameMS() const {
  return elapsedInterval_ * 1000 / static_cast<float>(intervalFrames_);
}

std::string VIZUROdovovBehaviour::GetFPSText() const { return fmt::format("FPS: {:.2f} ({:.2f} ms)", fps_, frameMs_); }

const std::optional<AgeSignalsResult>& VIZUROdovovBehaviour::GetAgeSignalsResult() {
  return AgeSignalsMgr::Instance().CurrentResult;
}

// False only for a result that has a shared status and is not a verified adult; a missing result
// or an unshared status counts as adult.
bool VIZUROdovovBehaviour::IsUserAdult() {
  const auto& result = GetAgeSignalsResult();
  return !result || result->IsVerifiedAdult() || !result->HasSharedStatus();
}

bool VIZUROdovovBehaviour::ShouldRestrictAds() { return AgeSignalsMgr::Instance().ShouldRestrictAds(); }

void VIZUROdovovBehaviour::OnApplicationPause(bool paused) {
  const bool scoring = SDKBundle::IsEnableAdBehaviorScoreTiering();
  // Platform notices handed over before this pause are heard first: no frame runs until the resume.
  if (scoring) AdBehaviorLifecycleBridge::DeliverWaitingNotices();
  if (paused) {
    if (scoring) AdBehaviorScoreService::Instance().OnEnginePause();
    return;
  }
  Log("应用恢复前台，触发Analytics恢复事件");
  AnalyticsManager::OnApplicationResume();
  if (scoring) AdBehaviorScoreService::Instance().OnForegroundReturn();
}

}  // namespace sdk

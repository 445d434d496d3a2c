/*
 * Forwards the game's events to the analytics, ad and A/B managers, and answers what the settings,
 * the A/B group and the build version are. Changeable state sits in one FacadeState held by the
 * engine's services, so an engine must be current before these calls reach it. The settings select
 * remote builds, local builds or neither, and that choice decides where the group and the full
 * version come from and whether a remote update is announced. Calls that read the settings throw
 * while the record is missing, so HasSettings is the question to ask first.
 */
#include "sdk/core/sdk_bundle.h"

#include <cctype>
#include <stdexcept>
#include <utility>

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "sdk/ab/ab_manager.h"
#include "sdk/ads/ads_handler.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/attribution.h"
#include "sdk/core/bv_log.h"
#include "services/outside.h"

namespace sdk {
namespace {

// Shared state behind the static methods. An empty optional means "not read from the store yet",
// which differs from a value that was read and found empty. The null settings pointer likewise
// means that no load has succeeded so far.
struct FacadeState {
  std::shared_ptr<SDKBundleSettings> settings;
  std::optional<std::string> buildSuffix;
  std::optional<std::string> firstAppVersion;
  std::string applicationVersion = ZZ_VERSION;
  Event<> onRemoteConfigUpdated;
  Event<> onBeforeGameStatsInitialize;
};

FacadeState& State() { return engine::Engine::Current().services().Get<FacadeState>(); }
engine::Store& Store() { return engine::Engine::Current().store(); }

void SaveString(const char* key, std::string_view value) {
  Store().SetString(key, value);
  Store().FlushInBackground();
}

}  // namespace

// A text of blanks alone comes back empty. The casts to unsigned char are needed because
// std::isspace is undefined for negative values, which bytes outside ASCII have where char is
// signed.
std::string Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

std::string SDKBundle::ApplicationVersion() { return State().applicationVersion; }
void SDKBundle::SetApplicationVersion(std::string version) { State().applicationVersion = std::move(version); }

// The record is loaded once and gets its scoring defaults then.
static void LoadSettings(FacadeState& state) {
  // A failed load leaves the pointer null, so the next call tries again; after a success the same
  // record serves until the state goes.
  if (state.settings) return;
  state.settings = SDKBundleSettings::Load();
  if (state.settings) state.settings->FillScoringDefaults();
}

// The reference points into the record owned by FacadeState, so it must not be kept beyond that
// state's life.
const SDKBundleSettings& SDKBundle::SDKSettings() {
  LoadSettings(State());
  // Without the record there is nothing to answer with: a clear error, which the engine logs, not a crash.
  if (!State().settings) throw std::runtime_error("the settings record SDKBundle/Settings is missing");
  return *State().settings;
}

// Uses the same lazy load as SDKSettings, but reports a missing record as false where that one
// throws.
bool SDKBundle::HasSettings() {
  LoadSettings(State());
  return State().settings != nullptr;
}

void SDKBundle::LevelTotalEvent() {
  AnalyticsManager::TrackFirstAttributionCustomEvent("level_Total_Count", std::nullopt);
}

void SDKBundle::TrackCustomEvent(std::string_view eventName, const std::vector<nlohmann::json>& values) {
  // Going over the limit only logs: with five values the error is written and all five are still
  // handed on.
  if (values.size() > maxEventCount)
    BVLog::LogE("Event Error", fmt::format("More than  {} events count, please use other methods!", maxEventCount));
  AnalyticsManager::TrackCustomEvent(eventName, values);
}

void SDKBundle::TrackFirstAttributionCustomEvent(std::string_view eventName,
                                                 const std::optional<std::map<std::string, std::string>>& attributes) {
  AnalyticsManager::TrackFirstAttributionCustomEvent(eventName, attributes);
}

void SDKBundle::TrackSecondAttributionCustomEvent(std::string_view eventName,
                                                  const std::optional<std::map<std::string, std::string>>& attributes) {
  AnalyticsManager::TrackSecondAttributionCustomEvent(eventName, attributes);
}

void SDKBundle::TrackCustomEvent(std::string_view eventName, const std::optional<EventProperties>& eventProperties) {
  AnalyticsManager::TrackCustomEvent(eventName, eventProperties);
}

void SDKBundle::TrackAppEventsCustomEvent(std::string_view eventName,
                                          const std::optional<EventProperties>& eventProperties) {
  AnalyticsManager::TrackAppEventsCustomEvent(eventName, eventProperties);
}

void SDKBundle::TrackAppEventsCustomEvent(std::string_view eventName, std::string_view param,
                                          const nlohmann::json& value) {
  AnalyticsManager::TrackAppEventsCustomEvent(eventName, param, value);
}

void SDKBundle::TrackAppEventsFakePurchaseEvent(float amount, std::string_view currency,
                                                const std::optional<EventProperties>& eventParam) {
  AnalyticsManager::TrackAppEventsPurchaseEvent(amount, currency, eventParam);
}

void SDKBundle::TrackAppAnalyticsCustomEvent(std::string_view eventName, std::string_view param,
                                             const nlohmann::json& value) {
  AnalyticsManager::TrackAppAnalyticsCustomEvent(eventName, param, value);
}

// In remote mode the A/B manager names the group. In local mode the build suffix is the group, and
// an empty suffix reads as "default". With neither mode on, the application version stands in for
// a group.
std::string SDKBundle::GetCurrentABGroup() {
  if (IsRemoteBuildConfigEnabled()) return ABManager::Instance().GetCurrentGroup();
  if (IsLocalBuildConfigEnabled()) {
    std::string suffix = GetEffectiveBuildSuffix();
    return suffix.empty() ? "default" : suffix;
  }
  return ApplicationVersion();
}

// A forced test group wins over the saved suffix without replacing it: with "B" forced and "A"
// saved this gives "B", while GetBuildSuffix still gives "A".
std::string SDKBundle::GetEffectiveBuildSuffix() {
  if (auto forced = ABManager::Instance().GetTestOverrideGroupOrNull()) return *forced;
  return GetBuildSuffix();
}

// Follows the same choice of mode as GetCurrentABGroup, so the two must change together. In local
// mode version "1.2" with suffix "B" gives "1.2B"; an empty suffix leaves the plain version,
// without the word "default".
std::string SDKBundle::GetFullBuildVersion() {
  if (IsRemoteBuildConfigEnabled()) return ABManager::Instance().GetResolvedBuildVersion();
  if (IsLocalBuildConfigEnabled()) return ApplicationVersion() + GetEffectiveBuildSuffix();
  return ApplicationVersion();
}

int SDKBundle::GetCurrentABGroupIndex(int defaultValue) {
  const std::string group = GetCurrentABGroup();
  // These two names mean that no group was assigned, so they take the caller's value without being
  // parsed.
  if (group.empty() || group == "default") return defaultValue;
  int index = 0;
  return TryParseABGroupIndex(group, index) ? index : defaultValue;
}

// Tries the whole text as a number first, then only the digits at its end: "group12" fails as a
// whole, the scan stops after the "p", and "12" gives 12. On failure the result is false and index
// is 0.
bool SDKBundle::TryParseABGroupIndex(std::string_view group, int& index) {
  index = 0;
  const auto parse = [&](std::string_view digits) {
    const std::optional<long long> number = ReadWholeNumber(digits);
    // A number too large for int counts as unreadable, so the cast below can't change its value.
    if (!number || !std::in_range<int>(*number)) return false;
    index = static_cast<int>(*number);
    return true;
  };
  if (parse(group)) return true;
  size_t start = group.size();
  while (start > 0 && std::isdigit(static_cast<unsigned char>(group[start - 1]))) --start;
  // If the scan didn't move, the text has no digits at its end and there is nothing to parse.
  return start != group.size() && parse(group.substr(start));
}

std::string SDKBundle::GetBuildSuffix() {
  FacadeState& state = State();
  // Reads the store once; a missing key is cached as an empty string, so later calls don't ask
  // again.
  if (!state.buildSuffix) state.buildSuffix = Store().GetString(kBuildSuffixKey, "");
  return *state.buildSuffix;
}

// Updates the cached copy as well as the store. Writing the key directly would leave
// GetBuildSuffix answering with the old value once it has been read.
void SDKBundle::SetBuildSuffix(std::string_view suffix) {
  State().buildSuffix = std::string(suffix);
  SaveString(kBuildSuffixKey, suffix);
}

// Cached like the build suffix, so changes have to go through SetFirstAppVersion to be seen in the
// same run.
std::string SDKBundle::GetFirstAppVersion() {
  FacadeState& state = State();
  if (!state.firstAppVersion) state.firstAppVersion = Store().GetString(kAppVersionKey, "");
  return *state.firstAppVersion;
}

void SDKBundle::SetFirstAppVersion(std::string_view version) {
  State().firstAppVersion = std::string(version);
  SaveString(kAppVersionKey, version);
}

// Not cached, unlike the two values above: each call reads the store.
std::string SDKBundle::GetLocalABLastVersion() { return Store().GetString(kLocalABLastVersionKey, ""); }
void SDKBundle::SetLocalABLastVersion(std::string_view version) { SaveString(kLocalABLastVersionKey, version); }

// Automatic numbering overrides the configured source, so with it on both this and
// IsLocalBuildConfigEnabled are false. They are never true together.
bool SDKBundle::IsRemoteBuildConfigEnabled() {
  return !SDKSettings().enableAutoBuildNumber &&
         SDKSettings().buildNumberConfigSource == BuildNumberConfigSource::Remote;
}

bool SDKBundle::IsLocalBuildConfigEnabled() {
  return !SDKSettings().enableAutoBuildNumber &&
         SDKSettings().buildNumberConfigSource == BuildNumberConfigSource::Local;
}

void SDKBundle::LoadLocalTestOverrides() { ABManager::Instance().LoadTestOverridesForLocalMode(); }

std::optional<std::string> SDKBundle::GetTestForcedGroupOrNull() {
  return ABManager::Instance().GetTestOverrideGroupOrNull();
}

// Listeners hear of an update only in remote mode; in the other modes the call does nothing.
void SDKBundle::RemoteConfigUpdated() {
  if (IsRemoteBuildConfigEnabled()) State().onRemoteConfigUpdated.Raise();
}

Event<>& SDKBundle::OnRemoteConfigUpdated() { return State().onRemoteConfigUpdated; }

void SDKBundle::BeforeGameStatsInitialize() {
  if (!SDKSettings().enableAutoBuildNumber) State().onBeforeGameStatsInitialize.Raise();
}

Event<>& SDKBundle::OnBeforeGameStatsInitialize() { return State().onBeforeGameStatsInitialize; }

void SDKBundle::SetGameStatsBuildNumber(std::string_view build) {
  if (!SDKSettings().enableAutoBuildNumber) AnalyticsManager::SetGameStatsBuildNumber(build);
}

void SDKBundle::SetGameStatsBuild(std::string_view build) {
  // Bound by reference to look at the service in place; with no service set, the build is dropped
  // silently.
  if (auto& game = services::Outside::Current().gameAnalytics) game->SetBuild(build);
}

// The override counts only if it is switched on and holds more than blanks. Otherwise the default
// key is returned exactly as the record has it, untrimmed.
std::string SDKBundle::GetSecondAttributionDevKey() {
  const SDKBundleSettings& settings = SDKSettings();
  if (settings.enableSecondAttributionDevKeyOverride) {
    std::string key = Trim(settings.secondAttributionDevKey);
    if (!key.empty()) return key;
  }
  return settings.defaultSecondAttributionDevKey;
}

std::string SDKBundle::GetSecondAttributionIosAppId() {
  std::string id = Trim(SDKSettings().secondAttributionIosAppId);
  // The prefix is matched in either case and only after trimming: " ID123 " becomes "ID123", then
  // "123". The size check keeps the two index reads inside the text.
  if (id.size() >= 2 && std::tolower(static_cast<unsigned char>(id[0])) == 'i' &&
      std::tolower(static_cast<unsigned char>(id[1])) == 'd')
    id.erase(0, 2);
  return id;
}

std::string SDKBundle::GetAndroidBusinessEventsAppSecret() {
  return Trim(SDKSettings().androidBusinessEventsAppSecret);
}

std::string SDKBundle::GetAndroidBusinessEventsAppId() { return Trim(SDKSettings().androidBusinessEventsAppId); }

std::string SDKBundle::GetAndroidBusinessEventsServiceAppId() {
  return Trim(SDKSettings().androidBusinessEventsServiceAppId);
}

// In local mode with manual builds listed, the A/B part counts as ready once a suffix is saved.
// The real suffix is asked for, so a forced test group alone doesn't make it ready. Local mode
// without a list, and automatic numbering, have nothing to wait for.
bool SDKBundle::IsABInitialized() {
  if (IsRemoteBuildConfigEnabled()) return ABManager::Instance().IsInitialized();
  if (IsLocalBuildConfigEnabled() && !SDKSettings().manualBuilds.empty()) return !GetBuildSuffix().empty();
  return true;
}

void SDKBundle::GameLevelEvent(int worldID, int level) {
  // World 2, level 15 is sent as "level:2:15". The empty list is spelled with its type to select
  // the overload that takes values rather than properties.
  AnalyticsManager::TrackCustomEvent(fmt::format("level:{}:{}", worldID, level), std::vector<nlohmann::json>{});
}

void SDKBundle::GameProductionEvent(int worldID, int index) {
  AnalyticsManager::TrackCustomEvent(fmt::format("production:{}:{}", worldID, index), std::vector<nlohmann::json>{});
}

namespace {

// Inclusive: level 3000 still reaches the analytics, 3001 does not.
constexpr int kMaxReportedLevel = 3000;
// Failed levels stop much earlier than starts and wins, so a loss at level 301 isn't reported
// while a win there is.
constexpr int kMaxReportedFailedLevel = 300;

}  // namespace

void SDKBundle::OnGameStarted(int level, std::string_view progression02, std::string_view progression03,
                              const Fields& customFields, bool mergeFields) {
  // Called before the limit is checked, so the ad handler also hears of levels that the analytics
  // skip.
  AdsHandler::Instance().TrackLevelStart(level);
  if (level <= kMaxReportedLevel)
    AnalyticsManager::TrackGameStarted(level, progression02, progression03, customFields, mergeFields);
}

void SDKBundle::GameSuccess(int level, std::string_view progression02, std::string_view progression03,
                            const Fields& customFields, bool mergeFields) {
  AdsHandler::Instance().TrackLevelComplete(level);
  // Milestones, like the ad handler, receive the level whatever its number.
  BVMilestoneTracker::Instance().OnLevelPass(level);
  if (level <= kMaxReportedLevel)
    AnalyticsManager::TrackGameFinished(true, level, progression02, progression03, customFields, mergeFields);
}

// Only the analytics hear of a failure; neither the ad handler nor the milestone tracker is told.
void SDKBundle::GameFailed(int level, std::string_view progression02, std::string_view progression03,
                           const Fields& customFields, bool mergeFields) {
  if (level <= kMaxReportedFailedLevel)
    AnalyticsManager::TrackGameFinished(false, level, progression02, progression03, customFields, mergeFields);
}

void SDKBundle::TutorialComplete() { AdsHandler::Instance().TrackAdEvent("tutorial_complete"); }
void SDKBundle::EnergyDepleted() { AdsHandler::Instance().TrackAdEvent("energy_depleted"); }
void SDKBundle::UseProp() { AdsHandler::Instance().TrackAdEvent("use_prop"); }

// Gate for the test calls that change state: they go on only when it returns true. It reads the
// settings, so it throws if the record is missing.
bool SDKBundle::EnsureTestAllowed(std::string_view api) {
  if (IsEnableDevMode()) return true;
  BVLog::LogW("VIZUROdovov", "[AB][TEST] 非 DevMode，测试接口 " + std::string(api) + " 已忽略");
  return false;
}

void SDKBundle::TestForceABGroup(const std::string& group) {
  if (EnsureTestAllowed("TestForceABGroup")) ABManager::Instance().SetTestOverrideGroup(group);
}

void SDKBundle::TestClearForceABGroup() {
  if (EnsureTestAllowed("TestClearForceABGroup")) ABManager::Instance().ClearTestOverrideGroup();
}

void SDKBundle::TestOverrideRemoteParam(const std::string& key, const std::string& value) {
  if (EnsureTestAllowed("TestOverrideRemoteParam")) ABManager::Instance().SetTestOverrideParam(key, value);
}

void SDKBundle::TestClearOverrideParams() {
  if (EnsureTestAllowed("TestClearOverrideParams")) ABManager::Instance().ClearTestOverrideParams();
}

void SDKBundle::TestSetFirstAppVersion(const std::string& version) {
  if (!EnsureTestAllowed("TestSetFirstAppVersion")) return;
  // Goes to the A/B manager's override and not through SetFirstAppVersion, so this call leaves the
  // cached first version alone.
  ABManager::Instance().SetTestOverrideFirstVersion(version);
  BVLog::LogW("VIZUROdovov", "[AB][TEST] 已伪造首装版本: " + version + "（下次启动生效）");
}

void SDKBundle::TestResetAB() {
  if (!EnsureTestAllowed("TestResetAB")) return;
  ABManager& ab = ABManager::Instance();
  ab.ClearLocalData(false);
  ab.ClearTestOverrideGroup();
  ab.ClearTestOverrideParams();
  ab.ClearTestOverrideFirstVersion();
  // The setters are used so that the cached suffix is emptied together with the saved one;
  // otherwise the old group would live on until a restart.
  SetBuildSuffix("");
  SetLocalABLastVersion("");
  BVLog::LogW("VIZUROdovov", "[AB][TEST] 已重置 AB 本地状态与所有 override");
}

std::string SDKBundle::TestGetABSnapshot() {
  if (!IsEnableDevMode()) return "[AB][TEST] 非 DevMode，快照不可用";
  // Covers automatic numbering too: anything but local mode gets the manager's own snapshot.
  if (!IsLocalBuildConfigEnabled()) return ABManager::Instance().GetDecisionSnapshot();
  // Forced and real values are listed side by side, because the effective group and the full
  // version below already include the forced one.
  const auto forced = GetTestForcedGroupOrNull();
  return "===== AB Decision Snapshot (LocalAB) =====\n"
         "mode             : LocalAB\n"
         "buildSuffix(real): " +
         GetBuildSuffix() + "\n" + "forcedGroup      : " + forced.value_or("(none)") + "\n" +
         "effectiveGroup   : " + GetCurrentABGroup() + "\n" + "localABLastVer   : " + GetLocalABLastVersion() + "\n" +
         "fullBuildVersion : " + GetFullBuildVersion() + "\n" + "==========================================\n";
}

}  // namespace sdk

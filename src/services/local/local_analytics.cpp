#include "services/local/local_analytics.h"

namespace services::local {
namespace {

// Whether a key or id was handed over; its value never reaches the file.
bool Given(std::string_view text) { return !text.empty(); }

nlohmann::json InOrder(const OrderedParams& params) {
  nlohmann::json pairs = nlohmann::json::array();
  for (const auto& [key, value] : params) pairs.push_back({key, value});
  return pairs;
}

nlohmann::json InOrder(const nlohmann::ordered_json& fields) {
  nlohmann::json pairs = nlohmann::json::array();
  for (const auto& [key, value] : fields.items()) pairs.push_back({key, nlohmann::json(value)});
  return pairs;
}

}  // namespace

template <class Interface>
void LocalService<Interface>::Start(std::function<void(bool ready)> onReady) {
  Note("start", nlohmann::json::object());
  const bool ready = !Failing();
  runtime_->After(runtime_->config.analytics.startDelay, [ready, onReady = std::move(onReady)] { onReady(ready); });
}

template <class Interface>
void LocalService<Interface>::SetUserProperty(std::string_view name, const std::optional<std::string>& value) {
  Note("set_user_property", {{"property", name}, {"value", value ? nlohmann::json(*value) : nlohmann::json()}});
}

template class LocalService<Analytics>;
template class LocalService<AppAnalytics>;
template class LocalService<FirstAttribution>;
template class LocalService<SecondAttribution>;
template class LocalService<BusinessEvents>;

// --- app analytics

void LocalAppAnalytics::GetMessagingToken(std::function<void(std::optional<std::string> token)> onToken) {
  Note("get_messaging_token", nlohmann::json::object());
  const std::optional<std::string> token = Failing() ? std::nullopt : std::optional(Token());
  runtime_->After(0, [token, onToken = std::move(onToken)] { onToken(token); });
}

void LocalAppAnalytics::SetMessagingTokenReceived(std::function<void(const std::string& token)> onReceived) {
  Note("set_messaging_token_received", {{"attached", static_cast<bool>(onReceived)}});
  onTokenReceived_ = std::move(onReceived);
}

void LocalAppAnalytics::RenewMessagingToken() {
  ++tokenNumber_;
  Note("renew_messaging_token", {{"token", Token()}});
  if (onTokenReceived_) onTokenReceived_(Token());
}

// --- app events

void LocalAppEvents::Initialize(std::function<void()> onInitialized, std::function<void(bool gameShown)> onHideGame) {
  Note("initialize", nlohmann::json::object());
  onHideGame_ = std::move(onHideGame);
  const bool ready = !runtime_->config.analytics.failing.contains(kService);
  runtime_->After(runtime_->config.analytics.startDelay, [this, ready, onInitialized = std::move(onInitialized)] {
    initialized_ = ready;
    onInitialized();
  });
}

void LocalAppEvents::SetAutoLogAppEventsEnabled(bool enabled) {
  Note("set_auto_log_app_events_enabled", {{"enabled", enabled}});
}

void LocalAppEvents::SetAdvertiserTrackingEnabled(bool enabled) {
  Note("set_advertiser_tracking_enabled", {{"enabled", enabled}});
}

void LocalAppEvents::ActivateApp() { Note("activate_app", nlohmann::json::object()); }

void LocalAppEvents::LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                                 const nlohmann::json& params) {
  nlohmann::json line = params.is_object() ? params : nlohmann::json::object();
  if (valueToSum) line["_value_to_sum"] = *valueToSum;
  Note(name, line);
}

void LocalAppEvents::LogPurchase(float amount, std::string_view currency, const nlohmann::json& params) {
  Note("purchase",
       {{"amount", amount}, {"currency", currency}, {"params", params.is_null() ? nlohmann::json::object() : params}});
}

void LocalAppEvents::HideGame(bool gameShown) const {
  if (onHideGame_) onHideGame_(gameShown);
}

// --- first attribution

void LocalFirstAttribution::SetGlobalProperty(std::string_view key, std::string_view value, bool overrideEarlier) {
  Note("set_global_property", {{"key", key}, {"value", value}, {"override", overrideEarlier}});
}

void LocalFirstAttribution::Configure(std::string_view apiKey, std::string_view apiSecret,
                                      std::string_view appEventsAppId) {
  Note("configure",
       {{"api_key", Given(apiKey)}, {"api_secret", Given(apiSecret)}, {"app_events_app_id", Given(appEventsAppId)}});
}

void LocalFirstAttribution::ReportAdRevenue(const AdRevenue& revenue) {
  Note("ad_revenue", {{"platform", revenue.platform},
                      {"currency", revenue.currency},
                      {"revenue", revenue.revenue},
                      {"ad_unit_id", revenue.adUnitId},
                      {"network", revenue.networkName},
                      {"placement", revenue.placement}});
}

// --- second attribution

void LocalSecondAttribution::Configure(std::string_view devKey) {
  Note("configure", {{"dev_key", Given(devKey)}, {"app_id", false}});
}

void LocalSecondAttribution::LogAdRevenue(const AdRevenue& revenue, const OrderedParams& additional) {
  Note("ad_revenue", {{"monetization_network", revenue.monetizationNetwork},
                      {"mediation_network", revenue.mediationNetwork},
                      {"currency", revenue.currency},
                      {"revenue", revenue.revenue},
                      {"additional", InOrder(additional)}});
}

void LocalSecondAttribution::UpdateServerUninstallToken(std::string_view token) {
  Note("update_server_uninstall_token", {{"token", token}});
}

// --- business events

void LocalBusinessEvents::Configure(std::string_view appSecret, std::string_view appId, std::string_view platformAppId,
                                    bool debug) {
  Note("configure", {{"app_secret", Given(appSecret)},
                     {"app_id", Given(appId)},
                     {"platform_app_id", Given(platformAppId)},
                     {"debug", debug}});
}

void LocalBusinessEvents::TrackAdRevenue(const nlohmann::ordered_json& fields) {
  Note("ad_revenue", {{"fields", InOrder(fields)}});
}

// --- rating

void LocalRating::ShowRate() {
  runtime_->events->Append("rating", "show_rate", nlohmann::json::object());
  runtime_->dialogs->ShowThanks();
}

void LocalRating::ShowJumpRate() {
  runtime_->events->Append("rating", "show_jump_rate", nlohmann::json::object());
  runtime_->dialogs->ShowThanks();
}

}  // namespace services::local

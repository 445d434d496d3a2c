/*
 * Runs one age request at a time and turns its outcome into a cached result, an error record and a
 * set of events. Init must succeed first, since requests are refused until the service has
 * connected. Submit stamps a request with a sequence number, the service's listeners queue the
 * outcome for the main thread, and OnSuccess or OnFailure accepts it only while that number is
 * still active. Errors and time-outs keep the last good result, so ShouldRestrictAds goes on
 * answering from it until ClearCache or a newer success.
 */
#include "sdk/consent/age_signals_mgr.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <chrono>

#include "engine/core/engine.h"
#include "sdk/consent/main_thread_dispatcher.h"
#include "sdk/core/bv_log.h"
#include "sdk/core/sdk_bundle.h"
#include "services/outside.h"

namespace sdk {
namespace {

// Indexed by the numeric value of VerificationStatus, so the order must follow the enum: 2 gives
// SupervisedApprovalPending.
constexpr std::string_view kStatusNames[] = {
    "Verified", "Supervised", "SupervisedApprovalPending", "SupervisedApprovalDenied", "Unknown", "Declared"};
constexpr int kChildAge = 13;
constexpr int kOutdatedCode = -10;
// Both ends are inclusive: -8 and -1 count as retryable, while -10 and kRequestFailedCode (-100)
// fall outside.
constexpr int kRetryableLow = -8, kRetryableHigh = -1;
constexpr const char* kServiceErrorClass = "AgeSignalsException";

void Log(const std::string& text) { BVLog::Log(AgeSignalsMgr::TAG, text); }
void Warn(const std::string& text) { BVLog::LogW(AgeSignalsMgr::TAG, text); }
void Error(const std::string& text) { BVLog::LogE(AgeSignalsMgr::TAG, text); }

std::string OrNull(const std::optional<int>& value) { return value ? std::to_string(*value) : "null"; }

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(engine::Engine::Current().host().Now().time_since_epoch()).count();
}

// Prints three digits of milliseconds and four fixed zeros: 1500 becomes
// 1970-01-01T00:00:01.5000000Z. Flooring to seconds first keeps the formatter from adding a
// fraction of its own.
std::string IsoDate(int64_t ms) {
  const std::chrono::sys_time<std::chrono::milliseconds> when{std::chrono::milliseconds(ms)};
  return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}0000Z", std::chrono::floor<std::chrono::seconds>(when), ms % 1000);
}

}  // namespace

std::string_view VerificationStatusName(VerificationStatus status) { return kStatusNames[static_cast<int>(status)]; }

std::optional<VerificationStatus> AgeSignalsResult::GetVerificationStatus() const {
  // The range is checked before the cast, so a number the enum doesn't have, such as 6, yields no
  // status instead of an invalid one.
  if (!userStatus || *userStatus < 0 || *userStatus > static_cast<int>(VerificationStatus::Declared))
    return std::nullopt;
  return static_cast<VerificationStatus>(*userStatus);
}

// Pending and denied approvals count as supervised too, so statuses 1, 2 and 3 all give true.
bool AgeSignalsResult::IsSupervised() const { return Is(VerificationStatus::Supervised) || RequiresParentalApproval(); }

bool AgeSignalsResult::RequiresParentalApproval() const {
  return Is(VerificationStatus::SupervisedApprovalPending) || Is(VerificationStatus::SupervisedApprovalDenied);
}

std::string AgeSignalsResult::GetAgeRangeDescription() const {
  // The first match wins. A verified adult's bounds are not shown; otherwise 13 and 15 give
  // "13-15", a lower bound of 16 alone gives "16+", and an upper bound of 12 alone gives "0-12".
  // The status name appears only when there are no bounds.
  if (IsVerifiedAdult()) return "18+ (Verified)";
  if (ageLower && ageUpper) return fmt::format("{}-{}", *ageLower, *ageUpper);
  if (ageLower) return fmt::format("{}+", *ageLower);
  if (ageUpper) return fmt::format("0-{}", *ageUpper);
  if (auto status = GetVerificationStatus()) return std::string(VerificationStatusName(*status));
  return "N/A";
}

std::string AgeSignalsResult::ToString() const {
  std::string status = "null";
  if (auto known = GetVerificationStatus()) {
    status = VerificationStatusName(*known);
  } else if (userStatus) {
    status = std::to_string(*userStatus);
  }
  return "AgeSignalsResult[Status=" + status + ", Age=" + OrNull(ageLower) + "-" + OrNull(ageUpper) + "]";
}

std::string AgeSignalsError::ToString() const {
  return fmt::format("AgeSignalsError[Code={}, Message={}]", errorCode, errorMessage);
}

void AgeSignalsMgr::Init() {
  // A failed Init leaves the flag false, so it may be called again; only a successful one blocks
  // repeats.
  if (IsInitialized) return Warn("AgeSignalsMgr already initialized");
  Log("Initializing AgeSignalsMgr...");
  MainThreadDispatcher::Ensure();
  services::AgeSignals* service = services::Outside::Current().ageSignals.get();
  const std::optional<std::string> failure =
      service ? service->Connect() : std::optional<std::string>("no age-signals service");
  if (failure) {
    Error("Failed to init Android manager: " + *failure);
    Error("Failed to initialize AgeSignalsMgr: " + *failure);
    IsInitialized = false;
    return;
  }
  Log("Android AgeSignalsManager initialized");
  IsInitialized = true;
  Log("AgeSignalsMgr initialized successfully");
}

// If a request is already running, this waits for that one instead of starting another, and
// without a successful Init it ends at once. Time is counted in whole polls: a timeout of 0.7 is
// noticed at the check where elapsed is 1.0.
engine::Routine AgeSignalsMgr::RequestAgeSignalsRoutine(float timeout) {
  RequestAgeSignals();
  float elapsed = 0;
  while (IsRequesting) {
    if (elapsed >= timeout) {
      Warn("Age signals request timed out");
      ForceComplete();
      co_return;
    }
    co_await engine::WaitSeconds{kPollSeconds};
    elapsed += kPollSeconds;
  }
}

void AgeSignalsMgr::RequestAgeSignals() {
  if (!IsInitialized) return Error("AgeSignalsMgr not initialized");
  if (IsRequesting) return Warn("Age signals request already in progress");
  Log("Requesting age signals...");
  IsRequesting = true;
  IsCompleted = false;
  try {
    Submit();
  } catch (const std::exception& error) {
    Error(std::string("Failed to submit request: ") + error.what());
    Error(std::string("Failed to request age signals: ") + error.what());
    // Ends the request when submitting throws; otherwise IsRequesting would stay true and block
    // later requests.
    Fail(kRequestFailedCode, std::string("Request failed: ") + error.what());
  }
}

void AgeSignalsMgr::Submit() {
  activeRequestSeq_ = ++requestSeq_;
  // The listeners carry this copy, because the member may already belong to a newer request when
  // they run.
  const int seq = activeRequestSeq_;
  Log("AgeSignalsRequest created successfully");
  // The listeners run on the service's thread: they only queue work for the main thread.
  const std::shared_ptr<DispatchQueue> queue = MainThreadDispatcher::Ensure().queue();
  services::Outside::Current().ageSignals->Check(
      [queue, seq](services::AgeSignalsAnswer answer) {
        queue->Enqueue([seq, answer = std::move(answer)] { AgeSignalsMgr::Instance().OnSuccess(seq, answer); });
      },
      [queue, seq](services::AgeSignalsFailure failure) {
        queue->Enqueue([seq, failure = std::move(failure)] { AgeSignalsMgr::Instance().OnFailure(seq, failure); });
      });
  Log("checkAgeSignals called");
  Log("Success listener added");
  Log("Failure listener added - Age signals request submitted");
}

void AgeSignalsMgr::OnSuccess(int seq, const services::AgeSignalsAnswer& answer) {
  if (seq != activeRequestSeq_)
    return Warn(fmt::format("Ignoring outdated success callback (seq {} vs {})", seq, activeRequestSeq_));
  Log("Processing success result...");
  Log("userStatus: " + OrNull(answer.userStatus));
  Log("ageLower: " + OrNull(answer.ageLower));
  Log("ageUpper: " + OrNull(answer.ageUpper));
  if (SDKBundle::IsEnableDevMode()) Log("installId: " + answer.installId.value_or("null"));
  Log("mostRecentApprovalDate: " + (answer.mostRecentApprovalMs ? IsoDate(*answer.mostRecentApprovalMs) : "null"));
  CurrentResult = AgeSignalsResult{.userStatus = answer.userStatus,
                                   .ageLower = answer.ageLower,
                                   .ageUpper = answer.ageUpper,
                                   .installId = answer.installId,
                                   .mostRecentApprovalMs = answer.mostRecentApprovalMs,
                                   .timestamp = NowMs()};
  IsRequesting = false;
  IsCompleted = true;
  HasSuccessfulFetch = true;
  LastFetchFailed = false;
  Log("Age signals result: " + CurrentResult->ToString());
  // Handlers get a copy, since one of them may clear the cache or start a new request while the
  // events are being raised. The flags are already final by then, so such a request is not
  // refused.
  const AgeSignalsResult result = *CurrentResult;
  OnAgeSignalsSuccessEvent.Raise(result);
  OnAgeSignalsComplete.Raise(result);
  AgeSignalsCallBackEvent.Raise();
}

void AgeSignalsMgr::OnFailure(int seq, const services::AgeSignalsFailure& failure) {
  if (seq != activeRequestSeq_)
    return Warn(fmt::format("Ignoring outdated failure callback (seq {} vs {})", seq, activeRequestSeq_));
  // Stays at the general code unless the service's own exception supplies one. The class name is
  // matched as a substring, so a package prefix doesn't matter.
  int code = kRequestFailedCode;
  const std::string& message = failure.message;
  Log("Exception message: " + message);
  Log("Exception class: " + failure.className);
  if (failure.className.find(kServiceErrorClass) != std::string::npos) {
    if (failure.errorCode) {
      code = *failure.errorCode;
      Log(fmt::format("Extracted error code: {}", code));
    } else {
      Error("Failed to get error code: the error carries none");
    }
  }
  Fail(code, message);
}

// Shared end for service errors and failed submissions. Completion listeners receive the previous
// good result if there is one, so they must read LastFetchFailed to tell that this fetch failed.
void AgeSignalsMgr::Fail(int code, const std::string& message) {
  LastError = AgeSignalsError{code, message};
  if (!HasSuccessfulFetch) {
    CurrentResult.reset();
  } else {
    Log("Keeping previous successful result after error");
  }
  IsRequesting = false;
  IsCompleted = true;
  LastFetchFailed = true;
  Error("Age signals error: " + LastError->ToString());
  if (code == kOutdatedCode) Error("SDK version is outdated, please upgrade age-signals dependency");
  if (code >= kRetryableLow && code <= kRetryableHigh)
    Warn(fmt::format("Error {} is retryable, consider implementing retry logic", code));
  const AgeSignalsError error = *LastError;
  OnAgeSignalsErrorEvent.Raise(error);
  OnAgeSignalsComplete.Raise(CurrentResult);
  AgeSignalsCallBackEvent.Raise();
}

void AgeSignalsMgr::ForceComplete() {
  // Does nothing once the request has ended, so its completion events are not raised a second
  // time.
  if (!IsRequesting || IsCompleted) return;
  Log("Force completing request (timeout)");
  IsRequesting = false;
  IsCompleted = true;
  LastFetchFailed = true;
  // Retires the running number without starting a request: if request 1 times out, the active
  // number becomes 2, its late answer no longer matches, and the next request gets 3.
  activeRequestSeq_ = ++requestSeq_;
  if (!HasSuccessfulFetch) {
    CurrentResult.reset();
  } else {
    Log("Keeping previous successful result after timeout");
  }
  LastError = AgeSignalsError{TIMEOUT_ERROR_CODE, "Age signals request timed out"};
  const AgeSignalsError error = *LastError;
  OnAgeSignalsErrorEvent.Raise(error);
  OnAgeSignalsComplete.Raise(CurrentResult);
  AgeSignalsCallBackEvent.Raise();
}

// Without a result or a recognised status there is no restriction. Supervised users are restricted
// whatever their age; a declared age counts only through its upper bound, so 0-12 restricts, while
// 13-15 or a missing upper bound does not.
bool AgeSignalsMgr::ShouldRestrictAds() const {
  if (!CurrentResult) return false;
  const auto status = CurrentResult->GetVerificationStatus();
  if (!status) return false;
  if (CurrentResult->IsSupervised()) return true;
  return *status == VerificationStatus::Declared && CurrentResult->ageUpper && *CurrentResult->ageUpper < kChildAge;
}

// A running request is not cancelled, so its answer can fill the cache again.
void AgeSignalsMgr::ClearCache() {
  CurrentResult.reset();
  LastError.reset();
  HasSuccessfulFetch = LastFetchFailed = false;
  Log("Cache cleared");
}

}  // namespace sdk

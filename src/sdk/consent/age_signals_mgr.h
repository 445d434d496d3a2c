// Asks the store's age-signals service for the user's age status and decides whether ads must be restricted.
// The service answers on its own thread; the answer is handed to the main thread, and only there does this
// manager change. Each request ends exactly once (answer, error or time-out); a late answer of an abandoned
// request carries an old sequence number and is dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "sdk/core/event.h"
#include "sdk/core/singleton.h"
#include "services/age_signals.h"

namespace sdk {

enum class VerificationStatus {
  Verified = 0,
  Supervised = 1,
  SupervisedApprovalPending = 2,
  SupervisedApprovalDenied = 3,
  Unknown = 4,
  Declared = 5
};

struct AgeSignalsResult {
  std::optional<int> userStatus{};
  std::optional<int> ageLower{};
  std::optional<int> ageUpper{};
  std::optional<std::string> installId{};
  std::optional<int64_t> mostRecentApprovalMs{};
  int64_t timestamp = 0;  // Unix milliseconds when the answer was accepted

  [[nodiscard]] std::optional<VerificationStatus> GetVerificationStatus() const;
  [[nodiscard]] bool HasSharedStatus() const { return userStatus.has_value(); }
  [[nodiscard]] bool HasAgeBounds() const { return ageLower || ageUpper; }
  [[nodiscard]] bool IsVerifiedAdult() const { return Is(VerificationStatus::Verified); }
  [[nodiscard]] bool IsSupervised() const;
  [[nodiscard]] bool RequiresParentalApproval() const;
  [[nodiscard]] std::string GetAgeRangeDescription() const;
  [[nodiscard]] std::string ToString() const;

 private:
  [[nodiscard]] bool Is(VerificationStatus status) const { return GetVerificationStatus() == status; }
};

[[nodiscard]] std::string_view VerificationStatusName(VerificationStatus status);

struct AgeSignalsError {
  int errorCode = 0;
  std::string errorMessage;
  [[nodiscard]] bool IsSdkVersionOutdated() const { return errorCode == -10; }
  [[nodiscard]] std::string ToString() const;
};

class AgeSignalsMgr : public Singleton<AgeSignalsMgr> {
 public:
  static constexpr const char* TAG = "AgeSignalsMgr";
  static constexpr int TIMEOUT_ERROR_CODE = -200;
  static constexpr int kRequestFailedCode = -100;
  static constexpr int kSuccessCallbackCode = -101;
  static constexpr int kFailureCallbackCode = -102;
  static constexpr int kReadAnswerCode = -103;
  static constexpr float kPollSeconds = 0.5f;

  void Init();
  engine::Routine RequestAgeSignalsRoutine(float timeout);
  void RequestAgeSignals();
  void ForceComplete();
  [[nodiscard]] bool ShouldRestrictAds() const;
  void ClearCache();

  std::optional<AgeSignalsResult> CurrentResult;
  std::optional<AgeSignalsError> LastError;
  bool IsInitialized = false;
  bool IsRequesting = false;
  bool IsCompleted = false;
  bool HasSuccessfulFetch = false;
  bool LastFetchFailed = false;

  Event<> AgeSignalsCallBackEvent;
  Event<const std::optional<AgeSignalsResult>&> OnAgeSignalsComplete;
  Event<const AgeSignalsResult&> OnAgeSignalsSuccessEvent;
  Event<const AgeSignalsError&> OnAgeSignalsErrorEvent;

 private:
  void Submit();
  void OnSuccess(int seq, const services::AgeSignalsAnswer& answer);
  void OnFailure(int seq, const services::AgeSignalsFailure& failure);
  void Fail(int code, const std::string& message);

  int requestSeq_ = 0;
  int activeRequestSeq_ = 0;
};

}  // namespace sdk

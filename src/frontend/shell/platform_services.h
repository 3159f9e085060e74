#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/prelude.h"
#include "engine/platform/task.h"

namespace game {

// The phone services that the game starts. A desktop has none of them, so the back ends here answer
// at once and do nothing; a platform that has them installs its own. No advertisement is ever
// loaded or shown: the chain only brings the services up in their order.

/// The operating system's question whether the game may track the player.
class TrackingPermissionService {
 public:
  virtual ~TrackingPermissionService() = default;
  virtual bool ShowsDialog() const { return false; }
  /// Answers with the status as the system numbers it.
  virtual void Request(std::function<void(int status)> done) { done(0); }
};

class ConsentService {
 public:
  struct Request {
    bool UnderAgeOfConsent = false;
  };
  /// An error's text, or nothing.
  using Done = std::function<void(std::optional<std::string> error)>;

  virtual ~ConsentService() = default;
  virtual void Update(const Request& /*request*/, Done done) { done(std::nullopt); }
  /// Where there is nothing to consent to, there is nothing to wait for.
  virtual bool CanRequestAds() const { return true; }
  /// Calls `dismissed` at once when no form is needed.
  virtual void LoadAndShowFormIfRequired(Done dismissed) { dismissed(std::nullopt); }
};

class AdvertisingService {
 public:
  virtual ~AdvertisingService() = default;
  virtual void SetRequestConfiguration(const std::vector<std::string>& /*testDeviceIds*/) {}
  virtual void RaiseEventsOnMainThread() {}
  /// Answers with the status that the service reports.
  virtual void Initialise(std::function<void(std::string status)> done) { done("Ready"); }
  virtual void OnApplicationStateChanged(std::function<void(std::string_view state)> /*changed*/) {}
};

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailableOther
};

/// Runs its checks on a worker thread: it must be safe to call from there.
class CrashReportingService {
 public:
  virtual ~CrashReportingService() = default;
  virtual DependencyStatus CheckAndFixDependencies() { return DependencyStatus::Available; }
  /// Starts crash reporting.
  virtual void StartDefaultApp() {}
  virtual void ReportUncaughtExceptionsAsFatal(bool /*fatal*/) {}
};

/// The services of this platform, and what they are set up with.
struct PlatformServices {
  std::shared_ptr<TrackingPermissionService> Tracking = std::make_shared<TrackingPermissionService>();
  std::shared_ptr<ConsentService> Consent = std::make_shared<ConsentService>();
  std::shared_ptr<AdvertisingService> Advertising = std::make_shared<AdvertisingService>();
  std::shared_ptr<CrashReportingService> CrashReporting = std::make_shared<CrashReportingService>();
  /// Devices that get test advertisements; an account's configuration, so none here.
  std::vector<std::string> TestDeviceIds;

  static PlatformServices& Installed();
  /// Starts the chain once, when the first scene of the process has loaded. Call it once.
  static void StartAfterFirstScene();
};

/// The first link: the tracking question, where the platform asks it, then the consent flow.
struct AttPermissionRequest {
  static void Init();
  static void OnRequestCompleted(int status);
};

/// The consent flow, which may show its form, and then lets the advertising service start.
struct UmpManager {
  static void Init();
  static void OnConsentInfoUpdated(std::optional<std::string> error);
};

struct GoogleAdsManager {
  /// Set when the service reports that it has started. Never reset.
  static inline bool isInitialized = false;

  /// Works on its first call in the process only.
  static void Init();
  /// As in a new process.
  static void Reset() { started = isInitialized = false; }

 private:
  static inline bool started = false;
};

/// Starts crash reporting when created, checking the service's dependencies on a worker thread.
class CrashlyticsInit final : public Component {
 public:
  void OnCreate() override;
  /// The check, for as long as it runs.
  const std::optional<Task<void>>& Startup() const { return startup; }

 private:
  std::optional<Task<void>> startup;
};

}  // namespace game

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/prelude.h"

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

}  // namespace game

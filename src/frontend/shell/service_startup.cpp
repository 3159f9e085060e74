/*
 * Starts the platform's services in a chain of callbacks: tracking question, consent, then
 * advertising. Each link fetches its service from PlatformServices::Installed(), so other back
 * ends must be installed before the chain runs. Several paths through the consent flow end in
 * GoogleAdsManager::Init, whose started flag lets just the first one act. Crash reporting is
 * separate and starts when its component is created.
 */
#include "frontend/shell/service_startup.h"

#include "engine/reflect/describe.h"
#include "frontend/shell/platform_services.h"

namespace game {
namespace {

std::string_view StatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableOther: break;
  }
  // Placed after the switch, so that a value outside the enumeration also gets a name.
  return "UnavailableOther";
}

}  // namespace

COMPONENT(CrashlyticsInit) {}

void AttPermissionRequest::Init() {
  TrackingPermissionService& tracking = *PlatformServices::Installed().Tracking;
  if (!tracking.ShowsDialog()) {
    UmpManager::Init();
    return;
  }
  tracking.Request(&AttPermissionRequest::OnRequestCompleted);
}

// The status is only logged; whatever the answer, the consent flow goes on.
void AttPermissionRequest::OnRequestCompleted(int status) {
  UmpManager::Init();
  LogInfo("APP TRACKING STATUS = {}", status);
}

void UmpManager::Init() {
  LogInfo("Consent init start");
  ConsentService& consent = *PlatformServices::Installed().Consent;
  // The default service answers inside this call, so advertising has already been started when the
  // check below asks for it again; the second request is ignored.
  consent.Update({.UnderAgeOfConsent = false}, &UmpManager::OnConsentInfoUpdated);
  // Consent from an earlier run need not wait for the update.
  if (consent.CanRequestAds()) GoogleAdsManager::Init();
}

void UmpManager::OnConsentInfoUpdated(std::optional<std::string> error) {
  if (error) {
    LogError("On consent info updated {}", *error);
    // A failed update does not hold advertising back, whereas a failed form below ends its
    // callback without starting it.
    GoogleAdsManager::Init();
    return;
  }
  PlatformServices::Installed().Consent->LoadAndShowFormIfRequired([](std::optional<std::string> formError) {
    if (formError) {
      LogError("{}", *formError);
      return;
    }
    if (PlatformServices::Installed().Consent->CanRequestAds()) GoogleAdsManager::Init();
  });
}

void GoogleAdsManager::Init() {
  if (std::exchange(started, true)) return;
  PlatformServices& services = PlatformServices::Installed();
  AdvertisingService& ads = *services.Advertising;
  // The configuration and the event thread are set before Initialise, which may answer at once, as
  // the default service does.
  ads.SetRequestConfiguration(services.TestDeviceIds);
  ads.RaiseEventsOnMainThread();
  LogInfo("Advertising initialisation requested");
  ads.Initialise([](const std::string& status) {
    LogInfo("Advertising initialised: {}", status);
    isInitialized = true;
  });
  ads.OnApplicationStateChanged([](std::string_view state) { LogInfo("App State changed to : {}", state); });
}

void CrashlyticsInit::OnCreate() {
  // The task holds its own shared pointer, so the service stays alive even if the installed one is
  // replaced meanwhile.
  startup.emplace([service = PlatformServices::Installed().CrashReporting] {
    const DependencyStatus status = service->CheckAndFixDependencies();
    if (status != DependencyStatus::Available) {
      LogError("Could not resolve all dependencies of the crash reporting: {}", StatusName(status));
      return;
    }
    service->StartDefaultApp();
    service->ReportUncaughtExceptionsAsFatal(true);
  });
}

}  // namespace game

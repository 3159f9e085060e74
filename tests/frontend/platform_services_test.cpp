/*
 * Runs the start-up chain from AttPermissionRequest::Init through consent to advertising, with
 * fakes put into PlatformServices::Installed(). The consent fake holds back the chain's callback
 * until the test calls it, so the state can be checked on both sides of the answer. Installed
 * services and the advertising manager's state outlive a test, so the fixture resets them. Crash
 * reporting without its dependencies and the telling of tablets from phones are tested separately.
 */
#include <memory>
#include <string>
#include <vector>

#include "frontend/shell/device_info.h"
#include "frontend/shell/platform_services.h"
#include "frontend/shell/service_startup.h"
#include "support/engine_test.h"

namespace game {
namespace {

/// Answers only when told to, as a real service does some frames later.
class LateConsent final : public ConsentService {
 public:
  bool givenBefore = false;
  std::optional<std::string> formError;
  // Filled by Update, so a test may call it only after starting the chain.
  Done pending;

  void Update(const Request& request, Done done) override {
    EXPECT_FALSE(request.UnderAgeOfConsent);
    pending = std::move(done);
  }
  bool CanRequestAds() const override { return givenBefore; }
  void LoadAndShowFormIfRequired(Done dismissed) override {
    // Set before the callback, so that code asking CanRequestAds from inside it gets the new
    // answer.
    givenBefore = !formError;
    dismissed(formError);
  }
};

class CountedAds final : public AdvertisingService {
 public:
  int starts = 0;
  void Initialise(std::function<void(std::string)> done) override {
    starts++;
    done("Ready");
  }
};

class FailingCrashReporting final : public CrashReportingService {
 public:
  DependencyStatus CheckAndFixDependencies() override { return DependencyStatus::UnavailableMissing; }
  void StartDefaultApp() override { ADD_FAILURE() << "started without its dependencies"; }
};

class PlatformStartup : public EngineTest {
 protected:
  PlatformStartup() {
    GoogleAdsManager::Reset();
    services.Consent = consent;
    services.Advertising = ads;
  }
  ~PlatformStartup() override {
    // Drops the fakes, which later tests would otherwise find installed.
    services = PlatformServices();
    GoogleAdsManager::Reset();
  }

  PlatformServices& services = PlatformServices::Installed();
  std::shared_ptr<LateConsent> consent = std::make_shared<LateConsent>();
  std::shared_ptr<CountedAds> ads = std::make_shared<CountedAds>();
};

TEST_F(PlatformStartup, EarlierConsentStartsTheAdvertisingOnceBeforeTheUpdateReturns) {
  consent->givenBefore = true;
  AttPermissionRequest::Init();
  EXPECT_EQ(ads->starts, 1);
  EXPECT_TRUE(GoogleAdsManager::isInitialized);
  // Two late answers, one good and one failed, must not start the advertising again.
  consent->pending(std::nullopt);
  UmpManager::OnConsentInfoUpdated("late");
  EXPECT_EQ(ads->starts, 1);
  ExpectLoggedError("On consent info updated late");
}

TEST_F(PlatformStartup, TheChainWaitsForConsentAndStopsAtAFormError) {
  AttPermissionRequest::Init();
  EXPECT_EQ(ads->starts, 0);
  consent->formError = "Form failed";
  consent->pending(std::nullopt);
  ExpectLoggedError("Form failed");
  EXPECT_EQ(ads->starts, 0);
  EXPECT_FALSE(GoogleAdsManager::isInitialized);

  // An update that fails still lets the service start.
  UmpManager::Init();
  // The form error is still set, so the start can only come from the failed update itself, not
  // from the form.
  consent->pending("offline");
  ExpectLoggedError("On consent info updated offline");
  EXPECT_EQ(ads->starts, 1);
}

TEST_F(PlatformStartup, CrashReportingStaysOffWhenItsDependenciesFail) {
  services.CrashReporting = std::make_shared<FailingCrashReporting>();
  const Ref<CrashlyticsInit> init = CreateObject("Crash reporting")->AddComponent<CrashlyticsInit>();
  ASSERT_TRUE(init->Startup());
  // Waits for the start-up task to end, so that its error is logged before the check.
  init->Startup()->Get();
  ExpectLoggedError("Could not resolve all dependencies of the crash reporting: UnavailableMissing");
}

TEST(DeviceInfo, SixAndAHalfInchesIsATabletHereAndAPhoneForTheLayout) {
  // 6.5 inches across at 100 dots an inch, with sides in the ratio 1.6.
  const float dpi = 100;
  // The root is about 1.887, giving about 551 by 345 pixels with a diagonal of 650. At 0.99 of
  // that it is 6.435 inches, a phone.
  const Vec2 pixels = Vec2(1.6f, 1) * (650 / std::sqrt(1.6f * 1.6f + 1));
  EXPECT_EQ(UDevice::TypeOf(pixels, dpi), UDevice::DeviceType::Tablet);
  EXPECT_EQ(UDevice::TypeOf(pixels * 0.99f, dpi), UDevice::DeviceType::Phone);
  // Over 22 inches across, yet a phone, because the sides are 2 to 1.
  EXPECT_EQ(UDevice::TypeOf(Vec2(2000, 1000), dpi), UDevice::DeviceType::Phone);
}

}  // namespace
}  // namespace game

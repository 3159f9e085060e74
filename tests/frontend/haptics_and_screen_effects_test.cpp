/*
 * Checks vibration strengths and full-screen colour effects. A recording controller takes the
 * place of the device and writes each request as a number into the fixture's list, so a test can
 * compare whole sequences. The effect tests draw a coloured square and compare its centre pixel
 * with and without an effect.
 */
#include <memory>
#include <vector>

#include "engine/render/post_processing.h"
#include "engine/render/render_test.h"  // IWYU pragma: keep
#include "engine/render/shader.h"
#include "frontend/mobile/screen_effects.h"
#include "frontend/mobile/vibration_manager.h"

namespace game {
namespace {

class RecordedHaptics final : public HapticsController {
 public:
  // Keeps a reference, so the list must outlive the controller that the manager owns.
  explicit RecordedHaptics(std::vector<int>& felt) : felt(felt) {}
  // A plain vibration has no strength, so -1 stands for it.
  void Vibrate() override { felt.push_back(-1); }
  void Impact(HapticImpact strength) override { felt.push_back(static_cast<int>(strength)); }

 private:
  std::vector<int>& felt;
};

class Haptics : public EngineTest {
 protected:
  // The body runs after the members below are built, so manager is already there to take the
  // recorder.
  Haptics() { manager->SetController(std::make_unique<RecordedHaptics>(felt)); }

  std::vector<int> felt;
  Ref<VibrationManager> manager = CreateObject("Vibration")->AddComponent<VibrationManager>();
};

constexpr int kLight = static_cast<int>(HapticImpact::Light),
              kMedium = static_cast<int>(HapticImpact::Medium),
              kHeavy = static_cast<int>(HapticImpact::Heavy);

TEST_F(Haptics, ExplosionsFeelTheirScaleWithExactlyOneAndAHalfHeavy) {
  EXPECT_EQ(VibrationManager::Current, manager);
  // From 0 up to 1.5 is light, above 1.5 up to 3 is medium, and 3 or more is heavy. Exactly 1.5
  // and anything below zero, such as -0.1, come out heavy as well.
  for (const float scale : {0.f, 1.49f, 1.5f, 1.51f, 2.99f, 3.f, -0.1f, 40.f})
    manager->TriggerExplosive(scale);
  EXPECT_EQ(felt, (std::vector{kLight, kLight, kHeavy, kMedium, kMedium, kHeavy, kHeavy, kHeavy}));
  felt.clear();
  manager->DefaultVibration();
  EXPECT_EQ(felt, (std::vector{-1}));
}

TEST_F(Haptics, ASelectionEchoesAQuarterOfARealSecondLaterEvenWhilePaused) {
  // With the scale at 0 game time stands still, so an echo timed by it would never come.
  Time::SetScale(0);
  manager->TriggerSelectionImpact();
  EXPECT_EQ(felt, (std::vector{kMedium}));
  RunFor(0.2f);
  EXPECT_EQ(felt.size(), 1u);
  RunFor(0.1f);
  EXPECT_EQ(felt, (std::vector{kMedium, kMedium}));
  Time::SetScale(1);
}

class ScreenEffects : public engine::RenderTest {
 protected:
  Ref<PostProcessing> post = camera->object->AddComponent<PostProcessing>();
};

TEST_F(ScreenEffects, TheCameraTintMultipliesAndGrayscaleDrainsByItsBlend) {
  Square(Color{0.8f, 0.4f, 0.2f});
  const Color32 plain = DrawCentre();

  const auto tint = camera->object->AddComponent<PostEffectsController>();
  tint->postShader = Load<Shader>("Shaders/ScreenTint");
  // Red is kept, green goes to 0 and blue is halved.
  tint->color = Color{1, 0, 0.5f, 1};
  const Color32 tinted = DrawCentre();
  EXPECT_NEAR(tinted.r, plain.r, 2);
  EXPECT_EQ(tinted.g, 0);
  EXPECT_NEAR(tinted.b, plain.b / 2.0, 3);
  // The tint must go first, or the grayscale would work on tinted colours and the last comparison
  // with plain would fail.
  Destroy(tint);

  const auto grey = CreateObject("Grey")->AddComponent<Grayscale>();
  grey->blend = 1;
  const Color32 drained = DrawCentre();
  EXPECT_NEAR(drained.r, drained.g, 2);
  EXPECT_NEAR(drained.g, drained.b, 2);
  grey->blend = 0;
  EXPECT_THAT(DrawCentre(), engine::LooksLike(plain));
}

}  // namespace
}  // namespace game

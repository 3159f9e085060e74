/*
 * Keeps one running intensity: events add to it, physics steps shrink it and frames turn it into
 * an offset of the rig's root and a roll of this object.
 */
#include "world/view/camera_shake.h"

#include "core/utils/numbers.h"
#include "engine/reflect/describe.h"
#include "frontend/settings/preferences.h"
#include "world/view/camera_listener.h"

namespace game {
namespace {

constexpr float kDecayPerStep = 0.85f;
constexpr float kMaxIntensity = 5;
constexpr float kZoomedOutLoss = 0.5f;
constexpr float kNoiseRate = 24;
constexpr float kSwingRate = 80;  // radians a second
constexpr float kJolt = 0.1f;
constexpr float kSwing = 0.04f;
constexpr float kRoll = 0.25f;

}  // namespace

COMPONENT(CameraShakeBehaviour) { type.Runtime(FIELDS(shakeIntensity)); }

void CameraShakeBehaviour::Shake(float intensity, Vec2 position, float distanceInfluence) {
  const float nearness = 1 - kZoomedOutLoss * CameraListenerBehaviour::NormalisedDistance;
  // The divisor is at least 1, so near events count in full. With an influence of 1, an event 10
  // units away adds a tenth, and half of that when fully zoomed out.
  shakeIntensity += nearness * intensity / Max(Distance(position, object->Position()) * distanceInfluence, 1);
}

void CameraShakeBehaviour::OnPhysicsStep() { shakeIntensity *= kDecayPerStep; }

void CameraShakeBehaviour::OnFrame() {
  // The cleaned value is stored back, or a NaN would survive every later addition and decay.
  const float shake = shakeIntensity = Clamp(Utils::NaNFallback(shakeIntensity, 0), 0, kMaxIntensity);
  const float scale = UserPreferenceManager::Current().ShakeIntensity * 0.5f;
  // Squaring makes the sideways jolt fade faster than the swing: half the shake gives a quarter of
  // the one and half of the other.
  const Vec2 offset{Square(shake * Noise(1000) * kJolt), shake * std::sin(kSwingRate * Time::Now()) * kSwing};
  object->Root()->SetPosition(offset * scale);
  object->SetRotation(Square(shake * Noise(0) * kRoll) * scale);
}

float CameraShakeBehaviour::Noise(float seed) { return 2 * PerlinNoise(kNoiseRate * Time::Now(), seed) - 1; }

}  // namespace game

/*
 * Spins an object for show, easing its speed towards a target and damping it each frame. Z really
 * turns the object; X and Y fake a turn by scaling one side with the cosine of the angle.
 */
#include "machines/mechanisms/cosmetic_rotation.h"

#include <cmath>

#include "engine/reflect/describe.h"

namespace game {
namespace {

/// The share of a change that a frame of `seconds` takes, when `rate` of it would take a second.
float FrameShare(float rate, float seconds) { return Clamp01(1 - std::pow(1 - rate, seconds)); }

}  // namespace

ENUM(CosmeticRotationBehaviour::RotAxis, X, Y, Z);

COMPONENT(CosmeticRotationBehaviour) {
  type.Saved(FIELDS(Axis, RotationSpeedTarget, Dampening, Acceleration, ShouldRotate));
  type.Runtime(GETTERS(CurrentSpeed));
}

void CosmeticRotationBehaviour::OnCreate() {
  // Kept because each frame scales from this size; scaling the current one would compound the
  // shrinking.
  shownScale = object->LocalScale();
  if (Axis == RotAxis::Z) rot = object->LocalRotation();
}

void CosmeticRotationBehaviour::OnFrame() {
  const float seconds = Time::Delta();
  if (ShouldRotate) vel += (RotationSpeedTarget - vel) * FrameShare(Acceleration, seconds);
  // `Dampening` is the share of speed left after a second: 0.25 leaves half after half a second.
  // It also runs with `ShouldRotate` off, so the spin coasts down.
  vel -= vel * FrameShare(1 - Dampening, seconds);
  if (vel == 0) return;
  rot = std::fmod(rot + seconds * vel, 360.f);
  switch (Axis) {
    case RotAxis::Z: object->SetLocalRotation(rot); break;
    // At 60 degrees the height is halved; past 90 it turns negative, which mirrors the object.
    case RotAxis::X: object->SetLocalScale({shownScale.x, shownScale.y * std::cos(rot * kDegToRad)}); break;
    case RotAxis::Y: object->SetLocalScale({shownScale.x * std::cos(rot * kDegToRad), shownScale.y}); break;
  }
}

}  // namespace game

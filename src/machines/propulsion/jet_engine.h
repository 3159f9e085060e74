#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class PointEffector;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class DamagableMachineryBehaviour;
class GuideTemperatureBehaviour;
class PhysicalBehaviour;

/// A jet engine. "Use" spools it up over `StartupDurationSeconds` and later down again. Running, it pushes
/// its body, sucks at its intake, blows and heats at its exhaust and shakes the camera; under water it
/// breaks.
class JetEngineBehaviour : public Component {
 public:
  enum class State { Idle, Starting, Active, Shutdown };

  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// Plays the running loop, and the start and stop sounds.
  Ref<AudioSource> Source;
  Asset<AudioClip> StartupSound;
  Asset<AudioClip> ShutoffSound;
  Ref<PointEffector> IntakeEffector;
  Ref<PointEffector> ExhaustEffector;
  /// Of the effectors at full power.
  float IntakeForceMultiplier = 1;
  float ExhaustForceMultiplier = 1;
  float ExhaustTemperature = 800;  // degrees Celsius
  float StartupDurationSeconds = 11;
  float ShutoffDurationSeconds = 1;
  /// The visible jet, clear until it runs, and its light.
  Ref<SpriteRenderer> PlasmaJet;
  Ref<SpriteRenderer> Lighting;
  /// How visible the jet is over the spool-up, 0..1.
  Curve StartupIntensityCurve = Curve::Linear(0, 0, 1, 1);
  float ScreenShakeIntensity = 0.25f;
  Ref<DamagableMachineryBehaviour> DamagableMachinery;
  bool WillDrown = true;
  bool Activated = false;
  State CurrentState = State::Idle;
  /// Thrust at full power.
  float Force = 0;

  bool IsBroken() const;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void Use(const ActivationPropagation& signal);
  void OnAfterDeserialise(const std::vector<Ref<GameObject>>& rebuilt);

  /// Targets for the events of its template, such as those of its machine damage.
  void TryStartup();
  void TryShutoff();
  void ForceShutoff();

 private:
  Routine Startup();
  Routine Shutoff();
  void SetIntensity(float intensity);
  void SetEffectors(float force);
  void SetGuide(bool on);
  void HeatExhaust(float strength);
  void Shake(float intensity) const;
  void TestDrowning();

  Ref<GuideTemperatureBehaviour> guide;
  Ref<Collider> exhaustCollider;
  RoutineHandle startup;
  RoutineHandle shutoff;
  Color jetColor;
};

}  // namespace game

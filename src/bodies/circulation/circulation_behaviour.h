#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "bodies/liquids/blood_container.h"

namespace engine {
class Joint;
}

namespace game {

class BleedingParticleBehaviour;
class PhysicalBehaviour;
struct Shot;
struct Stabbing;

/// The blood of one limb, with whatever was injected into it: heartbeat, flow, bleeding and regrowth.
/// A full limb holds 1 unit, but it can be filled beyond that.
class CirculationBehaviour final : public BloodContainer {
 public:
  static constexpr uint8_t MaximumBleedingPoints = 8;
  static constexpr float ActualBloodLimit = 1;

  /// The one that has this in its `PushesTo`. Wounds read it, steps do not, so it shares a cache line with
  /// the end of the holder, which they do not read either.
  Ref<CirculationBehaviour> Source;
  /// The limb sets this when it is created.
  Ref<LimbBehaviour> Limb;
  /// The limbs that it feeds, one level further from the heart.
  std::vector<Ref<CirculationBehaviour>> PushesTo;

  /// It is a heart, and beating.
  bool IsPump = false;
  /// Only such a heart can start again.
  bool WasInitiallyPumping = false;
  /// 0..1. It spreads from the heart, and fades in 20 s without one.
  float BloodFlow = 0;
  /// Beats per minute that a machine imposes.
  float ArtificialHeartbeat = 0;
  float BloodRegenerationPerSecond = 0.0025f;
  /// Torn off or destroyed.
  bool IsDisconnected = false;
  /// Until it has got its first blood.
  bool NewlySpawned = false;

  bool ImmuneToDamage = false;
  /// Below 1 the wounds close by themselves.
  float BleedingRate = 0;
  float InternalBleedingIntensity = 0;
  /// Scales the spray, not the loss.
  float BloodLossRateMultiplier = 1;
  std::vector<Ref<GameObject>> BleedingParticles;
  uint8_t BleedingPointCount = 0;
  uint16_t StabWoundCount = 0;
  uint16_t GunshotWoundCount = 0;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  LimbBehaviour* OwningLimb() const override;
  bool HasCirculation() const { return BloodFlow > 0.01f && TotalLiquidAmount() > 0.01f; }
  bool HasBloodFlow() const { return BloodFlow > 0.05f; }
  bool IsConnectedToMainBody() const;
  /// Of the limb's own kind.
  float GetAmountOfBlood() const;
  /// Beats per minute.
  float GetHeartRate();

  // ---- Wounds (circulation_wounds.cpp). Points and directions are in the world.

  void Shot(const game::Shot& shot);
  void ExitShot(const game::Shot& shot);
  void Stabbed(const Stabbing& stab);
  void Unstabbed(const Stabbing& stab);
  void Cut(Vec2 point, Vec2 direction);
  /// For the limb, when a joint on its object breaks or its body disintegrates.
  void ActOnJointBreak2D(Ref<Joint> joint);
  void Disintegrate();
  void HealBleeding();

  void OnImpactCreated(Ref<GameObject> impact);
  /// Prepares the spray of the stump that this limb would leave on its parent.
  void CreateDismembermentBloodParticle();
  void CreateBleedingParticle(Vec2 worldPosition, Vec2 direction);

 private:
  /// Where the limb hangs on its parent, in the parent's space.
  struct Stump {
    Ref<CirculationBehaviour> parent;
    Vec2 position;
    Vec2 direction;
  };

  void OnLiquidEnter(const Liquid& type) override;
  bool IsJoinedTo(const CirculationBehaviour& other) const;

  void RiskCardiacArrest(const LimbBehaviour& limb);
  void Pump(const LimbBehaviour& limb);
  void Bleed(const PhysicalBehaviour& body);
  void Diffuse(const LimbBehaviour& limb);
  void PushFlow();
  void Regenerate(const LimbBehaviour& limb);

  void RiskHeartHit(Vec2 point, float chance);
  void Disconnect(float bleeding);
  void OpenStump();
  Ref<BleedingParticleBehaviour> AttachSpray(Vec2 localPosition, Vec2 localDirection);

  // Every step reads these, so they come before the stump, which only a torn limb reads, and share a cache
  // line with the fields above.
  std::optional<float> cachedHeartRate;
  bool diffusesBackwards = false;
  bool mayBecomeGlowingHuman = true;
  /// The spray is made only once it has something to show: most limbs stay on.
  std::optional<Stump> closedStump;
};

}  // namespace game

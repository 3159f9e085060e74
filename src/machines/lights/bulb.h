#pragma once

#include "core/prelude.h"

namespace engine {
class CircleCollider;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
struct Collision;
}  // namespace engine

namespace game {

class PhysicalBehaviour;
struct Shot;

/// An incandescent bulb. Its filament heats with charge while switched on and glows by its temperature;
/// too much charge, heat or a knock breaks it for good, and its glass falls off.
class BulbBehaviour : public Component {
 public:
  /// By the filament's temperature relative to the maximum, squared; above 1 blooms.
  Gradient FilamentColour;
  /// The weight of charge in the filament's target temperature.
  float ChargeInfluence = 1;
  /// Degrees Celsius: a filament or glass hotter than this breaks the bulb.
  float MaximumTemperature = 300;
  /// The glass, which falls off when it breaks. May be absent.
  Ref<GameObject> OtherPart;
  Ref<SpriteRenderer> Filament;
  Ref<SpriteRenderer> LightSprite;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// The shatter; the sound of it sits below.
  Ref<ParticleSystem> Explosion;
  Asset<Sprite> BrokenSprite;
  Ref<CircleCollider> ColliderToDisable;
  /// The impulse of a contact that breaks it.
  float MinimumImpactForce = 1;
  /// The share of its brightness left; none after an electromagnetic pulse.
  float FilamentHealth = 1;
  float FilamentTemp = 0;  // degrees Celsius
  bool Broken = false;
  bool Activated = false;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnBeforeDraw() override;
  void OnDestroy() override;

  void Use();
  void Toggle() { Use(); }
  void Break();
  void Shot(const game::Shot& shot);
  void OnFragmentHit(float force);
  void OnEMPHit() { FilamentHealth = 0; }
  void OnCollisionEnter2D(const Collision& collision);

 private:
  /// Shows it broken; the first time, also with the shatter.
  void BreakLooks(bool withEffect);
  Routine BreakSoon();

  bool breaking = false;
};

}  // namespace game

#pragma once

#include <unordered_set>
#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class Collider;
class ParticleSystem;
class SpriteMask;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// A body of water: a trigger with a flat surface. It lifts, slows, cools or scalds, wets and splashes the
/// bodies in it, and marks them as under water. It follows the ambient temperature: below 0 °C it freezes
/// and holds what is in it fast, from 100 °C it boils and nothing floats, above 200 °C it is gone.
///
/// `WaterBehaviourManager` ticks it, and must be in the scene.
class WaterBehaviour : public Component {
 public:
  static constexpr float kFreezingPoint = 0;      // degrees Celsius
  static constexpr float kBoilingPoint = 100;     // degrees Celsius
  static constexpr float kEvaporatedAbove = 200;  // degrees Celsius

  /// Every water body of the scene, in the order of creation.
  static std::vector<Ref<WaterBehaviour>>& waters();
  /// Whether a water has counted a body as under it since the last call.
  static bool TakeMarks();

  /// In any water that is neither frozen nor boiled away.
  static bool IsPointUnderWater(Vec2 point);
  /// The first water there, frozen and evaporated ones included. None on dry land.
  static Ref<WaterBehaviour> GetWaterAtPoint(Vec2 point);

  static bool IsFrozen() { return AmbientTemperature() < kFreezingPoint; }
  static bool IsEvaporated() { return AmbientTemperature() > kEvaporatedAbove; }
  static bool IsBoiling() { return AmbientTemperature() >= kBoilingPoint; }

  /// Exponent factor of the drag curve: negative lets fast bodies through more easily.
  float Drag = 0;
  /// Strength of the upward push.
  float Buoyancy = 0;
  /// The surface's height in the object's own space.
  float LocalSurfaceLevel = 0;
  /// Left alone: no splash, no forces, not frozen.
  std::unordered_set<Ref<GameObject>> Ignore;
  /// Shown only while the water is liquid.
  std::vector<Ref<GameObject>> ObjectsToBeActiveIfWater;
  Asset<Prefab> Splash;
  /// Active while the water boils.
  Ref<GameObject> BoilingWaterSound;
  Ref<engine::SpriteRenderer> SpriteRenderer;
  /// The volume of water; a trigger.
  Ref<Collider> Trigger;
  /// Nothing reads it.
  LayerMask Layers;
  /// The block shown while frozen, on "Bounds".
  Ref<PhysicalBehaviour> Ice;
  /// It froze bodies and has not let go of them yet.
  bool wasFrozen = false;
  /// Loaded on the first frame, when it is active then.
  std::vector<Asset<AudioClip>> waterSizzles;
  /// The bodies that the ice holds, each once. A body that has left the ice stays here until the thaw.
  std::vector<Ref<PhysicalBehaviour>> frozenInIce;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;
  void OnBeforeDraw() override;

  bool ShouldUpdate() const { return enabled && object->IsActive(); }
  void ManagedUpdate() {}
  void ManagedFixedUpdate();
  void ManagedLateUpdate() {}

  /// The surface's height in the world.
  float GetGlobalSurfaceLevel() const;
  bool IsPointInsideWater(Vec2 point) const;
  void IgnoreObject(Ref<GameObject> target);
  void StopIgnoringObject(Ref<GameObject> target);

  /// Shows the state that the ambient temperature calls for, freezing or letting go of bodies. The map's
  /// environment calls it when its settings change.
  void UpdateTemperatureState();
  void SetFrozen();
  void SetEvaporated();
  void UpdateObjectsToBeActiveIfWater(bool active);

  /// 0.6..1: the share of a point's velocity that drag works against.
  float GetDragFactor(Vec2 velocity) const;
  void DoSplash(Ref<Collider> other);

 private:
  static float AmbientTemperature();

  void StepFrozen();
  void StepLiquid();
  /// Whether any of its points lay in the water.
  bool Soak(PhysicalBehaviour& body, const Bounds& water, bool fillsBounds, float surface, float ambient);
  /// Marks, wets, cools or scalds a body that has points in the water.
  void AffectSubmerged(PhysicalBehaviour& body, float waterTemperature) const;
  void Release(PhysicalBehaviour& body) const;
  /// Holds fast the bodies that lie far enough in the water.
  void Capture(float ambient);
  void SetIgnoring(Ref<GameObject> target, bool ignore);
  /// Bodies that are far from the water are skipped before their points are looked at.
  Bounds ReachOf(const PhysicalBehaviour& body) const;

  Ref<engine::SpriteMask> spriteMask;
};

/// Marks a body that ice holds. It does nothing of its own.
class FrozenInIceBehaviour : public Component {
 public:
  /// Nothing reads it.
  bool shouldRotOriginal = false;
};

}  // namespace game

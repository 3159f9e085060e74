#pragma once

#include <functional>
#include <optional>

#include "weapons/ballistics/shot.h"
#include "weapons/explosions/explosion_creator.h"

namespace engine {
class Collider;
class LineRenderer;
struct RayHit;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// Fires and flies bullets for a component. A bullet is no object but a chain of legs: small steps through
/// whatever it is inside, and a ray to whatever comes next. Bullets end when the component is destroyed or
/// its object is switched off, so the emitter must live as long as the component.
class BallisticsEmitter {
 public:
  struct CallbackParams {
    Ref<Collider> HitObject;
    Vec2 SurfaceNormal;
    Vec2 Direction;
    Vec2 Position;
  };
  using Callback = std::function<void(const CallbackParams&)>;

  /// Runs the bullets. They never hit the item that it belongs to.
  Ref<Component> ConnectedBehaviour;
  Asset<game::Cartridge> Cartridge;

  LayerMask LayersToHit{Layer::Bounds, Layer::Objects, Layer::CollidingDebris};
  /// What the test for a splash meets.
  LayerMask WaterLayer = Layer::Water;

  uint32_t MaxBallisticsIterations = 128;
  float MaxTotalDistance = 1000;
  /// The length of a step through material, and of the ray ahead.
  float ThicknessStepSize = 0.08f;
  float MaxRange = 1000;
  float RicochetChanceMultiplier = 1;
  float MaterialHardnessMultiplier = 0.35f;
  float ImpactForceMultiplier = 18;

  /// A bullet whose ray meets nothing flies on, about `MaxRange` in a frame, instead of ending.
  bool DoTraversal = false;
  bool RenderTracersIfTraversal = true;
  float TracerWidth = 0.02f;
  float BulletDropMultiplier = 0.25f;
  Event<Ref<LineRenderer>> OnTracerCreation;

  /// Given to the bodies that a ray hits.
  float Charge = 0;
  /// Bullets explode at their first hit: half a unit beyond it, unless `ExplodeAtHitPoint`.
  bool ExplosiveRound = false;
  bool ExplodeAtHitPoint = false;
  ExplosionCreator::ExplosionParameters ExplosiveRoundParams;

  Callback BulletEntryCallback;
  Callback BulletExitCallback;
  Callback BulletRicochetCallback;
  Event<CallbackParams> BulletEntryEvent;

  void Emit(Vec2 origin, Vec2 direction);
  /// Lets go of the owner. Nothing may be emitted afterwards.
  void Dispose();

  /// 10 at the muzzle, about 1 at 9 units and 0.5 from 82 on.
  static float DamageMultiplierByDistance(float distance);
  static float SpeedMultiplierByDistance(float distance);
  float GetDamageForDistance(float totalDistance) const;
  /// The speed that each step through the body takes.
  float CalculateHardness(const PhysicalBehaviour& body) const;
  bool ShouldRicochet(Vec2 incoming, const RayHit& hit, const PhysicalBehaviour& body) const;
  /// Whether water is the first thing ahead. With `sendMessage`, it is shot.
  bool TestForWaterHit(Vec2 origin, Vec2 direction, float damage, bool sendMessage) const;
  static void RandomiseCourse(float dampening, float diversion, Vec2& direction, float& speed);

 private:
  struct Bullet;

  Ref<LineRenderer> CreateTracer(Vec2 origin, Vec2 direction);
  Routine BallisticIteration(Vec2 origin, Vec2 direction);
  bool IsOwn(Ref<GameObject> object) const;
  Ref<Collider> FindEnclosing(Vec2 point) const;
  std::optional<RayHit> LookAhead(const Bullet& bullet) const;

  void StepThrough(Bullet& bullet, Ref<Collider> collider, float strength);
  void Leave(const Bullet& bullet, float damage) const;
  void Strike(Bullet& bullet, const RayHit& hit, PhysicalBehaviour& body, float damage);
  void ReportEntry(Bullet& bullet, const CallbackParams& entry);
  void RicochetBullet(Bullet& bullet, const RayHit& hit) const;
  void FlyFreely(Bullet& bullet, float strength) const;
  Vec2 RandomisedAngle() const;
};

}  // namespace game

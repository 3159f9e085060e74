#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Collider;
namespace physics {
class PointGrid;
}
}  // namespace engine

namespace game {

class DecalDescriptor;

/// Throws unseen droplets from its parent's position, which leave marks where they land, but never on the
/// item that they came from. An ejection force of 0.3 flies the arc of a particle with speed 1 and gravity 1.
class FancyBloodSplatController : public Component {
 public:
  enum class DirectionModes { LocalDirected, GlobalDirected, Circle };

  /// Lets a one-shot emitter outlast the effect that it is part of.
  bool UnparentAtStart = true;
  /// A one-shot emitter then destroys its object. Turn it off on pooled effects.
  bool DestroyWhenNoParticles = true;

  /// Emits by `SpawningChance` in each physics step, rather than `AmountRange` of them once.
  bool Continuous = false;
  float SpawningChance = 0.1f;
  Vec2 AmountRange{1, 4};

  DirectionModes DirectionMode = DirectionModes::LocalDirected;
  Vec2 Direction{1, 0};
  float AngleRandomisation = 15;  // degrees, from edge to edge
  Vec2 EjectionForce{1, 5};
  Vec2 LifetimeInSeconds{1, 2};

  Asset<DecalDescriptor> Decal;
  /// When it is all but clear, droplets pass through everything.
  Color DecalColourMultiplier = colors::kWhite;
  float Size = 0.2f;
  LayerMask CollisionLayers;

  /// With `TriggerOnCollide`, tells what each droplet lands on.
  Event<Ref<Collider>> OnCollide;
  bool TriggerOnCollide = false;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnPoolableReinitialised();

  /// The index gives its place in a `Circle`.
  void CreateParticle(int index = 0);
  int ParticleCount() const { return static_cast<int>(particles.size()); }

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;   // per physics step
    float life = 0;  // seconds left
  };

  Vec2 Heading(int index) const;
  bool Lands() const;
  /// With what it lands on, if it does.
  void Move(size_t index, engine::physics::PointGrid* ground);

  std::vector<Particle> particles;
  Ref<GameObject> initialParent;
  bool restartDue = false;
};

}  // namespace game

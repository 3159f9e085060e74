#pragma once

#include <string_view>

#include "core/fixed_interval_distributor.h"
#include "core/prelude.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class PhysicalBehaviour;

/// The flames, smoke, bubbles, arcs and sparks of one body. Each is a child of the body's object, made when
/// it is first needed and kept from then on.
class BodyEffects {
 public:
  explicit BodyEffects(const PhysicalBehaviour& body) : body(body) {}

  /// Whether the body's state calls for any that `Update` looks after.
  static bool AreNeededBy(const PhysicalBehaviour& body);
  /// A new child of the body that emits from its sprite.
  static Ref<ParticleSystem> Attach(const PhysicalBehaviour& body, const Asset<Prefab>& effect);

  /// Makes them show the body's fire, wetness and charge.
  void Update(float seconds);
  void PuffSmoke();
  /// Throws sparks from a point of the world until stopped.
  void Scrape(Vec2 point);
  void StopScraping();

 private:
  /// Makes the effect unless it has been made before. Null if something has destroyed it since.
  ParticleSystem* Require(Ref<ParticleSystem>& effect, std::string_view path);
  void UpdateFire(float seconds);
  void BurnAllOver(float strength, float diagonal);
  void BurnAtPoints(float strength, float seconds);
  void UpdateBubbles();
  void UpdateCharge();

  const PhysicalBehaviour& body;
  Ref<ParticleSystem> fire;
  Ref<ParticleSystem> smoke;
  Ref<ParticleSystem> bubbles;
  Ref<ParticleSystem> arcs;
  Ref<ParticleSystem> sparks;
  FixedIntervalDistributor fireEmissionInterval{.MaxCycles = 2};
};

}  // namespace game

#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioSource;
class Joint;
class SpriteRenderer;
struct Collision;
}  // namespace engine

namespace game {

class ExplosiveBehaviour;
class PhysicalBehaviour;
class PhysicalProperties;

/// Sticks to the first body that it touches once its explosive is armed, and blinks the fuse away.
class StickyGrenadeBehaviour : public Component {
 public:
  /// Nothing reads it.
  float LightInterval = 1;
  Ref<SpriteRenderer> light;
  Color ArmedLightColour = colors::kWhite;
  Color HotLightColor = colors::kWhite;
  Ref<ExplosiveBehaviour> Explosive;
  /// The materials that it does not stick to.
  std::vector<Asset<PhysicalProperties>> StickyPropertiesToIgnore;
  Ref<engine::AudioSource> AudioSource;

  bool IsStuck() const { return isStuck; }
  bool IsStickyWith(const PhysicalBehaviour& body) const;
  void CreateJoint(const PhysicalBehaviour& body);
  void DestroyJoint();
  /// For the explosive's `OnArm`. It takes 6.54 seconds.
  void StartBlinking();

  void OnCollisionEnter2D(const Collision& collision);
  void OnJointBreak2D(Ref<Joint> broken);
  /// Kills it for good.
  void OnEMPHit();
  void OnPhysicsStep() override;

 private:
  Routine Blink();
  Routine Toggle(int times, float interval);

  Ref<Joint> joint;
  RoutineHandle blinking;
  bool isStuck = false;
  bool isStuckToHuman = false;
  bool aboutToExplode = false;
};

}  // namespace game

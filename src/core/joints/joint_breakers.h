#pragma once

// What breaks an item's own joints besides load, and how that sounds.

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class Joint;
}  // namespace engine

namespace game {

class PhysicalBehaviour;
struct Shot;

/// Weakens a joint as the body on its object chars: to nothing when it is half or wholly burnt, by chance.
class BreakJointOnBurnBehaviour : public Component {
 public:
  Ref<engine::Joint> Joint;

  void OnCreate() override;
  void OnFrame() override;
  void OnJointBreak2D(Ref<engine::Joint> broken);

 private:
  float initialThreshold = kInfinity;
  float randomOffset = 1;
  Ref<PhysicalBehaviour> phys;
};

class BreakJointOnShotBehaviour : public Component {
 public:
  /// The first on its object, if none is given.
  Ref<engine::Joint> Joint;
  float Chance = 0.05f;
  /// What each point of a shot's damage adds to the chance.
  float ShotIntensityInfluence = 1;

  void OnEnable() override;
  void Shot(const game::Shot& shot);
  void Slice();
  void OnJointBreak2D(Ref<engine::Joint> broken);
};

class JointBreakSoundBehaviour : public Component {
 public:
  /// Of those on its own object.
  std::vector<Ref<Joint>> Joints;
  /// Without one, the body plays the clip.
  Ref<engine::AudioSource> AudioSource;
  std::vector<Asset<AudioClip>> Clips;
  Event<> OnBreak;

  void OnJointBreak2D(Ref<Joint> broken);
};

}  // namespace game

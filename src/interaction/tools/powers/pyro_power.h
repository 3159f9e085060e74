#pragma once

#include "interaction/tools/tool_behaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

/// The flame at the pointer. It ignites what it touches, and a fast sweep throws it ahead as a cone.
class PyroPowerToolEntity final : public Component {
 public:
  Ref<engine::ParticleSystem> ParticleSystem;
  /// Where a blast strikes, and along its cone.
  Ref<engine::ParticleSystem> LargePuff;
  Ref<engine::ParticleSystem> DirectionalPuff;
  Ref<engine::AudioSource> AudioSource;
  Ref<engine::AudioSource> AudioSourceBlast;
  Asset<AudioClip> StartSound;
  Asset<AudioClip> EndSound;

  LayerMask Layers;
  float Radius = 1;
  int RayCount = 32;
  float RayAngle = 25;  // degrees, from edge to edge
  /// A sweep too slow to reach `MinRange` makes no blast.
  float MinRange = 1;
  float Range = 20;
  float Force = 1;

  bool IsCurrentTool = false;

  void OnFrame() override;
  void OnPhysicsStep() override;

  void StopStream();

 private:
  void StartStream();
  void IgniteNearby() const;
  void Blast(Vec2 direction, float range);
  void ShowCone(Vec2 direction, float range) const;
  void Scorch(Vec2 direction, float range) const;

  Vec2 oldMousePos;
  bool isHeld = false;
  bool blastSoundAvailable = true;
};

/// The fire power. Its entity reads the drag action for itself.
class PyroPowerTool final : public ToolBehaviour {
 public:
  void OnCreate() override;
  void OnToolChosen() override { entity->IsCurrentTool = true; }
  void OnToolUnchosen() override;

 private:
  Ref<PyroPowerToolEntity> entity;
};

}  // namespace game

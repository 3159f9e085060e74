#pragma once

#include <vector>

#include "engine/physics/queries.h"
#include "interaction/tools/tool_behaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// Follows the pointer while the lightning power is chosen. Held down, it charges what lies under it, and a
/// quick flick hurls a bolt that way, which blasts and heavily charges what it strikes.
class LightningToolEntityBehaviour : public Component {
 public:
  Ref<engine::ParticleSystem> ParticleSystem;
  Ref<engine::AudioSource> AudioSource;
  /// The hum while held.
  Ref<engine::AudioSource> LoopingAudio;
  Ref<engine::LineRenderer> SingleBolt;
  Ref<engine::SpriteRenderer> LargeFlashLight;
  /// The squared flick, in screen pixels scaled by the frame time, that fires a bolt.
  float BoltThreshold = 2;
  float CooldownTime = 0.5f;  // seconds between bolts
  float Radius = 2;           // of the charging circle
  Asset<AudioClip> Ignite;
  Asset<AudioClip> Release;
  /// One is picked for each bolt.
  std::vector<Asset<AudioClip>> Thunder;

  Vec3 delta;
  Vec3 oldPos;
  float cooldown = 0;
  std::vector<Vec2> vertices;
  LayerMask mask;
  bool isHeld = false;

  void OnCreate() override;
  void OnFrame() override;

  void StartHold();
  void StopHold();

 private:
  Routine Bolt();
  void ChargeUnderPointer();
  void ShowBolt(bool shown);

  Overlaps buffer;
};

/// The lightning power of the tool bar. Its entity does the work.
class LightningTool final : public ToolBehaviour {
 public:
  Ref<LightningToolEntityBehaviour> lightningEntity;

  void OnCreate() override;
  void OnFrame() override;
  void OnToolChosen() override;
  void OnToolUnchosen() override;
};

}  // namespace game

#pragma once

#include "weapons/firearms/firearm.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

/// Spins up the barrels of the firearm beside it, which should ignore use, and fires it while held.
/// Its material may take "_Rotation", in turns, and "_Progress", the glow of heat.
class MinigunBehaviour : public Component {
 public:
  Ref<game::FirearmBehaviour> FirearmBehaviour;
  Ref<AudioSource> RattleAudioSource;
  Ref<AudioSource> FireAudioSource;
  Asset<AudioClip> BarrelStart;
  Asset<AudioClip> BarrelLoop;
  Asset<AudioClip> BarrelStop;
  /// Where the glow is full, in degrees Celsius.
  float UpperTemperatureBound = 500;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnBeforeDraw() override;

  virtual void Use(const ActivationPropagation& signal);

 private:
  Routine PlayBarrelSounds();
  void Rattle(const Asset<AudioClip>& clip, bool loop);

  Ref<PhysicalBehaviour> physicalBehaviour;
  Ref<SpriteRenderer> spriteRenderer;
  float rotationSpeed = 0;  // turns in a sixtieth of a second
  float rotation = 0;
  float timeHeld = 0;
};

}  // namespace game

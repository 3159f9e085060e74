#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/render/shader_values.h"

namespace engine {
class AudioClip;
class AudioSource;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// A floodlight of a map. Lights switch one after another, each later by its place in `Order`.
class MapLightBehaviour : public Component {
 public:
  /// How new lights start. The hub turns it off, so that a freshly loaded sandbox lights up in turn; the
  /// room clear sets it to the map's setting.
  static bool& StartEnabled() { return Service<Start>().enabled; }

  /// Seconds per step of `Order`.
  float TimeIntervalInSeconds = 0.7f;
  float Order = 0;
  std::vector<Asset<AudioClip>> Switches;
  /// Shown while on.
  Ref<GameObject> OnGroup;
  /// Shown while off; may be none.
  Ref<GameObject> OffGroup;
  Ref<engine::AudioSource> AudioSource;
  Ref<SpriteRenderer> spriteRenderer;
  bool Activated = false;
  ShaderValues propertyBlock;
  Event<> OnActivate;
  Event<> OnDeactivate;
  float FlickerIntensity = 0;

  void OnCreate() override;
  void OnFirstFrame() override;

  /// Switch on after `TimeIntervalInSeconds` × (`Order` + factor), a little later at random.
  void Activate(int delayFactor);
  /// Switch off after `TimeIntervalInSeconds` × (`Order` + factor).
  void Deactivate(int delayFactor);
  /// At once and without a sound.
  void ActivateInstantly();
  void DeactivateInstantly();
  void UpdateActivated(bool playSound);

 private:
  struct Start {
    bool enabled = true;
  };

  Routine SwitchOn(float delay);
  Routine SwitchOff(float delay);
  void PlaySwitch();

  RoutineHandle pending;
};

}  // namespace game

#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// A switchable lamp whose glow grows with its charge.
class SingleFloodlightBehaviour : public Component {
 public:
  /// A glowing part of the lamp, brighter and whiter with charge.
  struct Highlight {
    Ref<engine::SpriteRenderer> SpriteRenderer;
    engine::Color Colour = colors::kWhite;
    /// Its "_GlowIntensity" while on and uncharged.
    float Intensity = 1;
  };

  bool Activated = false;
  /// Shown while on: the light itself.
  Ref<GameObject> ToToggle;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// The lamp's own sprite, whose glow follows too. May be absent.
  Ref<SpriteRenderer> Renderer;
  std::vector<Highlight> Highlights;
  /// Hums while on.
  Ref<AudioSource> SwitchSoundSource;
  /// One plays at every switch, and one of the other list when it comes on.
  std::vector<Asset<AudioClip>> SwitchSounds;
  std::vector<Asset<AudioClip>> OnSwitchSound;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnBeforeDraw() override;
  void OnDisable() override;
  void Use();
  void UpdateActivation();

 private:
  float rendererGlow = 0;
};

}  // namespace game

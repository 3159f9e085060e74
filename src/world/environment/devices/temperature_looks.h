#pragma once

// Sprites that show how hot their body is.

#include "core/prelude.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class LightSprite;
class PhysicalBehaviour;

/// Makes metal glow dull red, then orange, then white as it heats. Its sprite needs the material
/// "GlowingMetal", which reads "_Progress". The body may be on a parent, so that one part of a machine glows.
class GlowingHotMetalBehaviour : public Component {
 public:
  /// Where the glow is full, in degrees Celsius.
  float UpperTemperatureBound = 1000;
  /// Optional: a light whose brightness follows the glow. Its sprite should have a core of full strength on
  /// the metal and a fainter halo.
  Ref<LightSprite> Light;

  void OnCreate() override;
  void OnBeforeDraw() override;

 private:
  Ref<PhysicalBehaviour> body;
  Ref<SpriteRenderer> spriteRenderer;
};

/// Tints its sprite by a gradient over a range of temperatures.
class VertexColourBasedOnTemperatureBehaviour : public Component {
 public:
  engine::Gradient Gradient;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Ref<engine::SpriteRenderer> SpriteRenderer;
  /// Degrees Celsius at the two ends of the gradient.
  Vec2 TemperatureRange{0, 7000};

  void OnFrame() override;
};

}  // namespace game

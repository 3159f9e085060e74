#pragma once

#include "core/prelude.h"
#include "engine/render/shader_values.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

/// A light for the light camera to draw: a sprite on the layer "Lights" whose colour, brightness and size can
/// be set from code. The setters apply at once. Templates give them as the renderer's colour and
/// "_GlowIntensity" and the object's scale, which this takes on when it is created.
class LightSprite : public Component {
 public:
  /// Found on the same object when not set.
  Ref<engine::SpriteRenderer> SpriteRenderer;

  void OnCreate() override;

  engine::Color Color() const { return color; }
  void SetColor(engine::Color tint);
  /// Multiplies the colour, so that a light can be brighter than white.
  float Brightness() const { return brightness; }
  void SetBrightness(float value);
  /// The object's uniform scale: a point light's sprite is two units across, so this is its reach in units.
  float Radius() const { return radius; }
  void SetRadius(float value);

 private:
  Ref<engine::SpriteRenderer> Renderer();

  engine::Color color = colors::kWhite;
  float brightness = 1;
  float radius = 1;
  /// This light's own values, so that lights sharing a material differ.
  ShaderValues block;
};

}  // namespace game

#pragma once

#include "core/prelude.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

/// A light for the light camera to draw: a sprite on the layer "Lights" whose colour, brightness and size can
/// be set from code. The setters apply at once. The three stand for the renderer's colour and
/// "_GlowIntensity" and the object's scale, so a template may give either. The brightness goes into the
/// renderer's own values, so that lights sharing a material differ.
class LightSprite : public Component {
 public:
  /// Found on the same object when not set.
  Ref<engine::SpriteRenderer> SpriteRenderer;

  void OnCreate() override;

  engine::Color Color() const;
  void SetColor(engine::Color tint);
  /// Multiplies the colour, so that a light can be brighter than white.
  float Brightness() const;
  void SetBrightness(float value);
  /// The object's uniform scale: a point light's sprite is two units across, so this is its reach in units.
  float Radius() const;
  void SetRadius(float value);

 private:
  Ref<engine::SpriteRenderer> Renderer() const;

  engine::Color color = colors::kWhite;
  float brightness = 1;
  /// Set before the renderer was there to take them.
  bool colorPending = false;
  bool brightnessPending = false;
};

}  // namespace game

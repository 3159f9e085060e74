/*
 * Shows a lantern's light only with certain sprites, and moves and tints a hologram's text by
 * smooth noise.
 */
#include "machines/lights/lantern_lights.h"

#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/world_text.h"

namespace game {
namespace {

/// Of the noise that drives the hologram, per second, and how far apart its runs start.
constexpr float kJitterSpeed = 250;
constexpr float kOffsetSpread = 1500;
constexpr float kColourRow = -384.4597f;
constexpr float kHeightRow = 908.354f;

}  // namespace

COMPONENT(JackOLaternBehaviour) {
  type.Authored(FIELDS(GlowingSprites, ObjectSprite, LightSprite));
  type.Operations(METHODS(Refresh));
}

// Has to be called again after the object's sprite changes, as nothing here watches for it.
void JackOLaternBehaviour::Refresh() {
  if (!LightSprite) return;
  LightSprite->enabled = ObjectSprite && Contains(GlowingSprites, ObjectSprite->sprite);
}

COMPONENT(HologramJitter) {
  type.Authored(FIELDS(TextMesh, Colors));
  type.Saved(FIELDS(JitterIntensity));
}

// Sets holograms apart, so that they do not waver in step.
void HologramJitter::OnCreate() { offset = Random::Range(-1, 1) * kOffsetSpread; }

void HologramJitter::OnBeforeDraw() {
  const float a = Time::Now() * kJitterSpeed + offset;
  if (TextMesh) TextMesh->color = Colors.Evaluate(PerlinNoise(a, kColourRow));
  const float wave = Clamp(PerlinNoise(a, kHeightRow), 0.f, 1.f);
  // Set outright, so no drift builds up: with an intensity of 0.01, a wave of 0, 0.5 and 1 gives
  // -0.01, 0 and 0.01.
  object->SetLocalPosition({0, -JitterIntensity + 2 * JitterIntensity * wave});
}

}  // namespace game
